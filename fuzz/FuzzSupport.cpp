#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace orvane::fuzz {

void startGui(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives as long as the process; libFuzzer never returns from its loop.
    static QGuiApplication app(*argc, *argv);
}

void startCore(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
}

} // namespace orvane::fuzz
