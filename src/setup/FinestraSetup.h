#pragma once

#include "InterfacciaInstallazione.h"

#include <QPointer>
#include <QWidget>

namespace orvane {

class DialogoAvanzamento;

// The installer's main window: it covers the screen with a gradient from black at
// the top to blue at the bottom, has no close command, and runs the installation
// once it is shown, ending with the final message.
class FinestraSetup : public QWidget, public InterfacciaInstallazione
{
    Q_OBJECT

public:
    FinestraSetup();
    ~FinestraSetup() override;

    // Runs the installation, shows the final message and returns the result of
    // InstallaProgramma. Posted by main once the window is on screen.
    int avvia();

    // Where the progress bar stood when its window closed.
    int posizioneFinale() const { return m_posizioneFinale; }

    // Brings the installer's foremost window to the front (a second start asks it).
    void portaInPrimoPiano();

    bool chiediCartella(QString& cartella) override;
    void errore(const QString& testo, const QString& titolo) override;
    void apriAvanzamento() override;
    void avanzamento(const QString& testo) override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    // The installer ends through the folder dialog or at the end of the sequence.
    void closeEvent(QCloseEvent* evento) override;

private:
    QPointer<DialogoAvanzamento> m_avanzamento;
    int m_posizioneFinale = 0;
};

// The bands of the gradient for a client height: band i (0 to 24) starts at i times
// height / 24 (truncated) and has the colour (0, 0, 10 i).
struct Banda
{
    int inizio;
    int fine;
    int blu;
};
QList<Banda> BandeSfondo(int altezza);

} // namespace orvane
