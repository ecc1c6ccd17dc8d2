#include "Startup.h"

#include "AppContext.h"
#include "ElencoVigente.h"
#include "IstanzaUnica.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "Splash.h"
#include "Subsystems.h"
#include "Traduzione.h"
#include "TreeImages.h"

#include <QApplication>
#include <QFileInfo>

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
    CaricaPercorsi(context, fileProgramma);

    const std::unique_ptr<MainWindow> finestra = CreaFinestraPrincipale(context);
    // A database without the list of agents in force gets it now, once (a missing file is the
    // tree's to report).
    if (QFileInfo::exists(context.databasePath))
        AggiungiElencoVigente(segnalatoreFinestra(finestra.get()), context.databasePath);
    QObject::connect(&istanza, &IstanzaUnica::primoPianoRichiesto, finestra.get(),
                     &MainWindow::portaInPrimoPiano);
    return app.exec();
}

} // namespace orvane
