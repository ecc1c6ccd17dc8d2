// Running headers and footers: read with their variants and options, their page
// fields kept as fields, filled in per page, and written back.

#include "Fasce.h"
#include "Properties.h"
#include "RtfTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace orvane::rtf::test {
namespace {

// The \rtf1 group is left open here, so each test appends its own content and must close it with a
// final "}". The colour table's first entry is empty, which makes the blue entry number 1, the one
// \cf1 picks.
const QByteArray kHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                         "{\\colortbl;\\red0\\green0\\blue255;}";

QString text(const QTextDocument* doc)
{
    return doc ? doc->toPlainText() : QStringLiteral("<none>");
}

// The running text with its page fields shown as [P] and [N].
QString withFields(const QTextDocument* doc)
{
    if (!doc)
        return QStringLiteral("<none>");
    QString out;
    // Blocks are joined by a line feed with none before the first, so two paragraphs "a" and "b"
    // come out as "a\nb".
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b != doc->begin())
            out += u'\n';
        // A fragment is a run of characters with one format. A field's property sets it apart from
        // the text around it, so its whole shown number is replaced by a single marker: "Pagina 1
        // di 7" becomes "Pagina [P] di [N]".
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // intProperty gives 0 for a format that lacks the property, and ordinary text then
            // falls through to the last branch, which adds the fragment as it stands.
            const int field = f.charFormat().intProperty(prop::PageField);
            out += field == NumeroPagina          ? QStringLiteral("[P]")
                   : field == NumeroPagine        ? QStringLiteral("[N]")
                   : field == NumeroPagineSezione ? QStringLiteral("[S]")
                                                  : f.text();
        }
    }
    return out;
}

// What page n shows above and below the body.
QString page(const QTextDocument* doc, int n)
{
    return text(FasciaDellaPagina(doc, Fascia::Intestazione, n)) + QStringLiteral(" | ") +
           text(FasciaDellaPagina(doc, Fascia::PieDiPagina, n));
}

TEST(HeadersFooters, AreKeptOutOfTheBodyWithTheirFields)
{
    // The results stored in the file (1, 7 and 4) differ from the markers, so the checks below
    // show which fields stayed fields and which became plain text.
    const auto doc =
        load(kHead + "{\\header\\pard\\plain\\qr\\fs16\\cf1 Valutazione del rischio biologico\\par}"
                     "{\\footer\\pard\\plain\\qc\\fs16 Pagina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} di "
                     "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 7}}\\par}"
                     "\\pard Corpo del documento, p. {\\field{\\*\\fldinst PAGE}{\\fldrslt 4}}\\par}");
    ASSERT_TRUE(doc);
    // The body is this one line: neither the header's nor the footer's text may turn up as a
    // paragraph of the document.
    EXPECT_EQ(lines(doc.get()), QStringList{QStringLiteral("Corpo del documento, p. 4")});
    // In the body a page field is the text it showed: typing next to it must not
    // join a field that a word processor then replaces.
    EXPECT_EQ(withFields(doc.get()), QStringLiteral("Corpo del documento, p. 4"));

    // Tutte is the variant that \header and \footer fill, as opposed to their l, r and f forms.
    const QTextDocument* header = TestoFascia(doc.get(), Fascia::Intestazione, PagineFascia::Tutte);
    const QTextDocument* footer = TestoFascia(doc.get(), Fascia::PieDiPagina, PagineFascia::Tutte);
    ASSERT_TRUE(header && footer);
    EXPECT_EQ(withFields(header), QStringLiteral("Valutazione del rischio biologico"));
    EXPECT_EQ(withFields(footer), QStringLiteral("Pagina [P] di [N]"));
    // Their formats come along: alignment, size, colour.
    EXPECT_EQ(header->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QTextCharFormat f = formatOf(header, QStringLiteral("rischio"));
    // \fs counts half points, so \fs16 is 8 points.
    EXPECT_EQ(f.fontPointSize(), 8);
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(footer->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(page(doc.get(), 1), page(doc.get(), 2)) << "one header for all pages";
}

TEST(HeadersFooters, VariantsAreChosenPageByPageAsWordProcessorsDo)
{
    struct Case
    {
        const char* name;
        QByteArray rtf;
        // Index 0 is page 1. Three pages are enough to tell the variants apart: page 1 is first
        // and odd, page 2 is even, page 3 is odd without being first.
        std::array<const char*, 3> pages; // what pages 1, 2 and 3 show
    };
    const QByteArray all = "{\\header T}{\\footer t}";
    const QByteArray variants =
        "{\\headerl L}{\\headerr R}{\\headerf F}{\\footerl l}{\\footerr r}{\\footerf f}";
    // The choice is made for header and footer separately. With \facingp, a common T and t and
    // only \headerl L, page 2 shows "L | t": the left header is there, while the footer falls back
    // on the common one. A \headerf counts only with \titlepg, which is why plain facing pages
    // show R on page 1 and not F.
    const std::vector<Case> cases = {
        {"one for all pages", all, {"T | t", "T | t", "T | t"}},
        {"first page of its own",
         "\\titlepg" + all + "{\\headerf F}{\\footerf f}",
         {"F | f", "T | t", "T | t"}},
        {"title page without its own text is bare", "\\titlepg" + all, {"<none> | <none>", "T | t", "T | t"}},
        {"facing pages", "\\facingp" + variants, {"R | r", "L | l", "R | r"}},
        {"facing pages and a title page", "\\facingp\\titlepg" + variants, {"F | f", "L | l", "R | r"}},
        {"facing pages fall back on the common text",
         "\\facingp" + all + "{\\headerl L}",
         {"T | t", "L | t", "T | t"}},
        // Word writes \headerr for the common header of a document without facing pages.
        {"right pages' text alone serves every page",
         "{\\headerr R}{\\footerr r}",
         {"R | r", "R | r", "R | r"}},
        {"none", "", {"<none> | <none>", "<none> | <none>", "<none> | <none>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's words go between the tables and the body, where the document's options and
        // its headers are read before the first paragraph.
        const auto doc = load(kHead + c.rtf + "\\pard corpo\\par}");
        ASSERT_TRUE(doc);
        EXPECT_EQ(lines(doc.get()), QStringList{QStringLiteral("corpo")});
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(page(doc.get(), n), QString::fromUtf8(c.pages[size_t(n - 1)])) << "page " << n;
    }
}

TEST(HeadersFooters, PageFieldsInTheirManyForms)
{
    struct Case
    {
        const char* name;
        const char* footer;
        const char* fields;
    };
    // The instruction decides the marker and the stored result does not: 12, 30, an empty result
    // and a missing one all give the field. An instruction that is not about pages, such as DATE,
    // leaves its result as text.
    const Case cases[] = {
        {"Word: instruction and result in groups of their own, with switches",
         "{\\field{\\*\\fldinst {\\cs17  PAGE  \\\\* MERGEFORMAT }}{\\fldrslt {\\cs17\\lang1024 12}}}/"
         "{\\field{\\*\\fldinst { NUMPAGES }}{\\fldrslt {30}}}",
         "[P]/[N]"},
        {"an empty result still shows the number", "{\\field{\\*\\fldinst PAGE}{\\fldrslt }}", "[P]"},
        {"no result at all", "{\\field{\\*\\fldinst NUMPAGES}}", "[N]"},
        {"the old page number word", "p. \\chpgn", "p. [P]"},
        {"the pages of the section are a field of their own",
         "{\\field{\\*\\fldinst SECTIONPAGES}{\\fldrslt 3}}", "[S]"},
        {"other fields are text", "{\\field{\\*\\fldinst DATE}{\\fldrslt 18/12/2026}}", "18/12/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto doc = load(kHead + "{\\footer\\pard " + c.footer + "\\par}\\pard corpo\\par}");
        ASSERT_TRUE(doc);
        const QTextDocument* footer = TestoFascia(doc.get(), Fascia::PieDiPagina, PagineFascia::Tutte);
        EXPECT_EQ(withFields(footer), QString::fromUtf8(c.fields));
    }
}

TEST(HeadersFooters, FieldsAreFilledPerPageAndKeepTheirFormat)
{
    // Both stored results are 1, so neither 12 nor 130 below can come from the file.
    const auto doc = load(kHead + "{\\footer\\pard Pagina {\\b\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} di "
                                  "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}\\pard corpo\\par}");
    ASSERT_TRUE(doc);
    // CompilaCampiPagina changes the document it is given, so it gets a clone, owned here, and the
    // footer kept with doc stays as it was read.
    std::unique_ptr<QTextDocument> copy(
        TestoFascia(doc.get(), Fascia::PieDiPagina, PagineFascia::Tutte)->clone());
    CompilaCampiPagina(copy.get(), 12, 130);
    EXPECT_EQ(copy->toPlainText(), QStringLiteral("Pagina 12 di 130"));
    // The bold comes from the group around the PAGE field, and the longer number put in its place
    // must carry it on.
    EXPECT_EQ(formatOf(copy.get(), QStringLiteral("12")).fontWeight(), QFont::Bold);
    // The filled numbers still carry the field property, so the same copy can be filled again for
    // another page.
    EXPECT_EQ(withFields(copy.get()), QStringLiteral("Pagina [P] di [N]")) << "still fields";
}

TEST(HeadersFooters, EachSectionKeepsItsOwnAndAFootnoteHasNone)
{
    // A second section with a header of its own starts on a new page and keeps its
    // texts, which print on its pages only; a header inside a footnote is no header
    // of the page.
    const auto doc = load(kHead + "{\\header primo}\\pard uno\\par\\sect\\sectd{\\header secondo}"
                                  "{\\footer piede}\\pard due{\\footnote\\pard nota{\\header no}}\\par}");
    ASSERT_TRUE(doc);
    // Without a section number TestoFascia answers for the first section. It has a header and no
    // footer: the second section's "piede" must not reach back to it.
    EXPECT_EQ(text(TestoFascia(doc.get(), Fascia::Intestazione, PagineFascia::Tutte)),
              QStringLiteral("primo"));
    EXPECT_EQ(TestoFascia(doc.get(), Fascia::PieDiPagina, PagineFascia::Tutte), nullptr);
    EXPECT_EQ(NumeroSezioni(doc.get()), 2);
    // Sections are numbered from 0, so 1 is the second one.
    EXPECT_EQ(text(TestoFasciaSezione(doc.get(), 1, Fascia::Intestazione, PagineFascia::Tutte)),
              QStringLiteral("secondo"));
    EXPECT_EQ(text(TestoFasciaSezione(doc.get(), 1, Fascia::PieDiPagina, PagineFascia::Tutte)),
              QStringLiteral("piede"));
    // The note's text comes last, after the body, and the "no" of the header inside it appears
    // nowhere.
    EXPECT_EQ(lines(doc.get()),
              (QStringList{QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("nota")}));
    const QTextBlock due = blockOf(doc.get(), QStringLiteral("due"));
    // The break sits on the first paragraph of the new section, since \sectd leaves the section at
    // its default of starting on a new page.
    EXPECT_TRUE(due.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

TEST(HeadersFooters, ReadingAnotherFileDropsTheOldOnes)
{
    // One document is read into three times, so anything a read fails to clear shows up in the
    // next check.
    QTextDocument doc;
    ASSERT_TRUE(LeggiRtf(kHead + "\\titlepg{\\header vecchia}{\\headerf prima}\\pard a\\par}", &doc));
    ASSERT_TRUE(TestoFascia(&doc, Fascia::Intestazione, PagineFascia::Tutte));
    ASSERT_TRUE(LeggiRtf(kHead + "\\pard b\\par}", &doc));
    EXPECT_EQ(page(&doc, 1), QStringLiteral("<none> | <none>"));
    EXPECT_FALSE(OpzioniFasceDelDocumento(&doc).primaPaginaDistinta);

    // Inserting keeps the document's own.
    ASSERT_TRUE(LeggiRtf(kHead + "{\\header mia}\\pard a\\par}", &doc));
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    // Unlike LeggiRtf, which replaces the whole document, this adds the body of the other file at
    // the cursor and must leave its header behind.
    ASSERT_TRUE(InserisciRtf(kHead + "{\\header altra}\\pard b\\par}", end));
    EXPECT_EQ(text(TestoFascia(&doc, Fascia::Intestazione, PagineFascia::Tutte)), QStringLiteral("mia"));
}

TEST(HeadersFooters, SectionsAndTheirNumberingSurviveARoundTrip)
{
    // Three sections: the first numbers from 3, the second restarts in capital Roman numerals with
    // a title page and its own distances, the third goes on without a page break. Each \sectd
    // resets the section's properties, so what the second one sets must not leak into the third.
    const QByteArray rtf =
        kHead + "\\pgnstarts3{\\header\\pard uno\\par}\\pard primo\\par"
                "\\sect\\sectd\\pgnrestart\\pgnucrm\\titlepg\\headery900\\footery300{\\header\\pard due\\par}"
                "{\\footerf\\pard copertina\\par}\\pard secondo\\par"
                "\\sect\\sectd\\sbknone\\pard terzo\\par}";
    const auto first = load(rtf);
    ASSERT_TRUE(first);
    const auto second = load(ScriviRtf(first.get()));
    ASSERT_TRUE(second);
    // The same expectations run on the document as read and on the one written and read back, so
    // the writer must keep everything the reader found.
    for (const QTextDocument* doc : {first.get(), second.get()}) {
        EXPECT_EQ(lines(doc),
                  (QStringList{QStringLiteral("primo"), QStringLiteral("secondo"), QStringLiteral("terzo")}));
        ASSERT_EQ(NumeroSezioni(doc), 3);
        EXPECT_EQ(OpzioniDellaSezione(doc, 0).inizio, 3);
        const OpzioniSezione due = OpzioniDellaSezione(doc, 1);
        EXPECT_TRUE(due.ricomincia && due.primaPaginaDistinta);
        EXPECT_EQ(due.formato, RomaniMaiuscoli);
        EXPECT_EQ(due.distanzaIntestazione, 900);
        EXPECT_EQ(due.distanzaPiede, 300);
        // \sectd puts the distance back to its default of 720 twips, half an inch, instead of
        // keeping the second section's 900.
        EXPECT_EQ(OpzioniDellaSezione(doc, 2).distanzaIntestazione, 720);
        EXPECT_FALSE(OpzioniDellaSezione(doc, 2).ricomincia);
        EXPECT_EQ(text(TestoFasciaSezione(doc, 1, Fascia::Intestazione, PagineFascia::Tutte)),
                  QStringLiteral("due"));
        EXPECT_EQ(text(TestoFasciaSezione(doc, 1, Fascia::PieDiPagina, PagineFascia::Prima)),
                  QStringLiteral("copertina"));
        // The third section has none of its own: the second's go on.
        EXPECT_EQ(text(FasciaDellaPaginaDellaSezione(doc, 2, Fascia::Intestazione, 1, 5)),
                  QStringLiteral("due"));
        // A block carries the index of its section in its format, which is how the body's
        // paragraphs are tied to the sections' headers and footers.
        EXPECT_EQ(blockOf(doc, QStringLiteral("secondo")).blockFormat().intProperty(prop::Sezione), 1);
        const QTextBlock terzo = blockOf(doc, QStringLiteral("terzo"));
        EXPECT_EQ(terzo.blockFormat().intProperty(prop::Sezione), 2);
        EXPECT_FALSE(terzo.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            << "a continuous section";
    }
    // 14 is X and IV. Letters past z are doubled and not counted on as in spreadsheet columns: 28
    // is 26 + 2, the second letter twice, "bb" and not "ab".
    EXPECT_EQ(NumeroNelFormato(14, RomaniMaiuscoli), QStringLiteral("XIV"));
    EXPECT_EQ(NumeroNelFormato(28, LettereMinuscole), QStringLiteral("bb"));
}

TEST(HeadersFooters, SurviveARoundTrip)
{
    const QByteArray rtf = kHead + "\\facingp\\titlepg"
                                   "{\\headerl\\pard\\plain\\ql\\b Sinistra\\par}"
                                   "{\\headerr\\pard\\plain\\qr Destra \\chpgn\\par}"
                                   "{\\headerf\\pard\\plain\\qc Copertina\\par\\pard seconda riga\\par}"
                                   "{\\footer\\pard\\plain\\qc\\fs16 Pagina {\\field{\\*\\fldinst PAGE}"
                                   "{\\fldrslt 1}} di {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"
                                   "\\pard corpo\\par}";
    const auto first = load(rtf);
    ASSERT_TRUE(first);
    // Kept for the end of the test, where a further write must give the same bytes.
    const QByteArray written = ScriviRtf(first.get());
    const auto second = load(written);
    ASSERT_TRUE(second);
    EXPECT_EQ(lines(second.get()), QStringList{QStringLiteral("corpo")});
    EXPECT_TRUE(OpzioniFasceDelDocumento(second.get()).primaPaginaDistinta);
    EXPECT_TRUE(OpzioniFasceDelDocumento(second.get()).pagineAffiancate);
    for (Fascia fascia : {Fascia::Intestazione, Fascia::PieDiPagina}) {
        for (PagineFascia pagine :
             {PagineFascia::Tutte, PagineFascia::Sinistre, PagineFascia::Destre, PagineFascia::Prima}) {
            SCOPED_TRACE(int(fascia) * 10 + int(pagine));
            const QTextDocument* a = TestoFascia(first.get(), fascia, pagine);
            const QTextDocument* b = TestoFascia(second.get(), fascia, pagine);
            // A variant may be absent, but then from both documents: writing must neither lose one
            // nor make one up. The assertion also guarantees that b is not null once a has been
            // checked.
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (!a)
                continue;
            EXPECT_EQ(withFields(b), withFields(a));
            EXPECT_EQ(describe(b), describe(a));
        }
    }
    // The loop only compares the two readings with each other, so a field lost in the first would
    // go unnoticed there. This compares with a fixed text, and the old \chpgn must still be a
    // field.
    EXPECT_EQ(withFields(TestoFascia(second.get(), Fascia::Intestazione, PagineFascia::Destre)),
              QStringLiteral("Destra [P]"));
    // A third pass writes what the second did: nothing drifts.
    EXPECT_EQ(ScriviRtf(second.get()), written);
}

TEST(HeadersFooters, AWordFileKeepsItsHeader)
{
    const QString shared = orvane::test::sharedDir();
    // A missing directory of shared samples fails the test instead of skipping it.
    ASSERT_FALSE(shared.isEmpty());
    const auto doc =
        load(orvane::test::readFile(shared + QStringLiteral("/rtf-samples/tika/testRTFVarious.rtf")));
    ASSERT_TRUE(doc);
    // Page 2 is never a title page, so a first-page variant in the file would not be the text
    // compared here.
    const QString header = text(FasciaDellaPagina(doc.get(), Fascia::Intestazione, 2));
    const QString footer = text(FasciaDellaPagina(doc.get(), Fascia::PieDiPagina, 2));
    EXPECT_FALSE(header.trimmed().isEmpty());
    EXPECT_FALSE(footer.trimmed().isEmpty());
    EXPECT_FALSE(lines(doc.get()).join(u'\n').contains(header.trimmed())) << "not in the body";
}

} // namespace
} // namespace orvane::rtf::test
