#pragma once

#include "BordiParagrafo.h"

#include <QSizeF>

#include <limits>
#include <memory>
#include <vector>

class QPaintDevice;
class QTextDocument;

namespace orvane::editor {

// One stretch of a document to print: what lies between two forced page breaks,
// in a document of its own. Each stretch starts a page, so the stretches are laid
// out one by one; the layout's coordinates then never grow with the length of the
// whole document, which would overflow the layout's fixed-point numbers after a
// few thousand pages at printer resolution.
struct Pezzo
{
    std::unique_ptr<QTextDocument> testo;
    int pagine = 0;
    // What the stretch was laid out on, when not the device it prints on, and how
    // many of the device's pixels one of its units makes.
    std::unique_ptr<QPaintDevice> misura;
    qreal scala = 1.0;
    std::vector<Riquadro> riquadri; // its paragraph borders, once it is laid out
    int sezione = 0;                // the section it belongs to (Fasce.h)
    bool iniziaSezione = false;     // it is the start of that section
    // It goes on on the page the stretch before it ends on, below that stretch's text
    // (a section in other columns after \sbknone or \sbkcol).
    bool continua = false;
};

// The characters [inizio, fine) of `documento` cut at its forced page breaks, and
// where a section in other columns goes on on the same page, into stretches, each
// with the formats, pictures, default font and tab settings of the document, made
// ready to print: no page break on its first paragraph (it starts a page anyway) and
// the paragraph borders drawn by BordiParagrafo. At least one, empty for no text.
std::vector<Pezzo> PezziDaStampare(const QTextDocument& documento, int inizio, int fine);

// Lays `pezzo` out in pages of `pagina` (the body, in the units of `dispositivo`)
// as word processors paginate: a paragraph that keeps with the next one (\keepn)
// does not end a page before it, a paragraph kept together (\keep) does not split,
// a paragraph under widow and orphan control leaves no single line alone at the
// foot or head of a page, a table row kept whole (\trkeep), and a table of up to
// three rows, does not split unless it is taller than a page, and a table split
// across pages repeats its header rows (\trhdr). The means are page breaks before
// paragraphs and tables and splits of paragraphs and tables, all in this copy made
// for printing; at the end each part of a paragraph across a page break becomes a
// paragraph of its own, since the layout would draw a paragraph's lines on every page
// it touches. Returns the number of pages; 0 when the layout's coordinates would
// overflow on this device. With `pagine`, the rules are applied on that many pages
// only: what starts after them is to be cut off (StaccaDallaPagina) and laid out anew.
int ImpaginaPezzo(QTextDocument& pezzo, QPaintDevice& dispositivo, const QSizeF& pagina,
                  int pagine = std::numeric_limits<int>::max());

// Cuts a laid-out `pezzo` before the first paragraph that starts on page `pagina` (from
// 0) or the first table that reaches onto it, and returns what was cut off, ready to be
// laid out as a stretch of its own; null when nothing lies there.
std::unique_ptr<QTextDocument> StaccaDallaPagina(QTextDocument& pezzo, int pagina);

// A copy of a stretch not yet laid out, to lay out at another height: the text, its
// pictures and the resolution its indents are given for.
std::unique_ptr<QTextDocument> CopiaDelPezzo(const QTextDocument& pezzo);

// How far down from the top of its page the text of a laid-out `pezzo` reaches on its
// pages from `daPagina` on, the space below the last paragraph included.
qreal FondoDelTesto(const QTextDocument& pezzo, int daPagina);

// Gives the paragraphs' side margins and first-line indents of a copy made for
// printing in the pixels of a device of `dpi` dots per inch. Qt's layout takes them as
// the device's pixels, unlike the space above and below, which it scales; a document's
// lengths are pixels at 96 dpi. Scaling again for another device starts from the last.
void ScalaRientri(QTextDocument& documento, int dpi);

} // namespace orvane::editor
