#include "Startup.h"

#include "AppContext.h"
#include "IstanzaUnica.h"
#include "MainWindow.h"
#include "Splash.h"
#include "Subsystems.h"
#include "Traduzione.h"
#include "TreeImages.h"

#include <QApplication>

namespace orvane {

std::unique_ptr<MainWindow> CreaFinestraPrincipale(AppContext& context)
{
    auto finestra = std::make_unique<MainWindow>(context, AzioniDelProgramma());
    // The main window goes to the display first and the splash right after, in front of it,
    // before either is painted: made first, the splash's own window kept the main one
    // waiting for as long as it took to make.
    finestra->show();
    MostraSplash(finestra.get(), 400);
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
    CaricaPercorsi(context, fileProgramma);

    const std::unique_ptr<MainWindow> finestra = CreaFinestraPrincipale(context);
    QObject::connect(&istanza, &IstanzaUnica::primoPianoRichiesto, finestra.get(),
                     &MainWindow::portaInPrimoPiano);
    return app.exec();
}

} // namespace orvane
