#include "Startup.h"

#include "AppContext.h"
#include "IstanzaUnica.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "Splash.h"
#include "Subsystems.h"
#include "Traduzione.h"
#include "TreeImages.h"

#include <QApplication>

namespace orvane {

std::unique_ptr<MainWindow> CreaFinestraPrincipale(AppContext& context)
{
    auto finestra = std::make_unique<MainWindow>(context, AzioniDelProgramma());
    MostraSplash(finestra.get(), 400);
    finestra->show();
    finestra->repaint();
    return finestra;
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
    QApplication::setWindowIcon(IconaSvg(QStringLiteral(":/pictures/orvane.svg")));
    CaricaTraduzioneItaliana(app);
    QString pristino;
    CaricaPercorsiDelProgramma(context, fileProgramma, &pristino);
    // The program still starts: the store says what fails when the database is needed.
    const QString errore = PreparaFileUtente(context, pristino);
    if (!errore.isEmpty())
        MostraMessaggio(nullptr, errore, context.windowTitle, Pulsanti::Ok, Icona::Errore);

    const std::unique_ptr<MainWindow> finestra = CreaFinestraPrincipale(context);
    QObject::connect(&istanza, &IstanzaUnica::primoPianoRichiesto, finestra.get(),
                     &MainWindow::portaInPrimoPiano);
    return app.exec();
}

} // namespace orvane
