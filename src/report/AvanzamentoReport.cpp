/*
 * Shows that reports are being produced, through the cursor and a bar in the status bar, for as
 * long as the object lives.
 */
#include "AvanzamentoReport.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QStatusBar>
#include <QWidget>

namespace orvane {

AvanzamentoReport::AvanzamentoReport(QWidget* finestra, int totale)
{
    // Set before the early return because the destructor restores it in either case; Qt stacks
    // override cursors, so the calls must pair.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QStatusBar* stato = finestra ? finestra->window()->findChild<QStatusBar*>() : nullptr;
    if (!stato || totale < 2)
        return;
    m_barra = new QProgressBar(stato);
    m_barra->setObjectName(QStringLiteral("AvanzamentoReport"));
    m_barra->setRange(0, totale);
    m_barra->setValue(0);
    m_barra->setFormat(QStringLiteral("Report %v di %m"));
    m_barra->setMaximumWidth(stato->width() / 3);
    stato->addPermanentWidget(m_barra);
    m_barra->show();
    m_barra->repaint();
}

AvanzamentoReport::~AvanzamentoReport()
{
    // The pointer is null if the status bar was destroyed first and took the bar with it; deleting
    // null does nothing.
    delete m_barra.data();
    QGuiApplication::restoreOverrideCursor();
}

void AvanzamentoReport::avanza(int fatti)
{
    if (!m_barra)
        return;
    m_barra->setValue(fatti);
    m_barra->repaint();
}

} // namespace orvane
