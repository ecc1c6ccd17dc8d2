// setup: installs Orvane from the files carried inside this program.
#include "CaricoSetup.h"
#include "FinestraSetup.h"
#include "InstallaProgramma.h"
#include "InstallazioneNonPresidiata.h"
#include "IstanzaUnica.h"
#include "MessageBox.h"
#include "Traduzione.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const QString MessaggioCaricoMancante = QStringLiteral(
    "Il programma di installazione è danneggiato: i file da installare non si trovano al suo interno.");

// Installs without windows: a QCoreApplication needs no display, and the messages go to standard
// error. InstallaProgramma reports success as 1, which becomes exit code 0; other results become
// 1.
int nonPresidiata(int argc, char** argv, const QString& cartella)
{
    QCoreApplication app(argc, argv);
    if (!orvane::RegistraCarico(QCoreApplication::applicationFilePath())) {
        std::fputs(qPrintable(MessaggioCaricoMancante + QLatin1Char('\n')), stderr);
        return 1;
    }
    orvane::InstallazioneNonPresidiata ui(cartella, stderr);
    return orvane::InstallaProgramma(ui) == 1 ? 0 : 1;
}

int conFinestre(int argc, char** argv)
{
    QApplication app(argc, argv);
    orvane::CaricaTraduzioneItaliana(app);

    orvane::IstanzaUnica istanza(QStringLiteral("Class_GENERAL_Setup"),
                                 QStringLiteral("Installazione di Orvane"));
    // Another running copy ends this one with exit code 0, before the carried files are registered
    // and before a window is made.
    if (istanza.CercaCopiaInEsecuzione())
        return 0;

    if (!orvane::RegistraCarico(QCoreApplication::applicationFilePath())) {
        orvane::MostraMessaggio(nullptr, MessaggioCaricoMancante, QCoreApplication::applicationFilePath(),
                                orvane::Pulsanti::Ok, orvane::Icona::Errore);
        return 1;
    }
    // The program's picture travels with the files it installs.
    app.setWindowIcon(QIcon(QStringLiteral(":/rcdata/orvane.svg")));

    // Declared after `app` and `istanza`, so it is destroyed before them on return: a widget must
    // not outlive its QApplication.
    auto finestra = std::make_unique<orvane::FinestraSetup>();
    QObject::connect(&istanza, &orvane::IstanzaUnica::primoPianoRichiesto, finestra.get(),
                     &orvane::FinestraSetup::portaInPrimoPiano);
    finestra->show();
    // The installation starts from inside the event loop, because exit has no effect before exec
    // is running. Capturing `finestra` by reference holds, since it lives until exec has returned.
    QTimer::singleShot(0, finestra.get(), [&finestra] {
        finestra->avvia();
        QCoreApplication::exit(0);
    });
    return app.exec();
}

// Bad usage: what was wrong, then the usage, on standard error; exit code 2.
int usoErrato(const QString& motivo)
{
    std::fprintf(stderr, "%s\n\n", qPrintable(motivo));
    std::fputs(qPrintable(orvane::AiutoSetup()), stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QString cartella;
    bool presidiata = true;
    const QString opzioneCartella = QStringLiteral("--cartella");
    // Arguments are read from left to right before a Qt application exists. The first help switch
    // or error met decides the outcome, and a later --cartella replaces an earlier one.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(qPrintable(orvane::AiutoSetup()), stdout);
            return 0;
        }
        if (a == opzioneCartella || a.startsWith(opzioneCartella + QLatin1Char('='))) {
            // "--cartella DIR" or "--cartella=DIR"; the folder may not be missing or empty.
            const bool unita = a != opzioneCartella;
            // The separate form also consumes the next argument through ++i. In the joined form
            // the name takes 10 characters and the equals sign one, so mid(11) of
            // "--cartella=/opt/x" is "/opt/x". A bare --cartella at the end leaves the string
            // empty and gets the usage error.
            if (!unita && i + 1 < argc)
                cartella = QString::fromLocal8Bit(argv[++i]);
            else
                cartella = unita ? a.mid(opzioneCartella.size() + 1) : QString();
            if (cartella.isEmpty())
                return usoErrato(QStringLiteral("L'opzione --cartella richiede la cartella di installazione "
                                                "(per esempio --cartella ~/Orvane)."));
            presidiata = false;
            continue;
        }
        return usoErrato(QStringLiteral("Opzione non riconosciuta: %1").arg(a));
    }
    // Naming a folder is what selects the installation without windows.
    return presidiata ? conFinestre(argc, argv) : nonPresidiata(argc, argv, cartella);
}
