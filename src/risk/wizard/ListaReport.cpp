/*
 * A tree widget set up as a flat, read-only table whose column widths follow the viewport. The
 * constructor stores the shares, and each resize of the viewport multiplies them by the new width.
 */
#include "ListaReport.h"

#include <QEvent>
#include <QHeaderView>

namespace orvane {

ListaReport::ListaReport(const QStringList& colonne, const QList<double>& quote, QWidget* genitore)
    : QTreeWidget(genitore), m_quote(quote)
{
    setColumnCount(int(colonne.size()));
    setHeaderLabels(colonne);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    // A stretched last section would swallow the room that the shares leave free.
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ListaReport::aggiungiRiga(const QStringList& testi)
{
    // Passing the tree as parent appends the item and hands over its ownership.
    auto* voce = new QTreeWidgetItem(this, testi);
    voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

QSize ListaReport::sizeHint() const
{
    // Room for the header and a few rows; the page gives the rest to the larger list.
    const int riga = fontMetrics().height() + 6;
    return QSize(QTreeWidget::sizeHint().width(),
                 header()->sizeHint().height() + riga * 2 + 2 * frameWidth());
}

bool ListaReport::viewportEvent(QEvent* evento)
{
    if (evento->type() == QEvent::Resize)
        adattaColonne();
    return QTreeWidget::viewportEvent(evento);
}

void ListaReport::adattaColonne()
{
    const int larghezza = viewport()->width();
    // Shares pair with columns by position: 0.125 of 400 pixels gives 50. Widths round down, so
    // shares adding up to at most 1 do not overflow the viewport, whose horizontal scroll bar is
    // off.
    for (int c = 0; c < m_quote.size() && c < columnCount(); ++c)
        setColumnWidth(c, int(larghezza * m_quote.at(c)));
}

} // namespace orvane
