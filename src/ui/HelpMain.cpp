// orvane-guida: opens the program's help file at a topic number, for the shortcuts
// that lead straight into the help ("-mapid 115860 orvane.qhc").
#include "AppContext.h"
#include "HelpViewer.h"
#include "IdGuida.h"
#include "Traduzione.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    orvane::CaricaTraduzioneItaliana(app);

    int argomento = orvane::idguida::ArgomentoGuida;
    // Beside the program, or where an installation under a prefix keeps the program's files.
    const QString installati = orvane::CartellaDatiInstallati(QCoreApplication::applicationFilePath());
    QString file = (installati.isEmpty() ? QCoreApplication::applicationDirPath() : installati) +
                   QStringLiteral("/orvane.qhc");
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        if (argomenti.at(i) == QLatin1String("-mapid") && i + 1 < argomenti.size())
            argomento = argomenti.at(++i).toInt();
        else
            file = argomenti.at(i);
    }

    orvane::HelpViewer viewer(file, nullptr);
    if (!viewer.apriArgomento(argomento))
        viewer.apriArgomento(orvane::idguida::ArgomentoGuida);
    viewer.setAttribute(Qt::WA_DeleteOnClose, false);
    viewer.show();
    return app.exec();
}
