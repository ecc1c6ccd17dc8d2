#include "Printing.h"

#include "RegistroSeam.h"

#include "AdattaLarghezza.h"
#include "BordiParagrafo.h"
#include "Fasce.h"
#include "FascePagina.h"
#include "Impaginazione.h"
#include "Properties.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cstdint>
#include <limits>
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

// Kept apart from the factory because an active seam with an empty factory has a meaning of its
// own: no printer.
bool seamAttivo = false;

// A printer that exists can still be out of use: its driver gone, or, for a printer
// that writes a PDF file, the folder of that file missing.
bool utilizzabile(const QPrinter& stampante)
{
    if (!stampante.isValid())
        return false;
    // A PDF printer without a file name yet counts as usable, since there is no folder to check.
    if (stampante.outputFormat() != QPrinter::PdfFormat || stampante.outputFileName().isEmpty())
        return true;
    return QFileInfo(QFileInfo(stampante.outputFileName()).absolutePath()).isDir();
}

} // namespace

GeometriaPagina CalcolaGeometriaPagina(int larghezzaPixel, int altezzaPixel, int pixelPerPollice,
                                       int pixelPerPolliceVerticale)
{
    GeometriaPagina g;
    // Guards the divisions below. The rectangles returned are all zero, which StampaTesto then
    // refuses as a page without room.
    if (pixelPerPollice <= 0 || pixelPerPolliceVerticale <= 0)
        return g;
    // Dividing before multiplying is what drops the fraction: 4960 pixels at 600 per inch are 8
    // whole inches, so the page is 11520 twips wide and the render rectangle runs from 1440 to
    // 10080.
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
    QRectF area; // what the device prints on, in its pixels
    QRectF corpo;
    std::unique_ptr<FascePagina> fasce;
};

std::unique_ptr<Impianto> impianto(const QTextDocument& documento, QPagedPaintDevice& dispositivo)
{
    const int dpiX = dispositivo.logicalDpiX();
    const int dpiY = dispositivo.logicalDpiY();
    auto i = std::make_unique<Impianto>();
    i->carta = dispositivo.pageLayout();
    i->area = QRectF(0, 0, dispositivo.width(), dispositivo.height());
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

// How a stretch prints across the body: in the columns of its section (\colsN,
// \colsx, \linebetcol) when it holds that section alone and they are each at least
// half an inch wide, else in one. Widths in the device's pixels but for `larghezzaTwips`.
struct Colonne
{
    int numero = 1;
    qreal larghezza = 0;
    qreal spazio = 0;
    bool linea = false;
    int larghezzaTwips = 0;
    int pagineTesto = 0; // the pages of the layout, one a column
    qreal alto = 0;      // the height of a column
    qreal sotto = 0;     // how far below the top of the body the columns start
};

// A stretch that goes on on the page of the one before starts below its text; with
// less than this left there (in inches), it starts the next page.
constexpr qreal kSpazioMinimo = 0.5;

Colonne colonneDelPezzo(const rtf::OpzioniSezione& o, const QTextDocument& testo, int larghezzaTwips,
                        qreal larghezza)
{
    Colonne c;
    c.larghezza = larghezza;
    c.larghezzaTwips = larghezzaTwips;
    if (o.colonne < 2 || larghezzaTwips <= 0)
        return c;
    // A section that starts inside the stretch (after \sbknone) has columns of its own.
    bool primo = true;
    for (QTextFrame::iterator it = testo.rootFrame()->begin(); !it.atEnd(); ++it, primo = false) {
        const QTextFormat f = it.currentFrame() ? QTextFormat(it.currentFrame()->frameFormat())
                                                : it.currentBlock().blockFormat();
        if (!primo && f.intProperty(rtf::prop::Sezione) > 0)
            return c;
    }
    const int spazio = std::min(o.spazioColonne, larghezzaTwips / 2);
    const int colonna = (larghezzaTwips - (o.colonne - 1) * spazio) / o.colonne;
    if (colonna < TwipsPerPollice / 2)
        return c;
    c.numero = o.colonne;
    c.larghezzaTwips = colonna;
    c.larghezza = larghezza * colonna / larghezzaTwips;
    c.spazio = larghezza * spazio / larghezzaTwips;
    c.linea = o.lineaTraColonne;
    return c;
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
    std::vector<Colonne> colonne(pezzi.size());
    // A stretch laid out may give rise to two more after it (what its columns on a page
    // shared with the text before leave over, and its last page to balance), which go in
    // without moving those before: the references to the stretch in hand stay good.
    pezzi.reserve(3 * pezzi.size());
    colonne.reserve(3 * colonne.size());
    for (size_t i = 0; i < pezzi.size(); ++i) {
        Pezzo& pezzo = pezzi[i];
        // Below the text of the page the stretch before ends on, in the body of that page.
        qreal sotto = 0;
        if (pezzo.continua && i > 0) {
            const Pezzo& prima = pezzi[i - 1];
            const Colonne& cp = colonne[i - 1];
            const int ultima = (std::max(cp.pagineTesto - 1, 0) / cp.numero) * cp.numero;
            sotto = FondoDelTesto(*prima.testo, ultima) * prima.scala + (prima.pagine == 0 ? cp.sotto : 0);
            const qreal resta = impianti[size_t(impiantoDelPezzo.back())]->corpo.height() - sotto;
            if (resta < kSpazioMinimo * dpiY)
                pezzo.continua = false;
        }
        if (!pezzo.continua)
            sotto = 0;
        impiantoDelPezzo.push_back(pezzo.continua ? impiantoDelPezzo.back() : impiantoPer(pezzo.sezione));
        const GeometriaPagina& g = impianti[size_t(impiantoDelPezzo.back())]->g;
        const QRectF corpo = impianti[size_t(impiantoDelPezzo.back())]->corpo;
        Colonne& c = colonne[i];
        c = colonneDelPezzo(rtf::OpzioniDellaSezione(&documento, pezzo.sezione), *pezzo.testo,
                            g.resa.right - g.resa.left, corpo.width());
        c.sotto = sotto;
        c.alto = corpo.height() - sotto;
        const QSizeF area(c.larghezza, c.alto);
        // On the page it shares, the stretch fills the columns below the text before it;
        // what does not fit there goes on from the next page as a stretch of its own.
        const int pagineQui = pezzo.continua ? c.numero : std::numeric_limits<int>::max();
        // Nothing is clipped at the right edge: what is too wide is made to fit. The
        // document's lengths are pixels at 96 dpi.
        AdattaAllaLarghezza(*pezzo.testo, c.larghezzaTwips / 15.0);
        // Columns that end where another section goes on on the same page are balanced,
        // as word processors do: the text as it was, to lay out again at lower heights.
        std::unique_ptr<QTextDocument> daBilanciare;
        if (c.numero > 1 && i + 1 < pezzi.size() && pezzi[i + 1].continua)
            daBilanciare = CopiaDelPezzo(*pezzo.testo);
        pezzo.pagine = ImpaginaPezzo(*pezzo.testo, dispositivo, area, pagineQui);
        for (int dpi = dpiY > kDpiRidotti ? kDpiRidotti : dpiY / 2; pezzo.pagine == 0 && dpi >= kDpiMinimi;
             dpi /= 2) {
            // A PDF writer that is never painted on only measures.
            auto misura = std::make_unique<QPdfWriter>(QString());
            misura->setResolution(dpi);
            pezzo.scala = double(dpiY) / dpi;
            pezzo.pagine = ImpaginaPezzo(*pezzo.testo, *misura, area / pezzo.scala, pagineQui);
            pezzo.misura = std::move(misura);
        }
        if (pezzo.pagine == 0)
            return fallisce(
                QStringLiteral("il documento è troppo lungo per essere impaginato senza interruzioni "
                               "di pagina: stamparlo una parte alla volta, selezionandola"));
        if (!pezzo.continua && daBilanciare && !pezzo.misura && pezzo.pagine > c.numero) {
            // Over several pages only the last is balanced: the text before it is laid
            // out again up to there, and the rest becomes a stretch of its own.
            const int primaDellUltima = (pezzo.pagine - 1) / c.numero * c.numero;
            std::unique_ptr<QTextDocument> testa = CopiaDelPezzo(*daBilanciare);
            if (ImpaginaPezzo(*testa, dispositivo, area, primaDellUltima) > 0) {
                if (std::unique_ptr<QTextDocument> resto = StaccaDallaPagina(*testa, primaDellUltima)) {
                    pezzo.testo = std::move(testa);
                    pezzo.pagine = std::max(1, pezzo.testo->pageCount());
                    Pezzo ultima;
                    ultima.testo = std::move(resto);
                    ultima.sezione = pezzo.sezione;
                    pezzi.insert(pezzi.begin() + std::ptrdiff_t(i) + 1, std::move(ultima));
                    colonne.insert(colonne.begin() + std::ptrdiff_t(i) + 1, Colonne{});
                }
            }
            daBilanciare.reset();
        }
        if (daBilanciare && !pezzo.misura && pezzo.pagine <= c.numero) {
            // The lowest height at which the text still fits the columns, to a pixel or so.
            // Never below the tallest line, which would stand across two columns.
            qreal basso = 0, alto = c.alto;
            for (QTextBlock b = pezzo.testo->begin(); b.isValid(); b = b.next()) {
                for (int k = 0; b.layout() && k < b.layout()->lineCount(); ++k)
                    basso = std::max(basso, b.layout()->lineAt(k).height() + 1);
            }
            std::unique_ptr<QTextDocument> bilanciato;
            for (int n = 0; n < 10 && alto - basso > 1; ++n) {
                const qreal h = (basso + alto) / 2;
                std::unique_ptr<QTextDocument> prova = CopiaDelPezzo(*daBilanciare);
                const int pagine = ImpaginaPezzo(*prova, dispositivo, QSizeF(c.larghezza, h), c.numero);
                if (pagine > 0 && pagine <= c.numero) {
                    alto = h;
                    bilanciato = std::move(prova);
                } else {
                    basso = h;
                }
            }
            if (bilanciato) {
                pezzo.testo = std::move(bilanciato);
                pezzo.pagine = std::max(1, pezzo.testo->pageCount());
                c.alto = alto;
            }
        }
        if (pezzo.continua) {
            if (std::unique_ptr<QTextDocument> resto = StaccaDallaPagina(*pezzo.testo, c.numero)) {
                pezzo.pagine = std::max(1, pezzo.testo->pageCount());
                Pezzo seguito;
                seguito.testo = std::move(resto);
                seguito.sezione = pezzo.sezione;
                pezzi.insert(pezzi.begin() + std::ptrdiff_t(i) + 1, std::move(seguito));
                colonne.insert(colonne.begin() + std::ptrdiff_t(i) + 1, Colonne{});
            }
        }
        Pezzo& fatto = pezzi[i];
        Colonne& cf = colonne[i];
        fatto.riquadri = RiquadriParagrafo(*fatto.testo);
        // Each page of the layout is a column; the pages printed hold them side by side.
        // A stretch that goes on on a page starts none.
        cf.pagineTesto = fatto.pagine;
        fatto.pagine = fatto.continua ? 0 : (fatto.pagine + cf.numero - 1) / cf.numero;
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
    // A section that starts on an odd or even page (\sbkodd, \sbkeven) has a blank page
    // before it when the page after the last is not of that kind; the blank page is the
    // last of the section before, as word processors count it.
    std::vector<int> bianche(pezzi.size(), 0);
    int fisiche = 0;
    for (size_t i = 0; i < pezzi.size(); ++i) {
        if (i > 0 && pezzi[i].iniziaSezione) {
            const uint8_t interruzione = rtf::OpzioniDellaSezione(&documento, pezzi[i].sezione).interruzione;
            const bool dispari = (fisiche + 1) % 2 == 1;
            bianche[i] = (interruzione == rtf::InterruzioneDispari && !dispari) ||
                         (interruzione == rtf::InterruzionePari && dispari);
        }
        fisiche += bianche[i] + pezzi[i].pagine;
    }
    int nellaSezione = 0;
    QHash<int, int> pagineDellaSezione;
    for (size_t i = 0; i < pezzi.size(); ++i) {
        if (bianche[i]) {
            pagineDellaSezione[pezzi[i - 1].sezione] += 1;
            corse.back().pagine += 1;
            nellaSezione += 1;
        }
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
        const rtf::OpzioniSezione opzioni = rtf::OpzioniDellaSezione(&documento, pezzo.sezione);
        const uint8_t formato = opzioni.formato;
        // The section's page borders, around the printable area or the body (\pgbrdropt 32).
        std::vector<Riquadro> bordiPagina;
        if (!opzioni.bordiPagina.isEmpty())
            bordiPagina.push_back(RiquadroDellaPagina(opzioni.bordiPagina, opzioni.opzioniBordi & 32,
                                                      impiantoPezzo.area, corpo, dpiY / 1440.0));
        const qreal scala = pezzo.scala;
        const Colonne& c = colonne[i];
        const QSizeF pagina = QSizeF(c.larghezza, c.alto) / scala;
        // Beside a column the clip leaves half the space to the next; beside the body, the margin.
        const qreal margine = corpo.left() / scala;
        const qreal traColonne = c.spazio / 2 / scala;
        auto disegnaColonne = [&](int p) {
            for (int k = 0; k < c.numero && p * c.numero + k < c.pagineTesto; ++k) {
                painter.save();
                painter.translate(corpo.topLeft() + QPointF(k * (c.larghezza + c.spazio), c.sotto));
                painter.scale(scala, scala);
                const QRectF vista(QPointF(0, (p * c.numero + k) * pagina.height()), pagina);
                painter.translate(0, -vista.top());
                // The clip parts the pages; across it leaves the margins free, so that a
                // border on the edge of the text (half of it outside) prints whole. The
                // lines drawn are those inside the page: a line that starts the next page
                // touches this one's bottom edge and is left to it, so each is drawn once.
                const QRectF taglioPagina = vista.adjusted(k == 0 ? -margine : -traColonne, 0,
                                                           k + 1 == c.numero ? margine : traColonne, 0);
                painter.setClipRect(taglioPagina);
                QAbstractTextDocumentLayout::PaintContext contesto;
                contesto.clip = taglioPagina.adjusted(0, kBordoRighe, 0, -kBordoRighe);
                // The automatic colour prints black, whatever the screen's palette.
                contesto.palette.setColor(QPalette::Text, Qt::black);
                DisegnaRiquadri(pezzo.riquadri, painter, vista);
                pezzo.testo->documentLayout()->draw(&painter, contesto);
                painter.restore();
                // The line between columns (\linebetcol) stands beside a column with text.
                if (c.linea && k > 0) {
                    painter.save();
                    painter.setPen(QPen(Qt::black, std::max(1.0, dpiY / 144.0)));
                    const qreal x = corpo.left() + k * (c.larghezza + c.spazio) - c.spazio / 2;
                    painter.drawLine(QPointF(x, corpo.top() + c.sotto),
                                     QPointF(x, corpo.top() + c.sotto + c.alto));
                    painter.restore();
                }
            }
        };
        if (pezzo.continua) {
            disegnaColonne(0);
            continue;
        }
        if (bianche[i]) {
            if (!dispositivo.newPage())
                return fallisce(
                    QStringLiteral("la pagina %1 non è stata accettata dalla stampante").arg(numero + 1));
            ++numero;
        }
        for (int p = 0; p < pezzo.pagine; ++p, ++numero) {
            if (numero > 0 && !(dispositivo.pageLayout() == impiantoPezzo.carta))
                dispositivo.setPageLayout(impiantoPezzo.carta);
            if (numero > 0 && !dispositivo.newPage())
                return fallisce(
                    QStringLiteral("la pagina %1 non è stata accettata dalla stampante").arg(numero + 1));
            disegnaColonne(p);
            FascePagina::Pagina qui;
            qui.sezione = pezzo.sezione;
            qui.nellaSezione = primaNellaSezione[i] + p + 1;
            qui.nelDocumento = numero + 1;
            qui.numero = rtf::NumeroNelFormato(corsa.inizio + primaNellaCorsa[i] + p, formato);
            qui.totale = rtf::NumeroNelFormato(corsa.inizio + corsa.pagine - 1, formato);
            qui.totaleSezione = rtf::NumeroNelFormato(pagineDellaSezione.value(pezzo.sezione), formato);
            impiantoPezzo.fasce->disegna(painter, qui);
            DisegnaRiquadri(bordiPagina, painter, impiantoPezzo.area);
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
    // For these items nl_langinfo returns the number itself in place of a pointer to text, so the
    // value is converted and not read through.
    const auto altezza = int(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
    if (larghezza > 0 && altezza > 0) {
        // The locale gives whole millimetres, so an exact match would miss papers such as Letter:
        // 216 x 279 against 215.9 x 279.4.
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
    // Reported before the usability test, so that a null result with `esiste` true means a printer
    // that exists but cannot be used.
    if (esiste)
        *esiste = stampante != nullptr;
    if (!stampante || !utilizzabile(*stampante))
        return nullptr;
    const auto scelta = scelte.constFind(ChiaveStampante(*stampante));
    // Only paper and orientation are taken from the stored layout; the margins come from the
    // printer below.
    if (scelta != scelte.constEnd()) {
        stampante->setPageSize(scelta->pageSize());
        stampante->setPageOrientation(scelta->orientation());
    }
    // The printable area is the page less what the printer cannot reach.
    stampante->setFullPage(false);
    // Read after the paper and orientation are set, because the minimum margins belong to the
    // resulting layout.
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
    // Also releases whatever the factory had captured.
    fabbricaSeam() = nullptr;
    seamAttivo = false;
}

} // namespace StampanteSeam

} // namespace orvane::editor
