// The running headers and footers go out after the page words, each as its
// destination; page fields go out as fields, with the value they show.
#include "Fasce.h"
#include "Properties.h"
#include "WriterImpl.h"

#include <QTextBlock>
#include <QTextDocument>

namespace orvane::rtf {

namespace {

// Turns a section's page properties and its running headers and footers into RTF. headersFooters
// does this for section 0 and sectionStart for a section that follows; both write the numbering
// words first and then let runningTexts send out the texts through the shared m_out. runningTexts
// also sets m_sezione, which pageField and endOfSection read to name the bookmark at the section's
// end. sectionBookmarks has to run before them, as its flags decide how pageField writes a
// section's page count.
const char* destinationWord(Fascia fascia, PagineFascia pagine)
{
    // Indexed by the enum values themselves: the rows must keep the order of Fascia and the
    // columns that of PagineFascia.
    static const char* const words[2][4] = {
        {"header", "headerl", "headerr", "headerf"},
        {"footer", "footerl", "footerr", "footerf"},
    };
    return words[int(fascia)][int(pagine)];
}

} // namespace

// Writes only what differs from the RTF defaults, so it relies on the section starting from those
// defaults.
void WriterImpl::numberingWords(const OpzioniSezione& sezione)
{
    static const char* const formats[] = {"pgndec", "pgnucrm", "pgnlcrm", "pgnucltr", "pgnlcltr"};
    if (sezione.ricomincia)
        m_out.word("pgnrestart");
    if (sezione.inizio != 1)
        m_out.word("pgnstarts", sezione.inizio);
    // The value indexes formats directly, so the table must follow the enum's order; the upper
    // bound stops a larger value from reading past its end.
    if (sezione.formato != Decimale && sezione.formato <= LettereMinuscole)
        m_out.word(formats[sezione.formato]);
    if (sezione.distanzaIntestazione != 720)
        m_out.word("headery", sezione.distanzaIntestazione);
    if (sezione.distanzaPiede != 720)
        m_out.word("footery", sezione.distanzaPiede);
    if (sezione.larghezzaCarta > 0 && sezione.altezzaCarta > 0) {
        m_out.word("pgwsxn", sezione.larghezzaCarta);
        m_out.word("pghsxn", sezione.altezzaCarta);
    }
    if (sezione.orizzontale)
        m_out.word("lndscpsxn");
    static const char* const pageBorders[] = {"pgbrdrt", "pgbrdrl", "pgbrdrb", "pgbrdrr"};
    // The sides come in the order top, left, bottom, right; a shorter list simply writes fewer
    // borders.
    for (int side = 0; side < 4 && side < sezione.bordiPagina.size(); ++side)
        borderSide(pageBorders[side], sezione.bordiPagina.at(side).toList(), m_out);
    if (!sezione.bordiPagina.isEmpty() && sezione.opzioniBordi != 0)
        m_out.word("pgbrdropt", sezione.opzioniBordi);
    if (sezione.colonne > 1) {
        m_out.word("cols", sezione.colonne);
        if (sezione.spazioColonne != 720)
            m_out.word("colsx", sezione.spazioColonne);
        if (sezione.lineaTraColonne)
            m_out.word("linebetcol");
    }
    static const char* const margins[] = {"marglsxn", "margrsxn", "margtsxn", "margbsxn"};
    for (size_t k = 0; k < 4; ++k) {
        // A negative margin counts as not set, while 0 is a real margin and goes out.
        if (sezione.margini[k] >= 0)
            m_out.word(margins[k], sezione.margini[k]);
    }
}

void WriterImpl::sectionBookmarks()
{
    const int sezioni = NumeroSezioni(m_body);
    m_segnalibroFine.assign(size_t(sezioni), false);
    for (int s = 0; s < sezioni; ++s) {
        const OpzioniSezione opzioni = OpzioniDellaSezione(m_body, s);
        // The page number at the section's end equals its page count only if its numbering starts
        // at 1. Seven pages from 1 end on page 7, but three pages continuing from 5 also end on 7,
        // which is not their count.
        if (!((s == 0 || opzioni.ricomincia) && opzioni.inizio == 1))
            continue;
        bool conta = false;
        for (Fascia fascia : {Fascia::Intestazione, Fascia::PieDiPagina}) {
            for (PagineFascia pagine :
                 {PagineFascia::Tutte, PagineFascia::Sinistre, PagineFascia::Destre, PagineFascia::Prima}) {
                const QTextDocument* text = TestoFasciaSezione(m_body, s, fascia, pagine);
                // A missing text yields an invalid block, so the loop ends at once; it also stops
                // at the first field found.
                for (QTextBlock b = text ? text->begin() : QTextBlock(); b.isValid() && !conta;
                     b = b.next()) {
                    for (auto it = b.begin(); !it.atEnd() && !conta; ++it)
                        conta =
                            it.fragment().charFormat().intProperty(prop::PageField) == NumeroPagineSezione;
                }
            }
        }
        m_segnalibroFine[size_t(s)] = conta;
    }
}

void WriterImpl::endOfSection(RtfOutput& out) const
{
    // The name must match the one pageField builds: section 0 gets the suffix 1.
    const QByteArray nome = QByteArray(kSegnalibroFineSezione) + QByteArray::number(m_sezione + 1);
    out.raw(QByteArrayView(QByteArray("{\\*\\bkmkstart ") + nome + "}{\\*\\bkmkend " + nome + "}"));
}

// Points m_doc at each running text in turn so that frameContents writes it like the body; m_body
// stays on the document itself. m_sezione keeps the new section afterwards, for the body that
// follows.
void WriterImpl::runningTexts(int sezione)
{
    const QTextDocument* body = m_doc;
    m_sezione = sezione;
    for (Fascia fascia : {Fascia::Intestazione, Fascia::PieDiPagina}) {
        for (PagineFascia pagine :
             {PagineFascia::Tutte, PagineFascia::Sinistre, PagineFascia::Destre, PagineFascia::Prima}) {
            const QTextDocument* text = TestoFasciaSezione(body, sezione, fascia, pagine);
            if (!text)
                continue;
            // The caches are by format index, and every document numbers its
            // formats anew.
            m_doc = text;
            m_runInfo.clear();
            m_blockWords.clear();
            m_cellWords.clear();
            m_out.open();
            m_out.word(destinationWord(fascia, pagine));
            m_out.newline();
            frameContents(text->rootFrame()->begin(), 0, m_textWidth);
            m_out.close();
            m_out.newline();
        }
    }
    // The caches now hold formats of the last running text, whose indexes would match the wrong
    // formats of the body.
    m_doc = body;
    m_runInfo.clear();
    m_blockWords.clear();
    m_cellWords.clear();
}

QByteArray WriterImpl::headersFooters()
{
    // Drops whatever m_out held, so earlier output must have been taken out before the call.
    m_out = RtfOutput();
    const OpzioniFasce options = OpzioniFasceDelDocumento(m_doc);
    if (options.pagineAffiancate)
        m_out.word("facingp");
    if (options.primaPaginaDistinta)
        m_out.word("titlepg");
    numberingWords(OpzioniDellaSezione(m_doc, 0));
    runningTexts(0);
    return m_out.take();
}

void WriterImpl::sectionStart(int sezione, bool nuovaPagina)
{
    // A section mark after the paragraph mark of the last paragraph, then the new
    // section's own words and running texts.
    RtfOutput body = std::move(m_out);
    // The body is set aside because runningTexts writes to m_out; the section's words are gathered
    // here and appended to it at the end.
    m_out = RtfOutput();
    m_out.word("sect");
    // Resets the section to the defaults, without which the values numberingWords leaves out would
    // carry over from the previous section. A plain new page needs no break word below, being the
    // default too.
    m_out.word("sectd");
    const OpzioniSezione opzioni = OpzioniDellaSezione(m_doc, sezione);
    // The kind of break as read, as far as the text still has it: a section that lost its
    // page break goes on on the page, one that gained one starts a page.
    if (nuovaPagina && opzioni.interruzione == InterruzionePari)
        m_out.word("sbkeven");
    else if (nuovaPagina && opzioni.interruzione == InterruzioneDispari)
        m_out.word("sbkodd");
    else if (!nuovaPagina && opzioni.interruzione == InterruzioneColonna)
        m_out.word("sbkcol");
    else if (!nuovaPagina)
        m_out.word("sbknone");
    if (opzioni.primaPaginaDistinta)
        m_out.word("titlepg");
    numberingWords(opzioni);
    m_out.newline();
    runningTexts(sezione);
    const QByteArray testo = m_out.take();
    m_out = std::move(body);
    m_out.raw(QByteArrayView(testo));
}

void WriterImpl::pageField(const QTextFragment& fragment, const RunInfo& info)
{
    // Falls back to SECTIONPAGES when the section has no flag, or when the flags were not filled.
    if (info.pageField == NumeroPagineSezione && size_t(m_sezione) < m_segnalibroFine.size() &&
        m_segnalibroFine[size_t(m_sezione)]) {
        // The doubled backslash reaches the file as an escaped one, so the field instruction
        // itself reads \h.
        m_out.raw(QByteArrayView(QByteArray("{\\field{\\*\\fldinst PAGEREF ") + kSegnalibroFineSezione +
                                 QByteArray::number(m_sezione + 1) + " \\\\h}{\\fldrslt "));
    } else {
        m_out.raw(info.pageField == NumeroPagineSezione ? "{\\field{\\*\\fldinst SECTIONPAGES}{\\fldrslt "
                  : info.pageField == NumeroPagine      ? "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt "
                                                        : "{\\field{\\*\\fldinst PAGE}{\\fldrslt ");
    }
    // The field's result: the text shown, in its own group so that its format ends with it. The
    // braces written raw above are closed by hand below.
    m_out.open();
    m_out.words(info.words);
    m_out.text(fragment.text());
    m_out.close();
    m_out.raw("}}");
}

} // namespace orvane::rtf
