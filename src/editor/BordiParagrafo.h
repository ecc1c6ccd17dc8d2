#pragma once

#include <QColor>
#include <QRectF>
#include <QVariantList>

#include <array>
#include <vector>

class QPainter;
class QTextBlock;
class QTextDocument;

namespace orvane::editor {

// One side of a paragraph border as it prints: its style word ("brdrs", "brdrdb"...),
// its width and colour; an empty word for no border on that side.
struct LatoBordo
{
    QString stile;
    qreal spessore = 0; // in the units of the layout
    QColor colore;
};

// The box of a run of paragraphs with the same borders (\brdrt \brdrl \brdrb \brdrr,
// \box), as word processors draw it around them, on the pages it spans.
struct Riquadro
{
    QRectF rettangolo;             // the outer edges of the border lines
    QRectF testo;                  // the lines inside
    std::array<LatoBordo, 4> lati; // top, left, bottom, right
    QColor sfondo;                 // shading inside the box; invalid for none
    bool righello = false;         // Qt draws its rule under the last paragraph, as the bottom
};

// Readies a copy of a document for printing its paragraph borders: a paragraph with a
// border of its own loses Qt's rule under it, which drew the bottom border alone, and
// gains room above and below for the border's width and spacing.
void PreparaBordiParagrafo(QTextDocument& copia);

// The boxes of the body's paragraphs, from the layout of the prepared copy.
std::vector<Riquadro> RiquadriParagrafo(const QTextDocument& copia);
// Those of the paragraphs from `da` to `a`, and of the whole runs they are in: what
// the editor's view shows of a document.
std::vector<Riquadro> RiquadriParagrafo(const QTextDocument& documento, QTextBlock da, QTextBlock a);

// The box of a page's borders (\pgbrdrt...), kept as OpzioniSezione has them: set in
// from the edges of `pagina` by their spacing, or, with `dalTesto`, set out from those
// of `corpo` by their spacing and width. The rectangles are in the device's pixels.
Riquadro RiquadroDellaPagina(const QVariantList& lati, bool dalTesto, const QRectF& pagina,
                             const QRectF& corpo, qreal pixelPerTwip);

// Draws the part of each box inside `vista` (the page in layout coordinates): its
// shading, then its lines; the text goes over them.
void DisegnaRiquadri(const std::vector<Riquadro>& riquadri, QPainter& painter, const QRectF& vista);

} // namespace orvane::editor
