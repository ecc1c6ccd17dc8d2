#include "Printing.h"

#include "RegistroSeam.h"

#include "AdattaLarghezza.h"
#include "FascePagina.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cstdint>

#include <langinfo.h>

namespace orvane::editor {

namespace {

constexpr int TwipsPerPollice = 1440;

std::function<std::unique_ptr<QPrinter>()>& fabbricaSeam()
{
    static std::function<std::unique_ptr<QPrinter>()> fabbrica;
    return fabbrica;
}

bool seamAttivo = false;

// A printer that exists can still be out of use: its driver gone, or, for a printer
// that writes a PDF file, the folder of that file missing.
bool utilizzabile(const QPrinter& stampante)
{
    if (!stampante.isValid())
        return false;
    if (stampante.outputFormat() != QPrinter::PdfFormat || stampante.outputFileName().isEmpty())
        return true;
    return QFileInfo(QFileInfo(stampante.outputFileName()).absolutePath()).isDir();
}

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
    auto inPixel = [dpiX, dpiY](const RettangoloTwips& r) {
        return QRectF(r.left * double(dpiX) / TwipsPerPollice, r.top * double(dpiY) / TwipsPerPollice,
                      (r.right - r.left) * double(dpiX) / TwipsPerPollice,
                      (r.bottom - r.top) * double(dpiY) / TwipsPerPollice);
    };
    const QRectF resa = inPixel(g.resa);
    const FascePagina fasce(documento, dispositivo, inPixel(g.pagina), resa);
    const QRectF corpo = fasce.corpo();
    if (corpo.height() <= 0)
        return false;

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
    // Nothing is clipped at the right edge: what is too wide is made to fit. The
    // document's lengths are pixels at 96 dpi.
    AdattaAllaLarghezza(*copia, (g.resa.right - g.resa.left) / 15.0);
    copia->documentLayout()->setPaintDevice(&dispositivo);
    copia->setPageSize(corpo.size());

    QPainter painter;
    if (!painter.begin(&dispositivo))
        return false;
    const int pagine = std::max(1, copia->pageCount());
    for (int pagina = 0; pagina < pagine; ++pagina) {
        if (pagina > 0 && !dispositivo.newPage())
            return false;
        painter.save();
        const QRectF vista(0, pagina * corpo.height(), corpo.width(), corpo.height());
        painter.translate(corpo.left(), corpo.top() - vista.top());
        // The clip parts the pages; across it leaves the margins free, so that a
        // border on the edge of the text (half of it outside) prints whole.
        const QRectF taglioPagina = vista.adjusted(-corpo.left(), 0, corpo.left(), 0);
        painter.setClipRect(taglioPagina);
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.clip = taglioPagina;
        // The automatic colour prints black, whatever the screen's palette.
        contesto.palette.setColor(QPalette::Text, Qt::black);
        copia->documentLayout()->draw(&painter, contesto);
        painter.restore();
        fasce.disegna(painter, pagina + 1, pagine);
    }
    return painter.end();
}

QPageSize CartaDelSistema()
{
#ifdef _NL_PAPER_WIDTH
    // glibc keeps the paper of the locale (LC_PAPER) in millimetres.
    const auto larghezza = int(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
    const auto altezza = int(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
    if (larghezza > 0 && altezza > 0) {
        const QPageSize::PageSizeId id =
            QPageSize::id(QSizeF(larghezza, altezza), QPageSize::Millimeter, QPageSize::FuzzyMatch);
        if (id != QPageSize::Custom)
            return QPageSize(id);
    }
#endif
    return QPageSize(QPageSize::A4);
}

QPageLayout PaginaSenzaStampante()
{
    return QPageLayout(CartaDelSistema(), QPageLayout::Portrait, QMarginsF());
}

bool EsportaTestoPdf(const QTextDocument& documento, int inizio, int fine, const QPageLayout& pagina,
                     const QString& path, const QString& titolo, QString* errore)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    bool scritto = false;
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(NomeLavoro(titolo));
        pdf.setCreator(QStringLiteral("Orvane"));
        pdf.setResolution(1200);
        pdf.setPageLayout(pagina);
        scritto = StampaTesto(documento, inizio, fine, pdf);
    }
    if (!scritto) {
        file.cancelWriting();
        if (errore)
            *errore = QStringLiteral("la pagina non lascia spazio dentro i margini di un pollice");
        return false;
    }
    if (!file.commit()) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    return true;
}

std::unique_ptr<QPrinter> StampantePdf(const QPageLayout& pagina)
{
    auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    stampante->setOutputFormat(QPrinter::PdfFormat);
    stampante->setFullPage(false);
    stampante->setPageLayout(pagina);
    return stampante;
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
    if (!stampante || !utilizzabile(*stampante))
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
    RegistroSeam::Registra({QStringLiteral("StampanteSeam"),
                            [] { return seamAttivo ? QStringLiteral("left switched on") : QString(); },
                            [] { disattiva(); }});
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
