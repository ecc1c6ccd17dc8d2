/*
 * Places and draws running headers and footers on a paged device. The constructor works out each
 * section's header top and footer bottom in device pixels, then lays out every header and footer
 * once to find how far the body must shrink. For each page, disegna picks the section's texts,
 * lays them out again with that page's real numbers and paints them at those positions. Measuring
 * and drawing both go through impagina, so they follow the same layout rules. The document and the
 * device are held by reference and must outlive the object.
 */
#include "FascePagina.h"

#include "AdattaLarghezza.h"
#include "Fasce.h"
#include "Impaginazione.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>

#include <algorithm>

namespace orvane::editor {

namespace {

// Room between a header or footer and the body when they would touch.
constexpr qreal kDistanzaPollici = 0.08;

// The painter is moved to `dove` because a document layout draws from its own origin. Save and
// restore keep that shift from reaching whatever is painted next.
void disegnaTesto(QPainter& painter, QTextDocument& testo, const QPointF& dove)
{
    painter.save();
    painter.translate(dove);
    QAbstractTextDocumentLayout::PaintContext contesto;
    // The automatic colour prints black, whatever the screen's palette.
    contesto.palette.setColor(QPalette::Text, Qt::black);
    testo.documentLayout()->draw(&painter, contesto);
    painter.restore();
}

} // namespace

// A twip is 1/1440 inch: at 600 dpi the factor is about 0.417, so a distance of 720 twips becomes
// 300 pixels. The body starts as the whole render rectangle and can only shrink from there.
FascePagina::FascePagina(const QTextDocument& documento, QPaintDevice& dispositivo, const QRectF& pagina,
                         const QRectF& resa)
    : m_documento(documento), m_dispositivo(dispositivo), m_resa(resa), m_corpo(resa)
{
    // Each section's header and footer stand at its distances from the page's edges
    // (\headery, \footery; half an inch unless it says otherwise).
    const qreal pixelPerTwip = dispositivo.logicalDpiY() / 1440.0;
    // At least one section is required, since the clamps here and in sezione() use the count less
    // one as their upper bound.
    const int sezioni = rtf::NumeroSezioni(&documento);
    for (int k = 0; k < sezioni; ++k) {
        const rtf::OpzioniSezione o = rtf::OpzioniDellaSezione(&documento, k);
        m_altoIntestazione.push_back(pagina.top() + o.distanzaIntestazione * pixelPerTwip);
        m_bassoPiede.push_back(pagina.bottom() - o.distanzaPiede * pixelPerTwip);
    }
    const qreal distanza = dispositivo.logicalDpiY() * kDistanzaPollici;

    // The tallest of each kind, of every section, so that every page's body has one
    // rectangle.
    qreal alto = m_corpo.top(), basso = m_corpo.bottom();
    // No page numbers are known yet, so the heights are measured with "1" in every page field.
    const QString uno = QStringLiteral("1");
    rtf::PerOgniFascia(&documento,
                       [&](int sezione, rtf::Fascia fascia, rtf::PagineFascia, const QTextDocument* t) {
                           const size_t k = size_t(std::clamp(sezione, 0, sezioni - 1));
                           const qreal altezza = impagina(*t, uno, uno, uno)->size().height();
                           // A text without height takes no room, not even the gap.
                           if (altezza <= 0)
                               return;
                           if (fascia == rtf::Fascia::Intestazione)
                               alto = std::max(alto, m_altoIntestazione[k] + altezza + distanza);
                           else
                               basso = std::min(basso, m_bassoPiede[k] - altezza - distanza);
                       });
    // With the page top at 0, 600 dpi and a render top of 600, a header at 300 that is 200 high
    // ends at 548 with its 48-pixel gap, and the body stays at 600. One 400 high pushes the body
    // down to 748.
    m_corpo.setTop(alto);
    m_corpo.setBottom(basso);
}

FascePagina::~FascePagina() = default;

// Works on a clone, because filling the fields and rescaling would otherwise change the document's
// own header or footer. The caller owns the result.
std::unique_ptr<QTextDocument> FascePagina::impagina(const QTextDocument& testo, const QString& numero,
                                                     const QString& totale,
                                                     const QString& totaleSezione) const
{
    std::unique_ptr<QTextDocument> copia(testo.clone());
    // The fields are filled before the layout, since longer numbers can change where lines break.
    rtf::CompilaCampiPagina(copia.get(), numero, totale, totaleSezione);
    // The default margin would inset the text and add to the measured height.
    copia->setDocumentMargin(0);
    // The document's lengths are pixels at 96 dpi.
    AdattaAllaLarghezza(*copia, m_resa.width() * 96.0 / m_dispositivo.logicalDpiX());
    ScalaRientri(*copia, m_dispositivo.logicalDpiX());
    copia->documentLayout()->setPaintDevice(&m_dispositivo);
    // With the paint device set, the layout measures in device pixels: a 4200-pixel rectangle at
    // 600 dpi is 4200 here but 672 in the 96 dpi lengths used above.
    copia->setTextWidth(m_resa.width());
    return copia;
}

// A page whose section has no header or footer for it gets nothing drawn there.
void FascePagina::disegna(QPainter& painter, const Pagina& p) const
{
    using rtf::Fascia;
    if (const QTextDocument* t = rtf::FasciaDellaPaginaDellaSezione(
            &m_documento, p.sezione, Fascia::Intestazione, p.nellaSezione, p.nelDocumento)) {
        const std::unique_ptr<QTextDocument> testo = impagina(*t, p.numero, p.totale, p.totaleSezione);
        disegnaTesto(painter, *testo, QPointF(m_resa.left(), m_altoIntestazione[sezione(p)]));
    }
    if (const QTextDocument* t = rtf::FasciaDellaPaginaDellaSezione(
            &m_documento, p.sezione, Fascia::PieDiPagina, p.nellaSezione, p.nelDocumento)) {
        // The footer hangs from its bottom line, so its height must be known before it can be
        // placed: bottom 6700 and height 200 put its top at 6500.
        const std::unique_ptr<QTextDocument> testo = impagina(*t, p.numero, p.totale, p.totaleSezione);
        disegnaTesto(painter, *testo,
                     QPointF(m_resa.left(), m_bassoPiede[sezione(p)] - testo->size().height()));
    }
}

} // namespace orvane::editor
