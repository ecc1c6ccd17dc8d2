#pragma once

#include <QHash>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace orvane::editor {

// A rectangle in twips (1/1440 inch), edges as numbers: right and bottom are the
// edges themselves, not the last unit inside.
struct RettangoloTwips
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const RettangoloTwips&, const RettangoloTwips&) = default;
};

// The page geometry of a print job, from the origin of the printable area.
struct GeometriaPagina
{
    RettangoloTwips pagina; // the whole inches of the printable area
    RettangoloTwips resa;   // the page moved in by one inch on every side
};

// From the printable area in device pixels and the pixels per inch. The page keeps
// only whole inches in each direction: the fraction of an inch is dropped.
GeometriaPagina CalcolaGeometriaPagina(int larghezzaPixel, int altezzaPixel, int pixelPerPollice,
                                       int pixelPerPolliceVerticale);

// Lays the characters [inizio, fine) of `documento` out into the render rectangle of
// `dispositivo`, page after page, and draws them with the document's running
// headers and footers; at least one page, empty for no text. Tables and pictures
// too wide for the render rectangle are narrowed to fit it; the pages break as word
// processors break them (Impaginazione.h) and every line is drawn once, on its own
// page. False, with the reason in `errore`, when the device cannot be painted on or
// refuses a page, when its page leaves no room inside the one-inch margins, or when
// a stretch without page breaks is too long to be laid out in one piece.
bool StampaTesto(const QTextDocument& documento, int inizio, int fine, QPagedPaintDevice& dispositivo,
                 QString* errore = nullptr);

// The paper of the system's locale (LC_PAPER), A4 when it names none: what
// printing lays out on when there is no printer to ask.
QPageSize CartaDelSistema();

// With no printer to ask: the system's paper, upright, the whole sheet printable.
QPageLayout PaginaSenzaStampante();

// Writes the characters [inizio, fine) of `documento` to the PDF file at `path`,
// as StampaTesto prints them on `pagina` (headers and footers, one-inch margins,
// nothing clipped), under the document name NomeLavoro(titolo). Needs no widget,
// so a program without windows can export too. The file is written whole or not
// at all; false with the reason in `errore` when it cannot be.
bool EsportaTestoPdf(const QTextDocument& documento, int inizio, int fine, const QPageLayout& pagina,
                     const QString& path, const QString& titolo, QString* errore = nullptr);

// A printer that writes PDF, on the given page; its file is named later.
std::unique_ptr<QPrinter> StampantePdf(const QPageLayout& pagina);

// The document name of a job: the given one, "Senza titolo" when it is empty.
QString NomeLavoro(const QString& titolo);

// The default printer, set up for printing: the page layout chosen earlier for it
// (when `scelte` has one) and the printable area as its margins. None without a
// default printer or when it cannot be used (its driver is gone, or the folder of
// the file a PDF printer writes is missing); `esiste` tells the two apart.
std::unique_ptr<QPrinter> CreaDCStampante(const QHash<QString, QPageLayout>& scelte, bool* esiste = nullptr);

// The key under which a printer's chosen page layout is kept.
QString ChiaveStampante(const QPrinter& stampante);

// Test seam: while active, CreaDCStampante builds its printer with `fabbrica` (a PDF
// printer, say) instead of taking the system's default printer; a fabbrica that
// returns none stands for a system without printers.
namespace StampanteSeam {
void attiva(std::function<std::unique_ptr<QPrinter>()> fabbrica);
void disattiva();

// Switched on for the life of the object, off again however the scope ends.
class Attivo
{
public:
    explicit Attivo(std::function<std::unique_ptr<QPrinter>()> fabbrica) { attiva(std::move(fabbrica)); }
    ~Attivo() { disattiva(); }
    Attivo(const Attivo&) = delete;
    Attivo& operator=(const Attivo&) = delete;
};
} // namespace StampanteSeam

} // namespace orvane::editor
