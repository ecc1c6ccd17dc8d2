#pragma once

#include <QRectF>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace orvane::editor {

// The running headers and footers of a document as they print on one device. The
// header's top stands half an inch below the page's, the footer's bottom half an
// inch above the page's bottom, or as far as their section says (\headery,
// \footery), both as wide as the text; the body keeps its rectangle unless one of
// them is too tall for the room it has.
class FascePagina
{
public:
    // pagina and resa: the page and render rectangles, in the device's pixels.
    FascePagina(const QTextDocument& documento, QPaintDevice& dispositivo, const QRectF& pagina,
                const QRectF& resa);
    ~FascePagina();
    FascePagina(const FascePagina&) = delete;
    FascePagina& operator=(const FascePagina&) = delete;

    // Where the body goes: the render rectangle less what the headers and footers
    // take beyond their half inch.
    QRectF corpo() const { return m_corpo; }

    // Where a page stands: its section, its place in the section (from 1) and in the
    // document (from 1), and what its page fields show: its number and the count.
    struct Pagina
    {
        int sezione = 0;
        int nellaSezione = 1;
        int nelDocumento = 1;
        QString numero;
        QString totale;        // the pages of its numbering run
        QString totaleSezione; // the pages of its section
    };

    // Draws the header and footer of the page, those of its section, with the page
    // fields filled in.
    void disegna(QPainter& painter, const Pagina& pagina) const;

private:
    std::unique_ptr<QTextDocument> impagina(const QTextDocument& testo, const QString& numero,
                                            const QString& totale, const QString& totaleSezione) const;

    const QTextDocument& m_documento;
    QPaintDevice& m_dispositivo;
    QRectF m_resa;
    size_t sezione(const Pagina& p) const
    {
        return size_t(std::clamp(p.sezione, 0, int(m_altoIntestazione.size()) - 1));
    }

    std::vector<qreal> m_altoIntestazione; // top of the header, by section
    std::vector<qreal> m_bassoPiede;       // bottom of the footer, by section
    QRectF m_corpo;
};

} // namespace orvane::editor
