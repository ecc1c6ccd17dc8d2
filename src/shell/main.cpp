// Scaffold entry point: opens a plain window until the main window is built.
#include "AppContext.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    orvane::AppContext& context = orvane::appContext();
    orvane::CaricaNomi(context);
    orvane::CaricaPercorsi(context, QCoreApplication::applicationFilePath());

    QLabel window(QStringLiteral("Orvane"));
    window.setWindowTitle(context.windowTitle);
    window.resize(900, 600);
    window.show();
    return app.exec();
}
