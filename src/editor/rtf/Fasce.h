#pragma once

// Running headers and footers of a document: the text that stands above and below
// the body on every printed page. The editor pane shows the body only; these texts
// are kept with the document so that printing shows them and saving writes them back.

#include <cstdint>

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

// What a page field of a header or footer shows, kept as the value of
// prop::PageField on its characters.
enum CampoPagina : uint8_t
{
    NessunCampo = 0,
    NumeroPagina = 1, // \chpgn, the PAGE field
    NumeroPagine = 2, // the NUMPAGES field
};

// Puts the page's number and the page count into the page fields of `testo`, a
// copy made for printing one page. The fields keep their format and stay fields.
void CompilaCampiPagina(QTextDocument* testo, int pagina, int pagine);

} // namespace orvane::rtf
