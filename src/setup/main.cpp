// setup: installs Orvane from the files carried inside this program.
#include "CaricoSetup.h"
#include "FinestraSetup.h"
#include "InstallaProgramma.h"
#include "InstallazioneNonPresidiata.h"
#include "IstanzaUnica.h"
#include "MessageBox.h"
#include "Traduzione.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const QString MessaggioCaricoMancante = QStringLiteral(
    "Il programma di installazione è danneggiato: i file da installare non si trovano al suo interno.");

int nonPresidiata(int argc, char** argv, const QString& cartella)
{
    // A QCoreApplication needs no display, so this form also runs in a session without one. It
    // must exist before applicationFilePath() is called.
    QCoreApplication app(argc, argv);
    if (!orvane::RegistraCarico(QCoreApplication::applicationFilePath())) {
        std::fputs(qPrintable(MessaggioCaricoMancante + QLatin1Char('\n')), stderr);
        return 1;
    }
    orvane::InstallazioneNonPresidiata ui(cartella, stderr);
    // InstallaProgramma returns 1 for success, while a process reports success with 0.
    return orvane::InstallaProgramma(ui) == 1 ? 0 : 1;
}

int conFinestre(int argc, char** argv)
{
    QApplication app(argc, argv);
    orvane::CaricaTraduzioneItaliana(app);

    orvane::IstanzaUnica istanza(QStringLiteral("Class_GENERAL_Setup"),
                                 QStringLiteral("Installazione di Orvane"));
    // Tested before the payload is registered and the window is built; a second copy simply ends
    // with 0.
    if (istanza.CercaCopiaInEsecuzione())
        return 0;

    if (!orvane::RegistraCarico(QCoreApplication::applicationFilePath())) {
        orvane::MostraMessaggio(nullptr, MessaggioCaricoMancante, QCoreApplication::applicationFilePath(),
                                orvane::Pulsanti::Ok, orvane::Icona::Errore);
        return 1;
    }

    auto finestra = std::make_unique<orvane::FinestraSetup>();
    QObject::connect(&istanza, &orvane::IstanzaUnica::primoPianoRichiesto, finestra.get(),
                     &orvane::FinestraSetup::portaInPrimoPiano);
    finestra->show();
    // The zero timer fires once app.exec() is running, which matters because exit() has no effect
    // before the loop starts. Capturing `finestra` by reference is sound since it lives until this
    // function returns, after the loop has ended.
    QTimer::singleShot(0, finestra.get(), [&finestra] {
        finestra->avvia();
        QCoreApplication::exit(0);
    });
    return app.exec();
}

} // namespace

// Options are read in order before any application object exists, and the first one that is
// unknown or asks for help ends the program. If --cartella is repeated, the last folder counts.
int main(int argc, char** argv)
{
    QString cartella;
    bool presidiata = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(qPrintable(orvane::AiutoSetup()), stdout);
            return 0;
        }
        // With no value after it, --cartella falls through to the unrecognised option message. The
        // increment steps over the value, so it is not read as an option itself.
        if (std::strcmp(argv[i], "--cartella") == 0 && i + 1 < argc) {
            cartella = QString::fromLocal8Bit(argv[++i]);
            presidiata = false;
            continue;
        }
        std::fprintf(
            stderr, "%s\n\n",
            qPrintable(QStringLiteral("Opzione non riconosciuta: %1").arg(QString::fromLocal8Bit(argv[i]))));
        std::fputs(qPrintable(orvane::AiutoSetup()), stderr);
        return 1;
    }
    return presidiata ? conFinestre(argc, argv) : nonPresidiata(argc, argv, cartella);
}
