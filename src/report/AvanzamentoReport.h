#pragma once

// The sign of work while reports are produced: the busy cursor for as long as the object
// lives and, for more than one report, a progress bar in the status bar of the window.

#include <QPointer>

class QProgressBar;
class QWidget;

namespace orvane {

class AvanzamentoReport
{
public:
    // `finestra`'s window holds the status bar; without one only the cursor changes.
    AvanzamentoReport(QWidget* finestra, int totale);
    ~AvanzamentoReport();
    AvanzamentoReport(const AvanzamentoReport&) = delete;
    AvanzamentoReport& operator=(const AvanzamentoReport&) = delete;

    // `fatti` of the reports are done. The bar is painted at once: the work runs on the one
    // thread, so no event would paint it before the end.
    void avanza(int fatti);

private:
    QPointer<QProgressBar> m_barra;
};

} // namespace orvane
