// The writer: what it writes reads back to the same document, and the file is
// clean RTF that other word processors take.

#include "Properties.h"
#include "RichDocument.h"
#include "RtfTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace orvane::rtf::test {
namespace {

using namespace Qt::StringLiterals;

TEST(Writer, WhatItWritesReadsBackTheSame)
{
    const auto original = richDocument();
    const QByteArray rtf = ScriviRtf(original.get());
    const auto again = load(rtf);
    ASSERT_TRUE(again);
    EXPECT_EQ(describe(again.get()).toStdString(), describe(original.get()).toStdString());
    // And a second pass changes nothing at all.
    EXPECT_EQ(ScriviRtf(again.get()).toStdString(), rtf.toStdString());
}

TEST(Writer, WritesCleanRtf)
{
    const auto doc = richDocument();
    const QByteArray rtf = ScriviRtf(doc.get());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040"));
    int depth = 0, minimum = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char ch = rtf.at(i);
        ASSERT_TRUE(uchar(ch) < 0x80) << "byte " << i << " is not ASCII";
        if (ch == '\\') {
            ++i; // an escaped brace or backslash
            continue;
        }
        if (ch == '{')
            ++depth;
        if (ch == '}')
            minimum = std::min(minimum, --depth);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(minimum, 0);
    for (const QByteArray& line : rtf.split('\n'))
        EXPECT_LE(line.size(), 250) << line.left(80).constData();
    // Windows-1252 as \'hh, the rest as \uN with a fallback that readers skip.
    EXPECT_TRUE(rtf.contains("citt\\'e0 \\'80"));
    EXPECT_TRUE(rtf.contains("\\u937?"));
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")); // U+1F600 as its surrogates
    EXPECT_TRUE(rtf.contains("\\{graffe\\} \\\\"));
    EXPECT_TRUE(rtf.contains("\\pngblip"));
}

TEST(Writer, KeepsPicturesAsTheyCame)
{
    // A metafile cannot be drawn here; it shows as a placeholder and goes out
    // again byte for byte, with its sizes.
    const QByteArray wmf = "0100090000036e00000000000300000000000300000000000000";
    const QByteArray rtf =
        "{\\rtf1 a{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 " + wmf + "}b}";
    const auto doc = load(rtf);
    ASSERT_TRUE(doc);
    const QTextCharFormat f = formatOf(doc.get(), QString(QChar(0xfffc)));
    ASSERT_TRUE(f.isImageFormat());
    EXPECT_DOUBLE_EQ(f.toImageFormat().width(), 96);
    EXPECT_DOUBLE_EQ(f.toImageFormat().height(), 48);
    const QByteArray out = ScriviRtf(doc.get());
    EXPECT_TRUE(out.contains("\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720"))
        << out.constData();
    EXPECT_TRUE(out.contains(wmf));

    // A JPEG keeps its bytes too; a picture the editor made goes out as PNG.
    QImage image = testImage(16, 8);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
    }
    const auto withJpeg = load("{\\rtf1{\\pict\\jpegblip\\picwgoal480\\pichgoal240 " + jpeg.toHex() + "}}");
    ASSERT_TRUE(withJpeg);
    const QByteArray jpegOut = ScriviRtf(withJpeg.get());
    EXPECT_TRUE(jpegOut.contains("\\jpegblip"));
    EXPECT_TRUE(QByteArray(jpegOut).replace('\n', "").contains(jpeg.toHex()));
}

TEST(Writer, GivesBackThePageAsTheFileGaveIt)
{
    const struct
    {
        const char* words;            // the page words of the file
        std::vector<const char*> out; // what goes out again
        std::vector<const char*> notOut;
    } cases[] = {
        {"", {"\\deftab720"}, {"\\paperw", "\\margl", "\\margt"}},
        {"\\paperw11906\\paperh16838", {"\\paperw11906\\paperh16838"}, {"\\margl", "\\margr"}},
        {"\\margl1000\\deftab360", {"\\margl1000", "\\deftab360"}, {"\\paperw", "\\margr", "\\margb"}},
        // Margins some writers give only for the first section are the page's;
        // those of a later section are not.
        {"\\margl1000\\sectd\\marglsxn1416\\margtsxn1008\\margbsxn324",
         {"\\margl1416", "\\margt1008\\margb324"},
         {"\\margr"}},
        {"\\margl1000 b\\sect\\sectd\\marglsxn1416", {"\\margl1000"}, {"\\margl1416"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const auto doc = load(QByteArray("{\\rtf1\\ansi") + c.words + " a\\par}");
        ASSERT_TRUE(doc);
        const QByteArray out = ScriviRtf(doc.get());
        for (const char* w : c.out)
            EXPECT_TRUE(out.contains(w)) << w;
        for (const char* w : c.notOut)
            EXPECT_FALSE(out.contains(w)) << w;
    }
    // What the file leaves out is RTF's default here too, for printing.
    const auto bare = load("{\\rtf1 a}");
    const Pagina p = PaginaDelDocumento(bare.get());
    EXPECT_EQ(std::vector<int>({p.larghezza, p.altezza, p.sinistro, p.destro, p.alto, p.basso}),
              std::vector<int>({12240, 15840, 1800, 1800, 1440, 1440}));
    // A page set anew is written whole; forgetting the file gives A4 again.
    ImpostaPagina(bare.get(), Pagina{10000, 14000, 900, 800, 700, 600});
    EXPECT_TRUE(
        ScriviRtf(bare.get()).contains("\\paperw10000\\paperh14000\\margl900\\margr800\\margt700\\margb600"));
    DimenticaDatiDelFile(bare.get());
    EXPECT_TRUE(ScriviRtf(bare.get()).contains("\\paperw11906\\paperh16838\\margl1134\\margr1134"));
}

TEST(Writer, FootnotesGoOutInsideTheirMarks)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\pard One{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} First "
        "note.\\par\\pard Its second paragraph.}, two{\\super\\chftn}{\\*\\footnote\\chftn\\~"
        "\\plain\\pard Second note.}.\\par}";
    const auto doc = load(rtf);
    ASSERT_TRUE(doc);
    // Shown after the body, written once, inside the notes.
    EXPECT_EQ(lines(doc.get()), QStringList({u"One1, two2."_s, u"1 First note."_s, u"Its second paragraph."_s,
                                             u"2\u00a0Second note."_s}));
    const QByteArray out = ScriviRtf(doc.get());
    EXPECT_EQ(out.count("{\\footnote"), 2);
    EXPECT_EQ(out.count("First note."), 1);
    EXPECT_LT(out.indexOf("Its second paragraph."), out.indexOf(", two"));

    // A note whose mark was deleted stays in the text as paragraphs.
    QTextCursor mark = doc->find(u"One1"_s);
    ASSERT_FALSE(mark.isNull());
    mark.setPosition(mark.selectionEnd() - 1);
    mark.deleteChar();
    const QByteArray unmarked = ScriviRtf(doc.get());
    EXPECT_EQ(unmarked.count("{\\footnote"), 1);
    const auto again = load(unmarked);
    ASSERT_TRUE(again);
    EXPECT_TRUE(lines(again.get()).contains(u"Its second paragraph."_s));
    // The note that kept its mark is the first one now, as a word processor numbers it.
    EXPECT_TRUE(lines(again.get()).contains(u"1\u00a0Second note."_s));
}

TEST(Writer, NamesTheWriterAndTheOptionsTheFileNamedAndNoneElse)
{
    // LibreOffice lays out runs of spaces by the program a file names: a name
    // of our own moved the words of a file that named none.
    const auto named = load("{\\rtf1\\ansi{\\*\\generator Riched20 10.0.19041;}\\pard x\\par}");
    ASSERT_TRUE(named);
    EXPECT_TRUE(ScriviRtf(named.get()).contains("{\\*\\generator Riched20 10.0.19041;}"));
    const auto unnamed = load("{\\rtf1\\ansi\\pard x\\par}");
    ASSERT_TRUE(unnamed);
    EXPECT_FALSE(ScriviRtf(unnamed.get()).contains("generator"));
    // So do the document's compatibility options (\\dntblnsbdb: no wide
    // spaces), and only the document's own.
    const auto options = load("{\\rtf1\\ansi\\dntblnsbdb\\htmautsp\\pard x{\\wpjst}\\par}");
    ASSERT_TRUE(options);
    const QByteArray out = ScriviRtf(options.get());
    EXPECT_TRUE(out.contains("\\dntblnsbdb\\htmautsp")) << out.constData();
    EXPECT_FALSE(out.contains("wpjst")) << out.constData();
}

TEST(Writer, CellsMergedAcrossColumnsKeepTheColumnsOfTheGrid)
{
    // A heading over the first two of three columns: written as one wide cell,
    // LibreOffice made a grid of its own and the widths moved.
    const auto doc =
        load("{\\rtf1\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000\\pard\\intbl Heading\\cell"
             "\\cell c\\cell\\row\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell b\\cell "
             "c\\cell\\row}");
    ASSERT_TRUE(doc);
    const QByteArray out = ScriviRtf(doc.get());
    EXPECT_TRUE(out.contains("\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000")) << out.constData();
    const auto again = load(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(textLines(again.get()), textLines(doc.get()));
}

TEST(Writer, ListsGoOutWithTheLevelsAndIndentsTheFileGaveThem)
{
    // A numbered level "1)" and a Symbol bullet level, with their
    // indents; the list goes on after a paragraph that is none of it.
    const auto doc = load(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f3\\fcharset2 "
        "Symbol;}}{\\*\\listtable{\\list\\listtemplateid7"
        "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'02\\'00);}{"
        "\\levelnumbers\\'01;}"
        "\\fi-283\\li567}{\\listlevel\\levelnfc23\\levelfollow1\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}"
        "{\\levelnumbers;}\\f3\\fi-283\\li1134}\\listid5}}{\\*\\listoverridetable{\\listoverride\\listid5"
        "\\listoverridecount0\\ls1}}\\pard\\ls1\\ilvl0\\fi-283\\li567 "
        "one\\par\\pard\\ls1\\ilvl1\\fi-283\\li1134 sub\\par"
        "\\pard between\\par\\pard\\ls1\\ilvl0\\fi-283\\li567 two\\par"
        "\\pard\\ls1\\ilvl0\\lin0 own\\par\\pard\\ls1\\ilvl0 level\\par"
        "\\pard\\ls1\\ilvl0 {\\b bold} item\\fs20\\par}");
    ASSERT_TRUE(doc);
    const QByteArray out = ScriviRtf(doc.get()).replace('\n', ""); // lines break anywhere between words
    EXPECT_TRUE(out.contains("\\levelstartat1{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}\\fi-283\\li567"))
        << out.constData();
    EXPECT_TRUE(out.contains(
        "\\levelfollow1\\levelstartat1{\\leveltext\\'01\\u-3913?;}{\\levelnumbers;}\\f1\\fi-283\\li1134"))
        << out.constData();
    EXPECT_TRUE(out.contains("\\ls1\\ilvl0\\fi-283\\li567 two")) << out.constData();
    EXPECT_FALSE(out.contains("\\ls2")) << out.constData();
    // An indent of 0 the paragraph gave goes out (readers took the level's
    // 567 for it); one it left to its level stays unsaid.
    EXPECT_TRUE(out.contains("\\ls1\\ilvl0\\li0 own")) << out.constData();
    EXPECT_TRUE(out.contains("\\ls1\\ilvl0 level")) << out.constData();
    // The number takes its size from the item's paragraph mark.
    EXPECT_TRUE(out.contains("{\\b bold} item\\fs20\\par")) << out.constData();
}

TEST(Writer, AParagraphStyleWithAPageBreakGivesItsParagraphsOne)
{
    // The paragraph says only \\s1; its style starts a page.
    const auto doc =
        load("{\\rtf1{\\stylesheet{\\ql Normal;}{\\s1\\pagebb\\b Titolo;}{\\*\\cs10\\pagebb Car;}}"
             "\\pard uno\\par\\pard\\s1 due\\par\\pard\\s10 tre\\par}");
    ASSERT_TRUE(doc);
    const QByteArray out = ScriviRtf(doc.get());
    EXPECT_TRUE(out.contains("\\pagebb due")) << out.constData();
    EXPECT_EQ(out.count("\\pagebb"), 1) << out.constData();
}

TEST(Writer, RowsOfAFileSayWhatTheFileSaid)
{
    // No gap or padding of ours where the file gave none; its cell spacing and
    // row height go out as they came.
    const auto doc = load("{\\rtf1\\trowd\\trspdl108\\trspdfl3\\trrh400\\cellx2000\\pard\\intbl a\\cell\\row"
                          "\\trowd\\trgaph70\\trpaddl30\\trpaddfl3\\cellx2000\\pard\\intbl b\\cell\\row}");
    ASSERT_TRUE(doc);
    const QByteArray out = ScriviRtf(doc.get());
    EXPECT_TRUE(out.contains("\\trowd\\trleft0\\trspdl108\\trspdfl3\\trrh400\\cellx2000")) << out.constData();
    EXPECT_TRUE(out.contains("\\trowd\\trgaph70\\trleft0\\trpaddl30\\trpaddfl3\\cellx2000"))
        << out.constData();
    EXPECT_FALSE(out.contains("trpaddr")) << out.constData();
}

TEST(Writer, HiddenTextIsKeptUnshownAndGoesOutWhereItStood)
{
    // Within a paragraph, at its end, and the whole of one: nothing of it is
    // shown, and all of it, with its format, is in the file written.
    const auto doc =
        load("{\\rtf1\\ansi\\pard a{\\v\\b hid den}b c{\\v end}\\par\\pard\\v whole\\v0\\par x\\par}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->toPlainText(), u"ab c\n\nx"_s);
    const QByteArray out = ScriviRtf(doc.get());
    EXPECT_TRUE(out.contains("a{\\v\\b hid den}b c{\\v end}\\par")) << out.constData();
    EXPECT_TRUE(out.contains("{\\v whole}\\par")) << out.constData();
}

TEST(Writer, TextInAFontOfAnotherCharacterSetGoesOutAsUnicode)
{
    // Bytes of a Cyrillic font are Cyrillic for every reader: ours must not
    // write Windows-1252 bytes in it.
    const auto doc =
        load("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss\\fcharset204 Arial Cyr;}}"
             "\\pard {\\f1 \\'cf\\'f0\\'e8} caf\\'e9\\par}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(lines(doc.get()), QStringList({u"\u041f\u0440\u0438 caf\u00e9"_s}));
    const QByteArray out = ScriviRtf(doc.get());
    EXPECT_TRUE(out.contains("\\fswiss\\fcharset204 Arial;")) << out.constData();
    EXPECT_TRUE(out.contains("\\u1055?\\u1088?\\u1080?")) << out.constData();
    EXPECT_TRUE(out.contains("caf\\'e9"));

    // DEFAULT_CHARSET leaves the code page to each reader: not Windows-1252
    // bytes either (one reader made U+FFFD of them).
    const auto other =
        load("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset1 Sylfaen;}}\\pard Strau\\'df\\par}");
    ASSERT_TRUE(other);
    const QByteArray outOther = ScriviRtf(other.get());
    EXPECT_TRUE(outOther.contains("Strau\\u223?")) << outOther.constData();
}

TEST(Writer, AFileThatNamesNoFontStaysInARomanFace)
{
    // Word processors read text of no font in a Roman face; the copy named the
    // system's sans as its default, and every line of it came out wider.
    for (const char* rtf : {"{\\rtf1\\ansi\\pard x\\par}",
                            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f4\\fnil Times;}}\\pard x\\par}"}) {
        const auto doc = load(rtf);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->defaultFont().family(), u"Times New Roman"_s) << rtf;
        const QByteArray out = ScriviRtf(doc.get());
        EXPECT_TRUE(out.contains("{\\f0\\fnil\\fcharset0 Times New Roman;}")) << out.constData();
    }
    const auto named = load("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f1\\fswiss Arial;}}\\pard x\\par}");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->defaultFont().family(), u"Arial"_s);
    // The font of the styles' text is the default beside \\deff: word processors
    // draw list numbers in it. Text of no font of its own keeps the \\deff one.
    const auto styled = load("{\\rtf1\\ansi\\deff0\\stshfloch31506{\\fonttbl{\\f0\\froman Times New Roman;}"
                             "{\\flominor\\f31506\\fswiss Calibri;}}\\pard x\\par}");
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->defaultFont().family(), u"Calibri"_s);
    EXPECT_EQ(formatOf(styled.get(), u"x"_s).fontFamilies().toStringList(),
              QStringList{u"Times New Roman"_s});
    const QByteArray out = ScriviRtf(styled.get());
    EXPECT_TRUE(out.contains("{\\f0\\fswiss\\fcharset0 Calibri;}")) << out.constData();
    const auto again = load(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(formatOf(again.get(), u"x"_s).fontFamilies().toStringList(), QStringList{u"Times New Roman"_s});
}

TEST(Writer, KeepsTheRaisedStyleOfNoteNumbers)
{
    // LibreOffice draws the number inside a note in the file's "footnote
    // reference" style: without it the numbers of Word's notes came back full size.
    const QByteArray note = "\\pard x{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} n}\\par}";
    const struct
    {
        const char* styles;
        bool kept;
    } cases[] = {
        {"{\\stylesheet{\\f0 Normal;}{\\*\\cs16 \\additive \\super \\sbasedon10 footnote reference;}}", true},
        {"{\\stylesheet{\\*\\cs16\\up6 Footnote Reference;}{\\s1 heading 1;}}", true},
        {"{\\stylesheet{\\*\\cs16 \\additive footnote reference;}{\\s2\\super other;}}", false},
        {"{\\stylesheet{\\s16\\super footnote reference;}}", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto doc = load(QByteArray("{\\rtf1\\ansi") + c.styles + note);
        ASSERT_TRUE(doc);
        const QByteArray out = ScriviRtf(doc.get());
        EXPECT_EQ(out.contains("{\\stylesheet{\\*\\cs15\\additive\\super footnote reference;}}"), c.kept)
            << c.styles << "\n"
            << out.constData();
        EXPECT_EQ(lines(doc.get()).join(u' '), u"x1 1 n"_s) << c.styles; // no style name as text
    }
}

TEST(Writer, KeepsAnEmptyParagraphOfTheFileBeforeATableAtTheStart)
{
    // Qt puts an empty block before a table at the start of the document,
    // which is not written; the file's own empty paragraph there was taken for
    // it, and the table moved up a line.
    for (const char* cell : {"", "\\pard\\intbl\\par\\itap2\\trowd\\cellx500\\pard\\intbl\\itap2 B\\nestcell"
                                 "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}\\pard\\intbl "}) {
        const QByteArray rtf = QByteArray("{\\rtf1\\ansi \\par\\trowd\\cellx1000\\pard\\intbl ") + cell +
                               "A\\cell\\row\\pard x\\par}";
        const auto doc = load(rtf);
        ASSERT_TRUE(doc);
        const QByteArray out = ScriviRtf(doc.get());
        const auto again = load(out);
        ASSERT_TRUE(again);
        EXPECT_EQ(textLines(again.get()), textLines(doc.get())) << out.constData();
        EXPECT_TRUE(out.contains("\\pard\\plain\\par\n\\trowd")) << out.constData();
    }
    // A table the editor put at the start has only Qt's block before it.
    QTextDocument made;
    QTextCursor(&made).insertTable(1, 1);
    const QByteArray out = ScriviRtf(&made);
    EXPECT_FALSE(out.left(out.indexOf("\\trowd")).contains("\\par")) << out.constData();
}

} // namespace
} // namespace orvane::rtf::test
