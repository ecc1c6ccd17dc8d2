// remove: the uninstaller that setup puts beside the program ("remove /Orvane").
// Exit codes: 0 done (or declined), 1 nothing to remove or refused, 2 bad usage.
#include "DisinstallaProgramma.h"
#include "RimozioneConFinestre.h"
#include "RimozioneNonPresidiata.h"
#include "Traduzione.h"

#include <QApplication>

#include <cstdio>

namespace {

// Bad usage: what was wrong, then the usage, on standard error; exit code 2.
int usoErrato(const QString& motivo)
{
    std::fprintf(stderr, "%s\n\n", qPrintable(motivo));
    std::fputs(qPrintable(orvane::AiutoRemove()), stderr);
    return 2;
}

} // namespace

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
        else if (a.startsWith(QLatin1Char('-')))
            return usoErrato(QStringLiteral("Opzione non riconosciuta: %1").arg(a));
        else
            argomenti.append(a);
    }
    if (!orvane::ProdottoDaArgomenti(argomenti))
        return usoErrato(
            QStringLiteral("Manca il nome del prodotto da disinstallare, preceduto da \"/\" (per "
                           "Orvane: remove /Orvane)."));

    if (!domande) {
        QCoreApplication app(argc, argv);
        orvane::RimozioneNonPresidiata ui(stderr);
        return orvane::DisinstallaProgramma(argomenti, ui, QCoreApplication::applicationDirPath());
    }
    QApplication app(argc, argv);
    orvane::CaricaTraduzioneItaliana(app);
    orvane::RimozioneConFinestre ui;
    return orvane::DisinstallaProgramma(argomenti, ui, QCoreApplication::applicationDirPath());
}
