#pragma once

#include <QRect>

namespace orvane {

// Where the children of the main window go for a given client rectangle. Integer
// arithmetic throughout, so every size change lands on the same pixels.
struct Disposizione
{
    QRect barraStrumenti;
    QRect albero;
    QRect editor;
    QRect barraStato;
};

// client: the client rectangle (left, top, right and bottom as edges, right and
// bottom exclusive, as the width and height count them); altezzaClientBarra: the
// toolbar's own height before the move; altezzaEsternaBarra: its outer height once
// it is Th + 1 high; altezzaStato: the status bar's outer height.
//
// The toolbar spans the top, Th + 1 high. The content area runs from
// y0 = top + TBh to b = bottom - Th + y0 - SBh; tree and editor are 4 pixels short of
// b, the tree one third of the width, the editor the rest after a one-pixel gap and
// one pixel short of the right edge. The status bar sits on the bottom edge.
Disposizione CalcolaDisposizione(const QRect& client, int altezzaClientBarra, int altezzaEsternaBarra,
                                 int altezzaStato);

} // namespace orvane
