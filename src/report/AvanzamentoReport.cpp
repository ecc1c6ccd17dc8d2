/*
 * Shows progress while reports are made and keeps user input away from the window for that time.
 * The constructor builds the bar and the button, then installs the object as an event filter on
 * the whole application. Each avanza() runs the waiting events through that filter, which swallows
 * user input or turns it into a request to stop. Stopping is only a flag, so the code that makes
 * the reports has to read interrotto() between them. The destructor undoes the setup and carries
 * out a close that was put off.
 */
#include "AvanzamentoReport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

namespace orvane {

namespace {

// What a user does to a window: none of it may reach the window while the work runs.
bool inputUtente(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

AvanzamentoReport::AvanzamentoReport(QWidget* finestra, int totale)
{
    // The busy cursor that still points: the button stays within reach.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    QStatusBar* stato = finestra ? finestra->window()->findChild<QStatusBar*>() : nullptr;
    // Returning here leaves m_finestra and m_barra null, so avanza() and the filter do nothing;
    // only the cursor pushed above has to be undone.
    if (!stato || totale < 2)
        return;
    m_finestra = finestra->window();
    m_barra = new QProgressBar(stato);
    m_barra->setObjectName(QStringLiteral("AvanzamentoReport"));
    m_barra->setRange(0, totale);
    m_barra->setValue(0);
    m_barra->setFormat(QStringLiteral("Report %v di %m"));
    m_barra->setMaximumWidth(stato->width() / 3);
    m_interrompi = new QPushButton(QStringLiteral("Interrompi"), stato);
    m_interrompi->setObjectName(QStringLiteral("InterrompiReport"));
    m_interrompi->setToolTip(
        QStringLiteral("Interrompe la preparazione dei report e lascia il documento com'era (Esc)"));
    m_interrompi->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_interrompi, &QPushButton::clicked, this, [this] { interrompi(); });
    stato->addPermanentWidget(m_barra);
    stato->addPermanentWidget(m_interrompi);
    m_barra->show();
    m_interrompi->show();
    qApp->installEventFilter(this);
    m_barra->repaint();
    m_interrompi->repaint();
}

AvanzamentoReport::~AvanzamentoReport()
{
    qApp->removeEventFilter(this);
    // The status bar owns both widgets; if it is already gone the QPointers are null and nothing
    // is deleted twice.
    delete m_barra.data();
    delete m_interrompi.data();
    // Override cursors form a stack: this pops the one pushed by the constructor, which happens
    // with or without a bar.
    QGuiApplication::restoreOverrideCursor();
    if (m_chiusuraRichiesta && m_finestra) {
        // Asked for while the work ran: the window closes now, as it would have then.
        QTimer::singleShot(0, m_finestra.data(), [finestra = m_finestra] {
            if (finestra)
                finestra->close();
        });
    }
}

void AvanzamentoReport::avanza(int fatti)
{
    if (!m_barra)
        return;
    m_barra->setValue(fatti);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool AvanzamentoReport::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A filter on the application sees events of objects of every kind, so the cast below depends
    // on this test.
    if (!m_finestra || !oggetto->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(oggetto);
    if (widget->window() != m_finestra)
        return false;
    if (evento->type() == QEvent::Close && widget == m_finestra) {
        interrompi();
        m_chiusuraRichiesta = true;
        evento->ignore();
        return true;
    }
    // The button's events must pass, or its click would be swallowed with the rest.
    if (!inputUtente(evento->type()) || widget == m_interrompi)
        return false;
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
        interrompi();
    // Taken here, so that no shortcut of the window fires either.
    evento->accept();
    return true;
}

} // namespace orvane
