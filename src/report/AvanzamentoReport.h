#pragma once

// The sign of work while reports are produced: the busy cursor for as long as the object
// lives and, for more than one report, a progress bar with an "Interrompi" button in the
// status bar of the window. The work runs on the one thread of the program; avanza() lets
// the event loop run between two reports, so the window keeps painting, moving and resizing.
// Meanwhile the window takes no other input than the button and Esc, which stop the work, so
// that nothing changes the document or starts another command under the work; closing the
// window stops the work too, and the window closes once it is over.

#include <QObject>
#include <QPointer>

class QProgressBar;
class QPushButton;
class QWidget;

namespace orvane {

class AvanzamentoReport : public QObject
{
public:
    // `finestra`'s window holds the status bar; without one only the cursor changes.
    AvanzamentoReport(QWidget* finestra, int totale);
    ~AvanzamentoReport() override;
    AvanzamentoReport(const AvanzamentoReport&) = delete;
    AvanzamentoReport& operator=(const AvanzamentoReport&) = delete;

    // `fatti` of the reports are done: the bar shows it and, with the bar, the events that
    // wait are handled (the button among them).
    void avanza(int fatti);

    // True once the user asked to stop (the button, Esc, or closing the window).
    bool interrotto() const { return m_interrotto; }
    void interrompi() { m_interrotto = true; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QPointer<QWidget> m_finestra;
    QPointer<QProgressBar> m_barra;
    QPointer<QPushButton> m_interrompi;
    bool m_interrotto = false;
    bool m_chiusuraRichiesta = false;
};

} // namespace orvane
