#pragma once

// Running headers and footers of a document: the text that stands above and below
// the body on every printed page. The editor pane shows the body only; these texts
// are kept with the document so that printing shows them and saving writes them back.

#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <functional>

class QTextDocument;

namespace orvane::rtf {

enum class Fascia : uint8_t
{
    Intestazione, // \header
    PieDiPagina,  // \footer
};

// The pages a running text is for: all of them (\header), left pages (\headerl),
// right pages (\headerr), the first page (\headerf).
enum class PagineFascia : uint8_t
{
    Tutte,
    Sinistre,
    Destre,
    Prima,
};

// When the variants apply: \titlepg gives the first page its own texts, \facingp
// gives left and right pages theirs.
struct OpzioniFasce
{
    bool primaPaginaDistinta = false;
    bool pagineAffiancate = false;
};

// The running text of that kind, or null when the document has none. It is a child
// object of the document, so it lives and dies with it.
QTextDocument* TestoFascia(const QTextDocument* documento, Fascia fascia, PagineFascia pagine);

// A new, empty running text of that kind, in place of the one the document had.
QTextDocument* CreaTestoFascia(QTextDocument* documento, Fascia fascia, PagineFascia pagine);

// Drops every running text and resets the options.
void RimuoviFasce(QTextDocument* documento);

OpzioniFasce OpzioniFasceDelDocumento(const QTextDocument* documento);
void ImpostaOpzioniFasce(QTextDocument* documento, const OpzioniFasce& opzioni);

// The running text printed on page `pagina` (1 for the first), as word processors
// choose it: with \titlepg the first page has its own (none when it has none);
// with \facingp even pages take the left pages' text and odd pages the right
// pages', either falling back on the one for all pages; otherwise the one for all
// pages, or the right or left pages' text when only that was given. Null: nothing.
const QTextDocument* FasciaDellaPagina(const QTextDocument* documento, Fascia fascia, int pagina);

// Sections (\sect): the first is the document's; each later one starts at the
// paragraph or table that carries its number (prop::Sezione) and may have running
// texts of its own. A section without a text of some kind takes that of the section
// before it, as word processors link them.

// How a section's pages are numbered (\pgndec, \pgnucrm, \pgnlcrm, \pgnucltr, \pgnlcltr).
enum FormatoNumero : uint8_t
{
    Decimale,
    RomaniMaiuscoli,
    RomaniMinuscoli,
    LettereMaiuscole,
    LettereMinuscole,
};

// Where a section starts (\sbkpage, \sbknone, \sbkcol, \sbkeven, \sbkodd).
enum InterruzioneSezione : uint8_t
{
    InterruzionePagina,
    InterruzioneContinua,
    InterruzioneColonna,
    InterruzionePari,
    InterruzioneDispari,
};

struct OpzioniSezione
{
    bool primaPaginaDistinta = false; // \titlepg; for the first section, the document's
    bool ricomincia = false;          // \pgnrestart: its pages are numbered anew
    int inizio = 1;                   // \pgnstarts: the number of its first page then
    uint8_t formato = Decimale;
    int distanzaIntestazione = 720; // \headery: twips from the page's top to the header's
    int distanzaPiede = 720;        // \footery: twips from the page's bottom to the footer's
    int larghezzaCarta = 0;         // \pgwsxn: the section's own paper, twips; 0 for none
    int altezzaCarta = 0;           // \pghsxn
    bool orizzontale = false;       // \lndscpsxn
    // The page's borders, top, left, bottom, right: each empty or {QString style word,
    // int width in twips, QColor colour, int spacing in points}, as a paragraph's are
    // kept (Properties.h); and \pgbrdropt (32: measured from the text, not the edge).
    QVariantList bordiPagina;
    int opzioniBordi = 0;
    uint8_t interruzione = 0;     // InterruzioneSezione: where the section starts
    int colonne = 1;              // \colsN
    int spazioColonne = 720;      // \colsx, twips
    bool lineaTraColonne = false; // \linebetcol
    // \marglsxn, \margrsxn, \margtsxn, \margbsxn in twips, -1 for none: kept to be written
    // back; the pages print one inch inside the paper whatever the margins.
    std::array<int, 4> margini{-1, -1, -1, -1};
};

// How many sections the document has: at least one.
int NumeroSezioni(const QTextDocument* documento);
OpzioniSezione OpzioniDellaSezione(const QTextDocument* documento, int sezione);
// The options of every section, the first's first; its \titlepg stays the document's.
void ImpostaOpzioniSezioni(QTextDocument* documento, const QList<OpzioniSezione>& sezioni);

// The running text of that kind of section `sezione` itself (0: the document's).
QTextDocument* TestoFasciaSezione(const QTextDocument* documento, int sezione, Fascia fascia,
                                  PagineFascia pagine);
QTextDocument* CreaTestoFasciaSezione(QTextDocument* documento, int sezione, Fascia fascia,
                                      PagineFascia pagine);

// The running text printed on page `paginaNellaSezione` (1 for its first) of section
// `sezione`, page `pagina` of the document (whose parity \facingp goes by), chosen as
// FasciaDellaPagina chooses it, from the section or the ones before it.
const QTextDocument* FasciaDellaPaginaDellaSezione(const QTextDocument* documento, int sezione, Fascia fascia,
                                                   int paginaNellaSezione, int pagina);

// Every running text of the document, of every section, with its section and kind.
void PerOgniFascia(
    const QTextDocument* documento,
    const std::function<void(int sezione, Fascia, PagineFascia, const QTextDocument*)>& azione);

// A page number as the section's format writes it: 4, IV, iv, D, d.
QString NumeroNelFormato(int numero, uint8_t formato);

// What a page field of a header or footer shows, kept as the value of
// prop::PageField on its characters.
enum CampoPagina : uint8_t
{
    NessunCampo = 0,
    NumeroPagina = 1,        // \chpgn, the PAGE field
    NumeroPagine = 2,        // the NUMPAGES field: the pages of the numbering run it is in
    NumeroPagineSezione = 3, // the SECTIONPAGES field: the pages of its section
};

// A section that numbers its pages from 1 writes the pages of the section as a
// PAGEREF field to a hidden bookmark at its end, followed by the section's number
// (from 1): word processors that have no SECTIONPAGES field still count them, and
// the reader takes such a field back for the pages of its section.
inline constexpr char kSegnalibroFineSezione[] = "_FineSezione";

// Puts the page's number and the page count into the page fields of `testo`, a
// copy made for printing one page. The fields keep their format and stay fields.
void CompilaCampiPagina(QTextDocument* testo, int pagina, int pagine);
void CompilaCampiPagina(QTextDocument* testo, const QString& pagina, const QString& pagine);
void CompilaCampiPagina(QTextDocument* testo, const QString& pagina, const QString& pagine,
                        const QString& pagineSezione);

} // namespace orvane::rtf
