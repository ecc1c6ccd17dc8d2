#include "Startup.h"

#include "AppContext.h"
#include "BackupDatabase.h"
#include "ElencoVigente.h"
#include "IstanzaUnica.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "Profile.h"
#include "Splash.h"
#include "StileProgramma.h"
#include "Subsystems.h"
#include "Traduzione.h"
#include "TreeImages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace orvane {

namespace {

// The picture of every window without one of its own; given once, before the first box
// when one comes before the main window.
void DaiIconaAlProgramma()
{
    static bool data = false;
    if (data)
        return;
    data = true;
    QApplication::setWindowIcon(IconaSvg(QStringLiteral(":/pictures/orvane.svg")));
}

} // namespace

std::unique_ptr<MainWindow> CreaFinestraPrincipale(AppContext& context)
{
    auto finestra = std::make_unique<MainWindow>(context, AzioniDelProgramma());
    // The main window goes to the display first and the splash right after, in front of it,
    // before either is painted: made first, the splash's own window kept the main one
    // waiting for as long as it took to make.
    finestra->show();
    // The other windows' picture, set once the main window is on the screen: it is drawn at
    // four sizes, and the main window, which has its own, has no need of it before.
    DaiIconaAlProgramma();
    MostraSplash(finestra.get(), 400);
    finestra->repaint();
    AvvisaElementiEstranei(finestra.get(), context.databasePath);
    return finestra;
}

bool AvvisaElementiEstranei(QWidget* finestra, const QString& databasePath)
{
    const QStringList voci = ElementiEstraneiDelDatabase(segnalatoreFinestra(finestra), databasePath);
    if (voci.isEmpty())
        return false;
    QString elenco;
    for (const QString& voce : voci)
        elenco += QStringLiteral("\n- ") + voce;
    MostraMessaggio(
        finestra,
        QStringLiteral(
            "Il database \"%1\" contiene elementi che il programma non crea o non può gestire:%2\n\n"
            "Trigger e viste eseguono istruzioni proprie a ogni salvataggio e possono "
            "modificare o cancellare valutazioni; le righe con un id fuori "
            "intervallo non sono mostrate. Se il database viene da un backup di "
            "origine incerta, ripristinarne uno affidabile con \"Ripristina da "
            "backup...\".")
            .arg(QDir::toNativeSeparators(databasePath), elenco),
        QStringLiteral("Attenzione"), Pulsanti::Ok, Icona::Avviso);
    return true;
}

int EseguiProgramma(QApplication& app, const QString& fileProgramma)
{
    AppContext& context = appContext();
    CaricaNomi(context);

    // Before anything else exists: a second start only raises the first copy.
    IstanzaUnica istanza(context.windowClass, context.windowTitle);
    if (istanza.CercaCopiaInEsecuzione())
        return 0;

    QApplication::setApplicationName(context.windowTitle);
    QApplication::setStyle(new StileProgramma);
    CaricaTraduzioneItaliana(app);
    // A settings file too large to be ours is said once, in a box of its own.
    ImpostaAvvisoProfilo([segnala = segnalatoreFinestra(nullptr)](const Segnalazione& s) {
        DaiIconaAlProgramma();
        segnala(s);
    });
    QString pristino;
    CaricaPercorsiDelProgramma(context, fileProgramma, &pristino);
    // The program still starts: the store says what fails when the database is needed.
    const QString errore = PreparaFileUtente(context, pristino);
    if (!errore.isEmpty()) {
        DaiIconaAlProgramma();
        MostraMessaggio(nullptr, errore, context.windowTitle, Pulsanti::Ok, Icona::Errore);
    }

    const std::unique_ptr<MainWindow> finestra = CreaFinestraPrincipale(context);
    // A database without the list of agents in force gets it now, once (a missing file is the
    // tree's to report). Not into a file with triggers or views of its own: they would run on
    // the rows added.
    if (QFileInfo::exists(context.databasePath) &&
        ElementiEstraneiDelDatabase(segnalatoreFinestra(finestra.get()), context.databasePath).isEmpty())
        AggiungiElencoVigente(segnalatoreFinestra(finestra.get()), context.databasePath);
    QObject::connect(&istanza, &IstanzaUnica::primoPianoRichiesto, finestra.get(),
                     &MainWindow::portaInPrimoPiano);
    return app.exec();
}

} // namespace orvane
