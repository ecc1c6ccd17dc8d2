/*
 * Turns the border properties kept in block formats into boxes and paints them. Neighbouring body
 * paragraphs with equal borders form one run, and perOgniGruppo finds those runs both for widening
 * margins and for measuring boxes. For print, PreparaBordiParagrafo has to change the copy before
 * RiquadriParagrafo measures its layout, since the boxes stand in the room those margins make.
 * DisegnaRiquadri then paints whatever boxes it is given, page borders included. Sides go by index
 * throughout: top, left, bottom, right.
 */
#include "BordiParagrafo.h"

#include "Properties.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace orvane::editor {

namespace {

constexpr int kLati[4] = {rtf::prop::BorderTop, rtf::prop::BorderLeft, rtf::prop::BorderBottom,
                          rtf::prop::BorderRight};

// One side is enough: a paragraph with just a bottom border still counts as bordered.
bool haBordi(const QTextBlockFormat& f)
{
    for (int lato : kLati) {
        if (f.hasProperty(lato))
            return true;
    }
    return false;
}

// Compares the stored values whole, so style, width, colour and spacing must all match; a side
// missing from both formats counts as equal, one missing from a single format does not.
bool stessiBordi(const QTextBlockFormat& a, const QTextBlockFormat& b)
{
    for (int lato : kLati) {
        if (a.property(lato) != b.property(lato))
            return false;
    }
    return true;
}

// Width and spacing of a side in twips: {width, space}.
std::pair<int, int> misure(const QTextBlockFormat& f, int lato)
{
    // A side is a list of style, width, colour and spacing, in that order. A missing or shorter
    // list measures nothing, while a present one is at least 1 twip wide and never has negative
    // spacing.
    const QVariantList v = f.property(lato).toList();
    if (v.size() < 4)
        return {0, 0};
    return {std::max(v.at(1).toInt(), 1), std::max(v.at(3).toInt(), 0)};
}

// The root frame is the one without a parent, so a paragraph in a table cell or a nested frame is
// not of the body.
bool delCorpo(const QTextBlock& b)
{
    const QTextFrame* cornice = QTextCursor(b).currentFrame();
    return cornice && !cornice->parentFrame();
}

// The paragraphs of the body from `da` to `a`, runs of the same borders one after the
// other; a table parts two runs.
template <typename Azione>
void perOgniGruppo(QTextBlock da, const QTextBlock& a, Azione azione)
{
    QTextBlock primo, ultimo;
    // Hands over the open run, if there is one, and forgets it; calling it with none open does
    // nothing, so two breaks in a row are harmless.
    auto chiudi = [&] {
        if (primo.isValid())
            azione(primo, ultimo);
        primo = ultimo = QTextBlock();
    };
    for (QTextBlock b = da; b.isValid(); b = b.next()) {
        if (!delCorpo(b) || !haBordi(b.blockFormat())) {
            chiudi();
        } else {
            if (primo.isValid() && !stessiBordi(primo.blockFormat(), b.blockFormat()))
                chiudi();
            if (!primo.isValid())
                primo = b;
            ultimo = b;
        }
        // Tested after the block is handled, so `a` itself belongs to the walk; the last run is
        // still open here and is closed below.
        if (b == a)
            break;
    }
    chiudi();
}

template <typename Azione>
void perOgniGruppo(const QTextDocument& documento, Azione azione)
{
    perOgniGruppo(documento.begin(), documento.lastBlock(), azione);
}

QPen penna(const LatoBordo& lato)
{
    // Flat caps end the line exactly at the box's corners; square ones would stick out by half the
    // width. A style word not matched below keeps the solid line.
    QPen p(lato.colore.isValid() ? lato.colore : QColor(Qt::black), lato.spessore);
    p.setCapStyle(Qt::FlatCap);
    if (lato.stile == QLatin1String("brdrdot"))
        p.setStyle(Qt::DotLine);
    else if (lato.stile.startsWith(QLatin1String("brdrdash")))
        p.setStyle(lato.stile == QLatin1String("brdrdashd") ? Qt::DashDotLine : Qt::DashLine);
    return p;
}

} // namespace

void PreparaBordiParagrafo(QTextDocument& copia)
{
    // The room is added to the margins already there, so a second call on the same copy would
    // widen them again. A border 15 twips wide with 60 of spacing adds 75 / 15 = 5 pixels, above
    // the first paragraph and below the last; those between keep their margins.
    perOgniGruppo(copia, [&copia](const QTextBlock& primo, const QTextBlock& ultimo) {
        const QTextBlockFormat f = primo.blockFormat();
        const auto [spessoreAlto, spazioAlto] = misure(f, rtf::prop::BorderTop);
        const auto [spessoreBasso, spazioBasso] = misure(f, rtf::prop::BorderBottom);
        // The document's lengths are pixels at 96 dpi, 15 twips each.
        for (QTextBlock b = primo;; b = b.next()) {
            QTextBlockFormat g = b.blockFormat();
            // The borders are drawn as boxes of their own; Qt's rule would add a second.
            g.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
            if (b == primo)
                g.setTopMargin(g.topMargin() + (spessoreAlto + spazioAlto) / 15.0);
            if (b == ultimo)
                g.setBottomMargin(g.bottomMargin() + (spessoreBasso + spazioBasso) / 15.0);
            // Sets the format whole rather than merging it, because a merge cannot take the
            // cleared rule away.
            QTextCursor(b).setBlockFormat(g);
            if (b == ultimo || !b.isValid())
                break;
        }
        Q_UNUSED(copia);
    });
}

std::vector<Riquadro> RiquadriParagrafo(const QTextDocument& copia)
{
    return RiquadriParagrafo(copia, copia.begin(), copia.lastBlock());
}

std::vector<Riquadro> RiquadriParagrafo(const QTextDocument& documento, QTextBlock da, QTextBlock a)
{
    // A run that starts before `da` or ends after `a` is taken whole.
    for (int n = 0; n < 256 && da.previous().isValid() && delCorpo(da.previous()) &&
                    haBordi(da.blockFormat()) && stessiBordi(da.previous().blockFormat(), da.blockFormat());
         ++n)
        da = da.previous();
    for (int n = 0; n < 256 && a.next().isValid() && delCorpo(a.next()) && haBordi(a.blockFormat()) &&
                    stessiBordi(a.next().blockFormat(), a.blockFormat());
         ++n)
        a = a.next();
    std::vector<Riquadro> riquadri;
    const QAbstractTextDocumentLayout& layout = *documento.documentLayout();
    const QPaintDevice* dispositivo = layout.paintDevice();
    // At 96 dpi this is 1/15, so a border of 15 twips is one pixel wide.
    const qreal pixelPerTwip = (dispositivo ? dispositivo->logicalDpiY() : 96) / 1440.0;
    perOgniGruppo(da, a, [&](const QTextBlock& primo, const QTextBlock& ultimo) {
        const QTextBlockFormat f = primo.blockFormat();
        QRectF testo;
        for (QTextBlock b = primo; b.isValid(); b = b.next()) {
            const QTextLayout* l = b.layout();
            if (l && l->lineCount() > 0) {
                // The lines span the paragraph's indents; the first line's own indent aside.
                const QRectF r = layout.blockBoundingRect(b);
                const QTextLine prima = l->lineAt(0), fine = l->lineAt(l->lineCount() - 1);
                qreal sinistra = prima.x(), destra = prima.x() + prima.width();
                if (l->lineCount() > 1) {
                    const QTextLine seconda = l->lineAt(1);
                    sinistra = seconda.x();
                    destra = seconda.x() + seconda.width();
                }
                const QRectF righe(r.left() + sinistra, r.top() + prima.y(), destra - sinistra,
                                   fine.y() + fine.height() - prima.y());
                testo = testo.isNull() ? righe : testo.united(righe);
            }
            if (b == ultimo)
                break;
        }
        // No paragraph of the run has laid-out lines, so there is nothing to put a box around.
        if (testo.isNull())
            return;
        Riquadro q;
        qreal fuori[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const QVariantList v = f.property(kLati[i]).toList();
            if (v.size() < 4)
                continue;
            const auto [spessore, spazio] = misure(f, kLati[i]);
            q.lati[i] = LatoBordo{v.at(0).toString(), spessore * pixelPerTwip, v.at(2).value<QColor>()};
            // Doubled before the outset is worked out, so the box grows with the line: at 96 dpi,
            // 15 twips with 60 of spacing reach 1 + 4 = 5 pixels out, and 2 + 4 = 6 for this
            // style.
            if (q.lati[i].stile == QLatin1String("brdrth"))
                q.lati[i].spessore *= 2;
            fuori[i] = spazio * pixelPerTwip + q.lati[i].spessore;
        }
        // QRectF::adjusted takes left, top, right, bottom, hence the swapped indices.
        q.rettangolo = testo.adjusted(-fuori[1], -fuori[0], fuori[3], fuori[2]);
        q.testo = testo;
        // The hidden shading goes first; the block's own background serves when that is absent and
        // the brush is solid.
        QColor sfondo = f.property(rtf::prop::HiddenShading).value<QColor>();
        if (!sfondo.isValid() && f.background().style() == Qt::SolidPattern)
            sfondo = f.background().color();
        q.sfondo = sfondo;
        // PreparaBordiParagrafo clears this property, so it stays false for a prepared copy; the
        // editor's view drops the bottom side when it is true.
        q.righello = ultimo.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        riquadri.push_back(q);
    });
    return riquadri;
}

Riquadro RiquadroDellaPagina(const QVariantList& lati, bool dalTesto, const QRectF& pagina,
                             const QRectF& corpo, qreal pixelPerTwip)
{
    Riquadro q;
    qreal spazio[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < lati.size(); ++i) {
        const QVariantList v = lati.at(i).toList();
        // A side without a full list keeps its empty style and zero spacing, so it is not drawn
        // and leaves that edge where it was.
        if (v.size() < 4)
            continue;
        q.lati[size_t(i)] = LatoBordo{v.at(0).toString(), std::max(v.at(1).toInt(), 1) * pixelPerTwip,
                                      v.at(2).value<QColor>()};
        if (q.lati[size_t(i)].stile == QLatin1String("brdrth"))
            q.lati[size_t(i)].spessore *= 2;
        // A page border's spacing is in points.
        spazio[i] = std::clamp(v.at(3).toInt(), 0, 1440) * 20 * pixelPerTwip;
    }
    if (dalTesto) {
        // Width is added here because lines are drawn inside the outer edge; without it they would
        // eat into the spacing from the text.
        q.rettangolo = corpo.adjusted(-(spazio[1] + q.lati[1].spessore), -(spazio[0] + q.lati[0].spessore),
                                      spazio[3] + q.lati[3].spessore, spazio[2] + q.lati[2].spessore);
    } else {
        q.rettangolo = pagina.adjusted(spazio[1], spazio[0], -spazio[3], -spazio[2]);
    }
    // With no text lines to measure, the whole box stands in for them when DisegnaRiquadri tests
    // what lies on the page.
    q.testo = q.rettangolo;
    return q;
}

void DisegnaRiquadri(const std::vector<Riquadro>& riquadri, QPainter& painter, const QRectF& vista)
{
    for (const Riquadro& q : riquadri) {
        if (!q.rettangolo.intersects(vista))
            continue;
        const QRectF& r = q.rettangolo;
        // Each line inside the box's outer edge, by half its width.
        const qreal mezzo[4] = {q.lati[0].spessore / 2, q.lati[1].spessore / 2, q.lati[2].spessore / 2,
                                q.lati[3].spessore / 2};
        // Keeps a clip set for this box from reaching the next one.
        painter.save();
        // A box whose text lies on this page prints whole, into the margin when it
        // stands at the page's top or foot, as word processors draw it; one across
        // pages is cut at their edges.
        if (vista.contains(q.testo))
            painter.setClipRect(r.united(vista));
        if (q.sfondo.isValid())
            painter.fillRect(r, q.sfondo);
        // Lines run the full length of their side and overlap at the corners, which closes them
        // despite the flat caps.
        const QLineF linee[4] = {
            {r.left(), r.top() + mezzo[0], r.right(), r.top() + mezzo[0]},
            {r.left() + mezzo[1], r.top(), r.left() + mezzo[1], r.bottom()},
            {r.left(), r.bottom() - mezzo[2], r.right(), r.bottom() - mezzo[2]},
            {r.right() - mezzo[3], r.top(), r.right() - mezzo[3], r.bottom()},
        };
        for (int i = 0; i < 4; ++i) {
            const LatoBordo& lato = q.lati[i];
            if (lato.stile.isEmpty())
                continue;
            if (lato.stile == QLatin1String("brdrdb")) {
                // Two lines of a third of the width each, a third apart.
                LatoBordo sottile = lato;
                sottile.spessore = lato.spessore / 3;
                painter.setPen(penna(sottile));
                const QPointF verso =
                    i % 2 == 0 ? QPointF(0, lato.spessore / 3) : QPointF(lato.spessore / 3, 0);
                // Inwards is down or right for the top and left sides, up or left for the other
                // two.
                const QPointF dentro = i < 2 ? verso : -verso;
                painter.drawLine(linee[i].translated(-dentro));
                painter.drawLine(linee[i].translated(dentro));
                continue;
            }
            painter.setPen(penna(lato));
            painter.drawLine(linee[i]);
        }
        painter.restore();
    }
}

} // namespace orvane::editor
