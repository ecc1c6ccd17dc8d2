#include "Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace orvane::editor {

namespace {

constexpr int TwipsPerPollice = 1440;

std::function<std::unique_ptr<QPrinter>()>& fabbricaSeam()
{
    static std::function<std::unique_ptr<QPrinter>()> fabbrica;
    return fabbrica;
}

bool seamAttivo = false;

} // namespace

GeometriaPagina CalcolaGeometriaPagina(int larghezzaPixel, int altezzaPixel, int pixelPerPollice,
                                       int pixelPerPolliceVerticale)
{
    GeometriaPagina g;
    if (pixelPerPollice <= 0 || pixelPerPolliceVerticale <= 0)
        return g;
    g.pagina.right = (larghezzaPixel / pixelPerPollice) * TwipsPerPollice;
    g.pagina.bottom = (altezzaPixel / pixelPerPolliceVerticale) * TwipsPerPollice;
    g.resa = {g.pagina.left + TwipsPerPollice, g.pagina.top + TwipsPerPollice,
              g.pagina.right - TwipsPerPollice, g.pagina.bottom - TwipsPerPollice};
    return g;
}

bool StampaTesto(const QTextDocument& documento, int inizio, int fine, QPagedPaintDevice& dispositivo)
{
    const int dpiX = dispositivo.logicalDpiX();
    const int dpiY = dispositivo.logicalDpiY();
    const GeometriaPagina g = CalcolaGeometriaPagina(dispositivo.width(), dispositivo.height(), dpiX, dpiY);
    if (g.resa.right <= g.resa.left || g.resa.bottom <= g.resa.top)
        return false;
    const QRectF resa(g.resa.left * double(dpiX) / TwipsPerPollice,
                      g.resa.top * double(dpiY) / TwipsPerPollice,
                      (g.resa.right - g.resa.left) * double(dpiX) / TwipsPerPollice,
                      (g.resa.bottom - g.resa.top) * double(dpiY) / TwipsPerPollice);

    // A copy of the document cut down to the range, laid out on the device itself so
    // that text is measured as it will print. The copy keeps the pictures.
    std::unique_ptr<QTextDocument> copia(documento.clone());
    const int ultimo = copia->characterCount() - 1;
    inizio = std::clamp(inizio, 0, ultimo);
    fine = std::clamp(fine, inizio, ultimo);
    QTextCursor taglio(copia.get());
    if (fine < ultimo) {
        taglio.setPosition(fine);
        taglio.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        taglio.removeSelectedText();
    }
    if (inizio > 0) {
        taglio.setPosition(0);
        taglio.setPosition(inizio, QTextCursor::KeepAnchor);
        taglio.removeSelectedText();
    }
    copia->setDocumentMargin(0);
    copia->documentLayout()->setPaintDevice(&dispositivo);
    copia->setPageSize(resa.size());

    QPainter painter;
    if (!painter.begin(&dispositivo))
        return false;
    const int pagine = std::max(1, copia->pageCount());
    for (int pagina = 0; pagina < pagine; ++pagina) {
        if (pagina > 0 && !dispositivo.newPage())
            return false;
        painter.save();
        const QRectF vista(0, pagina * resa.height(), resa.width(), resa.height());
        painter.translate(resa.left(), resa.top() - vista.top());
        painter.setClipRect(vista);
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.clip = vista;
        // The automatic colour prints black, whatever the screen's palette.
        contesto.palette.setColor(QPalette::Text, Qt::black);
        copia->documentLayout()->draw(&painter, contesto);
        painter.restore();
    }
    return painter.end();
}

QString NomeLavoro(const QString& titolo)
{
    return titolo.isEmpty() ? QStringLiteral("Senza titolo") : titolo;
}

QString ChiaveStampante(const QPrinter& stampante)
{
    return stampante.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : stampante.printerName();
}

std::unique_ptr<QPrinter> CreaDCStampante(const QHash<QString, QPageLayout>& scelte, bool* esiste)
{
    std::unique_ptr<QPrinter> stampante;
    if (seamAttivo) {
        stampante = fabbricaSeam() ? fabbricaSeam()() : nullptr;
    } else {
        const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
        if (!predefinita.isNull())
            stampante = std::make_unique<QPrinter>(predefinita, QPrinter::HighResolution);
    }
    if (esiste)
        *esiste = stampante != nullptr;
    if (!stampante || !stampante->isValid())
        return nullptr;
    const auto scelta = scelte.constFind(ChiaveStampante(*stampante));
    if (scelta != scelte.constEnd()) {
        stampante->setPageSize(scelta->pageSize());
        stampante->setPageOrientation(scelta->orientation());
    }
    // The printable area is the page less what the printer cannot reach.
    stampante->setFullPage(false);
    stampante->setPageMargins(stampante->pageLayout().minimumMargins(), stampante->pageLayout().units());
    return stampante;
}

namespace StampanteSeam {

void attiva(std::function<std::unique_ptr<QPrinter>()> fabbrica)
{
    fabbricaSeam() = std::move(fabbrica);
    seamAttivo = true;
}

void disattiva()
{
    fabbricaSeam() = nullptr;
    seamAttivo = false;
}

} // namespace StampanteSeam

} // namespace orvane::editor
