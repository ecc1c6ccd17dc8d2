// remove: the uninstaller that setup puts beside the program ("remove /Orvane").
#include "DisinstallaProgramma.h"
#include "RimozioneConFinestre.h"
#include "RimozioneNonPresidiata.h"
#include "Traduzione.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList argomenti;
    bool domande = true;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(qPrintable(orvane::AiutoRemove()), stdout);
            return 0;
        }
        if (a == QLatin1String("--si"))
            domande = false;
        else
            argomenti.append(a);
    }
    // Without a product there is nothing to do and nothing to show.
    if (!orvane::ProdottoDaArgomenti(argomenti))
        return -1;

    if (!domande) {
        QCoreApplication app(argc, argv);
        orvane::RimozioneNonPresidiata ui(stderr);
        return orvane::DisinstallaProgramma(argomenti, ui);
    }
    QApplication app(argc, argv);
    orvane::CaricaTraduzioneItaliana(app);
    orvane::RimozioneConFinestre ui;
    orvane::DisinstallaProgramma(argomenti, ui);
    return 0;
}
