#include "Printing.h"

#include "RegistroSeam.h"

#include "AdattaLarghezza.h"
#include "BordiParagrafo.h"
#include "Fasce.h"
#include "FascePagina.h"
#include "Impaginazione.h"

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
#include <optional>

#include <langinfo.h>

namespace orvane::editor {

namespace {

constexpr int TwipsPerPollice = 1440;

// The resolution a stretch too long for the device's is measured at first, halved
// down to the lowest one worth printing.
constexpr int kDpiRidotti = 600;
constexpr int kDpiMinimi = 72;

// How far inside a page's top and bottom edges a line must reach to be drawn on it.
constexpr qreal kBordoRighe = 0.5;

QString testoSenzaSpazio()
{
    return QStringLiteral("la pagina non lascia spazio dentro i margini di un pollice");
}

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

namespace {

// The page of a print job as the device has it: its rectangles, the body's, and the
// running texts drawn on it.
struct Impianto
{
    QPageLayout carta;
    GeometriaPagina g;
    QRectF corpo;
    std::unique_ptr<FascePagina> fasce;
};

std::unique_ptr<Impianto> impianto(const QTextDocument& documento, QPagedPaintDevice& dispositivo)
{
    const int dpiX = dispositivo.logicalDpiX();
    const int dpiY = dispositivo.logicalDpiY();
    auto i = std::make_unique<Impianto>();
    i->carta = dispositivo.pageLayout();
    i->g = CalcolaGeometriaPagina(dispositivo.width(), dispositivo.height(), dpiX, dpiY);
    if (i->g.resa.right <= i->g.resa.left || i->g.resa.bottom <= i->g.resa.top)
        return nullptr;
    auto inPixel = [dpiX, dpiY](const RettangoloTwips& r) {
        return QRectF(r.left * double(dpiX) / TwipsPerPollice, r.top * double(dpiY) / TwipsPerPollice,
                      (r.right - r.left) * double(dpiX) / TwipsPerPollice,
                      (r.bottom - r.top) * double(dpiY) / TwipsPerPollice);
    };
    i->fasce =
        std::make_unique<FascePagina>(documento, dispositivo, inPixel(i->g.pagina), inPixel(i->g.resa));
    i->corpo = i->fasce->corpo();
    if (i->corpo.height() <= 0)
        return nullptr;
    return i;
}

// The paper a section asks for (\pgwsxn, \pghsxn, \lndscpsxn), on a device that can
// change its paper from page to page: a PDF file. Its margins stay the device's.
std::optional<QPageLayout> cartaDellaSezione(const rtf::OpzioniSezione& o, QPagedPaintDevice& dispositivo)
{
    if (o.larghezzaCarta <= 0 || o.altezzaCarta <= 0 || !dynamic_cast<QPdfWriter*>(&dispositivo))
        return std::nullopt;
    const QSizeF punti(std::min(o.larghezzaCarta, o.altezzaCarta) / 20.0,
                       std::max(o.larghezzaCarta, o.altezzaCarta) / 20.0);
    const bool orizzontale = o.orizzontale || o.larghezzaCarta > o.altezzaCarta;
    QPageLayout carta = dispositivo.pageLayout();
    carta.setPageSize(QPageSize(punti, QPageSize::Point), carta.margins());
    carta.setOrientation(orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait);
    return carta;
}

} // namespace

bool StampaTesto(const QTextDocument& documento, int inizio, int fine, QPagedPaintDevice& dispositivo,
                 QString* errore)
{
    auto fallisce = [errore](const QString& motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    const int dpiY = dispositivo.logicalDpiY();
    // The device's own page, and the paper of each section that has its own.
    std::vector<std::unique_ptr<Impianto>> impianti;
    impianti.push_back(impianto(documento, dispositivo));
    if (!impianti.front())
        return fallisce(testoSenzaSpazio());
    const QPageLayout cartaDelDispositivo = dispositivo.pageLayout();
    QHash<int, int> impiantoDellaSezione;
    auto impiantoPer = [&](int sezione) -> int {
        const auto noto = impiantoDellaSezione.constFind(sezione);
        if (noto != impiantoDellaSezione.constEnd())
            return *noto;
        int indice = 0;
        if (const std::optional<QPageLayout> carta =
                cartaDellaSezione(rtf::OpzioniDellaSezione(&documento, sezione), dispositivo)) {
            dispositivo.setPageLayout(*carta);
            if (std::unique_ptr<Impianto> proprio = impianto(documento, dispositivo)) {
                impianti.push_back(std::move(proprio));
                indice = int(impianti.size()) - 1;
            }
            dispositivo.setPageLayout(cartaDelDispositivo);
        }
        impiantoDellaSezione.insert(sezione, indice);
        return indice;
    };

    // The range in stretches that each start a page, laid out on the device itself
    // so that text is measured as it will print; a stretch too long for the layout's
    // numbers at the device's resolution is measured at a lower one.
    const int ultimo = documento.characterCount() - 1;
    inizio = std::clamp(inizio, 0, ultimo);
    fine = std::clamp(fine, inizio, ultimo);
    std::vector<Pezzo> pezzi = PezziDaStampare(documento, inizio, fine);
    std::vector<int> impiantoDelPezzo;
    for (Pezzo& pezzo : pezzi) {
        impiantoDelPezzo.push_back(impiantoPer(pezzo.sezione));
        const GeometriaPagina& g = impianti[size_t(impiantoDelPezzo.back())]->g;
        const QRectF corpo = impianti[size_t(impiantoDelPezzo.back())]->corpo;
        // Nothing is clipped at the right edge: what is too wide is made to fit. The
        // document's lengths are pixels at 96 dpi.
        AdattaAllaLarghezza(*pezzo.testo, (g.resa.right - g.resa.left) / 15.0);
        pezzo.pagine = ImpaginaPezzo(*pezzo.testo, dispositivo, corpo.size());
        for (int dpi = dpiY > kDpiRidotti ? kDpiRidotti : dpiY / 2; pezzo.pagine == 0 && dpi >= kDpiMinimi;
             dpi /= 2) {
            // A PDF writer that is never painted on only measures.
            auto misura = std::make_unique<QPdfWriter>(QString());
            misura->setResolution(dpi);
            pezzo.scala = double(dpiY) / dpi;
            pezzo.pagine = ImpaginaPezzo(*pezzo.testo, *misura, corpo.size() / pezzo.scala);
            pezzo.misura = std::move(misura);
        }
        if (pezzo.pagine == 0)
            return fallisce(
                QStringLiteral("il documento è troppo lungo per essere impaginato senza interruzioni "
                               "di pagina: stamparlo una parte alla volta, selezionandola"));
        pezzo.riquadri = RiquadriParagrafo(*pezzo.testo);
    }

    // The numbering runs from the first page, and anew from each section that restarts
    // it (\pgnrestart); a page count shows the pages of its run, so that each report of
    // a collection printed as its own section counts its own.
    struct Corsa
    {
        int inizio = 1;
        int pagine = 0;
    };
    std::vector<Corsa> corse;
    std::vector<int> corsaDelPezzo(pezzi.size()), primaNellaCorsa(pezzi.size()),
        primaNellaSezione(pezzi.size());
    int nellaSezione = 0;
    QHash<int, int> pagineDellaSezione;
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pagineDellaSezione[pezzi[i].sezione] += pezzi[i].pagine;
        const rtf::OpzioniSezione opzioni = rtf::OpzioniDellaSezione(&documento, pezzi[i].sezione);
        if (corse.empty())
            corse.push_back({pezzi[i].sezione == 0 || opzioni.ricomincia ? opzioni.inizio : 1, 0});
        else if (pezzi[i].iniziaSezione && opzioni.ricomincia)
            corse.push_back({opzioni.inizio, 0});
        if (pezzi[i].iniziaSezione)
            nellaSezione = 0;
        corsaDelPezzo[i] = int(corse.size()) - 1;
        primaNellaCorsa[i] = corse.back().pagine;
        primaNellaSezione[i] = nellaSezione;
        corse.back().pagine += pezzi[i].pagine;
        nellaSezione += pezzi[i].pagine;
    }

    // A PDF writer takes a new paper for the page after the change.
    if (!pezzi.empty() && !(dispositivo.pageLayout() == impianti[size_t(impiantoDelPezzo.front())]->carta))
        dispositivo.setPageLayout(impianti[size_t(impiantoDelPezzo.front())]->carta);
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return fallisce(QStringLiteral("la stampa non è stata avviata"));
    int numero = 0;
    for (size_t i = 0; i < pezzi.size(); ++i) {
        const Pezzo& pezzo = pezzi[i];
        const Impianto& impiantoPezzo = *impianti[size_t(impiantoDelPezzo[i])];
        const QRectF corpo = impiantoPezzo.corpo;
        const Corsa& corsa = corse[size_t(corsaDelPezzo[i])];
        const uint8_t formato = rtf::OpzioniDellaSezione(&documento, pezzo.sezione).formato;
        const qreal scala = pezzo.scala;
        const QSizeF pagina = corpo.size() / scala;
        const qreal margine = corpo.left() / scala;
        for (int p = 0; p < pezzo.pagine; ++p, ++numero) {
            if (numero > 0 && !(dispositivo.pageLayout() == impiantoPezzo.carta))
                dispositivo.setPageLayout(impiantoPezzo.carta);
            if (numero > 0 && !dispositivo.newPage())
                return fallisce(
                    QStringLiteral("la pagina %1 non è stata accettata dalla stampante").arg(numero + 1));
            painter.save();
            painter.translate(corpo.topLeft());
            painter.scale(scala, scala);
            const QRectF vista(QPointF(0, p * pagina.height()), pagina);
            painter.translate(0, -vista.top());
            // The clip parts the pages; across it leaves the margins free, so that a
            // border on the edge of the text (half of it outside) prints whole. The
            // lines drawn are those inside the page: a line that starts the next page
            // touches this one's bottom edge and is left to it, so each is drawn once.
            const QRectF taglioPagina = vista.adjusted(-margine, 0, margine, 0);
            painter.setClipRect(taglioPagina);
            QAbstractTextDocumentLayout::PaintContext contesto;
            contesto.clip = taglioPagina.adjusted(0, kBordoRighe, 0, -kBordoRighe);
            // The automatic colour prints black, whatever the screen's palette.
            contesto.palette.setColor(QPalette::Text, Qt::black);
            DisegnaRiquadri(pezzo.riquadri, painter, vista);
            pezzo.testo->documentLayout()->draw(&painter, contesto);
            painter.restore();
            FascePagina::Pagina qui;
            qui.sezione = pezzo.sezione;
            qui.nellaSezione = primaNellaSezione[i] + p + 1;
            qui.nelDocumento = numero + 1;
            qui.numero = rtf::NumeroNelFormato(corsa.inizio + primaNellaCorsa[i] + p, formato);
            qui.totale = rtf::NumeroNelFormato(corsa.inizio + corsa.pagine - 1, formato);
            qui.totaleSezione = rtf::NumeroNelFormato(pagineDellaSezione.value(pezzo.sezione), formato);
            impiantoPezzo.fasce->disegna(painter, qui);
        }
    }
    if (!painter.end())
        return fallisce(QStringLiteral("la stampa non è stata completata"));
    return true;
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
        scritto = StampaTesto(documento, inizio, fine, pdf, errore);
    }
    if (!scritto) {
        file.cancelWriting();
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
