// The program orvane: everything happens in the shell library.
#include "Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return orvane::EseguiProgramma(app, QCoreApplication::applicationFilePath());
}
