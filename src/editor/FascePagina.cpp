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

FascePagina::FascePagina(const QTextDocument& documento, QPaintDevice& dispositivo, const QRectF& pagina,
                         const QRectF& resa)
    : m_documento(documento), m_dispositivo(dispositivo), m_resa(resa), m_corpo(resa)
{
    const qreal mezzoPollice = dispositivo.logicalDpiY() / 2.0;
    m_altoIntestazione = pagina.top() + mezzoPollice;
    m_bassoPiede = pagina.bottom() - mezzoPollice;
    const qreal distanza = dispositivo.logicalDpiY() * kDistanzaPollici;

    // The tallest of each kind, of every section, so that every page's body has one
    // rectangle.
    using rtf::Fascia;
    using rtf::PagineFascia;
    qreal intestazione = 0, piede = 0;
    for (int sezione = 0; sezione < rtf::NumeroSezioni(&documento); ++sezione) {
        for (PagineFascia pagine :
             {PagineFascia::Tutte, PagineFascia::Sinistre, PagineFascia::Destre, PagineFascia::Prima}) {
            const QString uno = QStringLiteral("1");
            if (const QTextDocument* t =
                    rtf::TestoFasciaSezione(&documento, sezione, Fascia::Intestazione, pagine))
                intestazione = std::max(intestazione, impagina(*t, uno, uno)->size().height());
            if (const QTextDocument* t =
                    rtf::TestoFasciaSezione(&documento, sezione, Fascia::PieDiPagina, pagine))
                piede = std::max(piede, impagina(*t, uno, uno)->size().height());
        }
    }
    if (intestazione > 0)
        m_corpo.setTop(std::max(m_corpo.top(), m_altoIntestazione + intestazione + distanza));
    if (piede > 0)
        m_corpo.setBottom(std::min(m_corpo.bottom(), m_bassoPiede - piede - distanza));
}

FascePagina::~FascePagina() = default;

std::unique_ptr<QTextDocument> FascePagina::impagina(const QTextDocument& testo, const QString& numero,
                                                     const QString& totale) const
{
    std::unique_ptr<QTextDocument> copia(testo.clone());
    rtf::CompilaCampiPagina(copia.get(), numero, totale);
    copia->setDocumentMargin(0);
    // The document's lengths are pixels at 96 dpi.
    AdattaAllaLarghezza(*copia, m_resa.width() * 96.0 / m_dispositivo.logicalDpiX());
    ScalaRientri(*copia, m_dispositivo.logicalDpiX());
    copia->documentLayout()->setPaintDevice(&m_dispositivo);
    copia->setTextWidth(m_resa.width());
    return copia;
}

void FascePagina::disegna(QPainter& painter, const Pagina& p) const
{
    using rtf::Fascia;
    if (const QTextDocument* t = rtf::FasciaDellaPaginaDellaSezione(
            &m_documento, p.sezione, Fascia::Intestazione, p.nellaSezione, p.nelDocumento)) {
        const std::unique_ptr<QTextDocument> testo = impagina(*t, p.numero, p.totale);
        disegnaTesto(painter, *testo, QPointF(m_resa.left(), m_altoIntestazione));
    }
    if (const QTextDocument* t = rtf::FasciaDellaPaginaDellaSezione(
            &m_documento, p.sezione, Fascia::PieDiPagina, p.nellaSezione, p.nelDocumento)) {
        const std::unique_ptr<QTextDocument> testo = impagina(*t, p.numero, p.totale);
        disegnaTesto(painter, *testo, QPointF(m_resa.left(), m_bassoPiede - testo->size().height()));
    }
}

} // namespace orvane::editor
