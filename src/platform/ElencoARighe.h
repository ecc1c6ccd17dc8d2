#pragma once

#include <QStringList>

class QTreeWidget;

namespace orvane {

// Sets a tree widget up as a flat list read by rows: one selected row at a time, no editing,
// no sorting by the header, columns the owner sizes itself (no horizontal scrolling, the last
// column not stretched, headers neither clickable nor movable).
void ImpostaElencoARighe(QTreeWidget* elenco, const QStringList& intestazioni);

} // namespace orvane
