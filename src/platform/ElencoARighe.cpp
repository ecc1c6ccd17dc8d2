/*
 * Applies one common set of view and header options to a tree widget so that it behaves as a plain
 * table of rows; it adds no rows and sets no column widths.
 */
#include "ElencoARighe.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace orvane {

void ImpostaElencoARighe(QTreeWidget* elenco, const QStringList& intestazioni)
{
    elenco->setColumnCount(int(intestazioni.size()));
    elenco->setHeaderLabels(intestazioni);
    elenco->setRootIsDecorated(false);
    elenco->setItemsExpandable(false);
    elenco->setUniformRowHeights(true);
    elenco->setSelectionMode(QAbstractItemView::SingleSelection);
    elenco->setSelectionBehavior(QAbstractItemView::SelectRows);
    elenco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elenco->setSortingEnabled(false);
    // Columns wider than the view are cut off with no way to scroll to them, so the owner has to
    // fit their widths to it.
    elenco->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* testata = elenco->header();
    testata->setSectionsClickable(false);
    testata->setSectionsMovable(false);
    testata->setStretchLastSection(false);
}

} // namespace orvane
