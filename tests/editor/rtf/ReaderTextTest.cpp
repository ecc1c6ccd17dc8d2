// The reader's text: escapes, code pages, \uN and its fallback, destinations that
// are not shown, and input that is broken or not RTF at all.

#include "RtfTestSupport.h"

#include <QTextTable>

#include <gtest/gtest.h>

namespace orvane::rtf::test {
namespace {

using namespace Qt::StringLiterals;

// Rows are filled by position, so the order of these fields is the order of the braces in the
// table below.
struct TextCase
{
    const char* name;
    // A byte array rather than a C string, because the input may hold a NUL. The last case passes
    // its length, 12, for that reason, and splits its literal so that the b after \x00 is not read
    // as another hex digit.
    QByteArray rtf;
    // Read up to its terminating zero, so an expected text cannot itself contain U+0000. Paragraph
    // ends, \line breaks and table cells all appear as \n.
    const char16_t* expected; // lines joined by \n
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderText : public ::testing::TestWithParam<TextCase>
{};

TEST_P(ReaderText, GivesTheTextAWordProcessorShows)
{
    // Joining makes a missing or extra paragraph show up as a missing or extra \n. An empty list
    // and a list of one empty line both join to an empty string, so this comparison cannot tell
    // them apart. The input printed on failure stops at its first NUL.
    EXPECT_EQ(lines(GetParam().rtf).join(u'\n'), QString::fromUtf16(GetParam().expected))
        << GetParam().rtf.constData();
}

const TextCase kTextCases[] = {
    {"paragraphs", "{\\rtf1 Hello\\par World\\par}", u"Hello\nWorld"},
    {"line ends are no text", "{\\rtf1 Hel\r\nlo\n wor\rld}", u"Hello world"},
    {"escaped line end is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", u"a\nb\nc"},
    {"line break", "{\\rtf1 foo\\line bar}", u"foo\nbar"},
    {"tab", "{\\rtf1 a\\tab b}", u"a\tb"},
    {"special characters",
     "{\\rtf1 a\\emdash b\\endash c\\lquote d\\rquote e\\ldblquote f\\rdblquote g\\bullet h}",
     u"a\u2014b\u2013c\u2018d\u2019e\u201cf\u201dg\u2022h"},
    {"control symbols", "{\\rtf1 a\\~b\\_c\\-d\\{\\}\\\\}", u"a\u00a0b\u2011c\u00add{}\\"},
    {"space after a control word is its delimiter", "{\\rtf1 {\\b  two}}", u" two"},
    {"windows-1252 by default", "{\\rtf1\\ansi Citt\\'e0 \\'80 \\'93x\\'94}", u"Città € “x”"},
    {"hex escape in a word", "{\\rtf1 Ma\\'f1ana}", u"Mañana"},
    {"ansicpg1250", "{\\rtf1\\ansi\\ansicpg1250 za\\'bf\\'f3\\'b3\\'e6}", u"zażółć"},
    {"ansicpg1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", u"При"},
    {"font charset overrides the code page",
     "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}{\\f2\\fcharset161 "
     "Greek;}}\\f0 \\'e8 {\\f1 \\'e8} {\\f2 \\'e1} \\'e8}",
     u"è č α è"},
    {"code page follows the default font",
     "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\'cf {\\plain\\'cf}}",
     u"П П"},
    {"symbol font",
     "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f2\\fcharset2 Symbol;}{\\f3\\fcharset2 Wingdings;}}"
     "{\\f2 \\'61\\'b7 \\'b3}{\\f2\\u-3913?} {\\f3 \\'a7} \\'b7}",
     u"α• ≥• § ·"},
    {"double-byte code page", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 abc \\'94\\'4f}",
     u"abc 念"},
    {"mac roman", "{\\rtf1\\mac caf\\'8e}", u"café"},
    {"mac japanese",
     "{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fcharset78 Hiragino;}}\\f0 \\'82\\'a0 \\'94\\'4f}",
     u"あ 念"},
    {"mac character sets",
     "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}{\\f1\\fcharset89 R;}{\\f2\\fcharset85 G;}{\\f3\\fcharset79 K;}}"
     "{\\f1 \\'8f}{\\f2 \\'e1}{\\f3 \\'b0\\'a1}}",
     u"Пα가"},
    {"bytes a code page cannot decode are replacement characters",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 a\\'a0b\\'82}", u"a\ufffdb\ufffd"},
    {"dos code page", "{\\rtf1\\pc \\'82t\\'82}", u"été"},
    {"\\u with its fallback", "{\\rtf1 a\\u937? b c\\u937?d}", u"aΩ b cΩd"},
    {"\\u fallback as hex", "{\\rtf1\\uc1 Citt\\u224\\'e0, ok}", u"Città, ok"},
    {"\\uc2 skips two", "{\\rtf1{\\uc2\\u228\\'e8a}b}", u"äb"},
    {"\\uc0 skips nothing", "{\\rtf1\\uc0\\u228 b}", u"äb"},
    {"\\uc is per group", "{\\rtf1{\\uc2 x}\\u228?y}", u"xäy"},
    {"negative \\u", "{\\rtf1\\u-3913?}", u"\uf0b7"},
    {"surrogate pair", "{\\rtf1\\u-10240?\\u-8398?}", u"\U00010332"},
    {"lone surrogate", "{\\rtf1 a\\u-10240? b}", u"a\ufffd b"},
    {"fallback ends at a brace", "{\\rtf1\\uc3\\u228{b}c}", u"äbc"},
    {"fallback counts a control word", "{\\rtf1\\uc1\\u228\\par x}", u"äx"},
    {"\\ud of \\upr", "{\\rtf1{\\upr{ansi text}{\\*\\ud{unicode \\u945?}}}}", u"unicode α"},
    {"hidden text", "{\\rtf1 a{\\v hidden}b}", u"ab"},
    {"destinations that are not shown",
     "{\\rtf1{\\info{\\title T}{\\author A}}{\\*\\generator G;}{\\stylesheet{\\s0 Normal;}}"
     "{\\header H}{\\footer F}{\\*\\unknown U}{\\*\\bkmkstart x}Body{\\*\\bkmkend x}}",
     u"Body"},
    {"font and colour tables are not text",
     "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}x}", u"x"},
    {"unknown words are ignored", "{\\rtf1\\foo\\bar12 a\\baz-3 b}", u"ab"},
    {"field result shown, instruction not",
     "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://x.it/\"}}{\\fldrslt{link}}} after}", u"link after"},
    {"symbol field with an empty result shows its character",
     "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f2\\fcharset2 Symbol;}}a{\\field{\\*\\fldinst SYMBOL 74 \\\\f "
     "\"Wingdings\" "
     "\\\\s 12}{\\fldrslt\\f14\\fs24}}b{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\"}{\\fldrslt "
     "}}c{\\field{\\*"
     "\\fldinst SYMBOL 0x41 \\\\f \"Symbol\"}{\\fldrslt A}}}",
     u"aJb\u2022cA"},
    {"field without the star", "{\\rtf1{\\field{\\fldinst PAGE}{\\fldrslt 3}}}", u"3"},
    {"binary data is skipped even with braces", "{\\rtf1 a{\\*\\foo\\bin3 }}}}b}", u"ab"},
    {"binary data counts as one fallback", "{\\rtf1\\uc1\\u228\\bin2 xyz}", u"äz"},
    {"nonshppict is the copy for old readers",
     "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 00}}b}", u"ab"},
    {"nested table fallback is not shown",
     "{\\rtf1\\trowd\\cellx1000\\pard\\intbl\\itap2 "
     "in\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}"
     "{\\nonesttables FALLBACK\\par}\\pard\\intbl\\itap1 out\\cell\\row}",
     u"in\nout"},
    {"nested cells written inside their row's properties",
     "{\\rtf1\\trowd\\cellx4000\\cellx8000\\pard\\intbl outer\\cell\\pard\\intbl\\itap2{\\*\\nesttableprops"
     "\\trowd\\cellx2000\\pard\\intbl\\itap2 Name\\nestcell\\nestrow}\\pard\\intbl\\itap1\\cell\\row}",
     u"outer\nName"},
    {"footnotes follow the body",
     "{\\rtf1 Text.{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} The note.} More.\\par}",
     u"Text.1 More.\n1 The note."},
    {"text boxes follow the paragraph that holds them",
     "{\\rtf1 Before {\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 1}}{\\shptxt\\pard In the box\\par}}"
     "{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext In the box}}}}after.\\par Next\\par}",
     u"Before after.\nIn the box\nNext"},
    {"old numbering's text before and after the number",
     "{\\rtf1{\\pntext (1)\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxtb (}{\\pntxta )}}Item\\par}",
     u"    (1) Item"},
    {"old list text shown when no list stands for it", "{\\rtf1{\\pntext a)\\tab}Item\\par}", u"a)\tItem"},
    {"page break splits the paragraph", "{\\rtf1 one\\page two}", u"one\ntwo"},
    {"text after the document group is not read", "{\\rtf1 a}} b", u"a"},
    {"truncated file keeps what was read", "{\\rtf1 Hello {\\b bold", u"Hello bold"},
    {"truncated inside a table", "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b", u"a\nb"},
    {"huge numbers saturate",
     "{\\rtf1\\fs99999999999999999999 a\\li-99999999999 b\\u99999999999?c\\uc99999999 d}", u"ab\ufffdcd"},
    {"broken hex escape is dropped", "{\\rtf1 a\\'zb\\'4}", u"azb4"},
    {"literal control characters are no text",
     QByteArray("{\\rtf1 a\x01\x00"
                "b}",
                12),
     u"ab"},
};

// A new row in the table becomes a test with no other change. No name generator is given, so the
// tests are numbered by position, and a row inserted in the middle shifts the numbers of those
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, ReaderText, ::testing::ValuesIn(kTextCases));

TEST(Reader, RefusesWhatIsNotRtfAndLeavesTheDocument)
{
    // The document starts with text because clearing an empty one would go unnoticed. It is shared
    // by all the inputs, so each refusal has to leave it intact for the next.
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("keep me"));
    // Nothing at all, text without a brace, a group that opens with a word other than \rtf, and
    // binary data.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("plain text"), QByteArray("{\\pard not rtf}"),
                                    QByteArray("\x89PNG\r\n")}) {
        // Declared inside the loop so that a message left by one input cannot satisfy the check
        // for the next.
        QString error;
        EXPECT_FALSE(LeggiRtf(bytes, &doc, &error)) << bytes.constData();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("keep me"));
    }
    // A UTF-8 byte order mark and white space ahead of the opening brace do not stop the data from
    // being recognised.
    EXPECT_TRUE(SembraRtf(QByteArray("\xef\xbb\xbf \r\n{\\rtf1}")));
}

TEST(Reader, ASectionMarkEndsItsParagraphAndMakesNoEmptyOne)
{
    // Some writers end the last paragraph of a section with \\par and then \\sect:
    // an empty paragraph for the \\sect moved every later line down.
    const struct
    {
        const char* rtf;
        // In the third case the second \par ends a paragraph that really is empty, so one empty
        // line is expected there, and the \sect after it adds no other.
        QStringList expected;
    } cases[] = {
        {"{\\rtf1 a\\par\\sect b\\par\\sect}", {u"a"_s, u"b"_s}},
        {"{\\rtf1 a\\sect b\\par}", {u"a"_s, u"b"_s}},
        {"{\\rtf1 a\\par\\par\\sect b\\par}", {u"a"_s, QString(), u"b"_s}},
    };
    for (const auto& c : cases) {
        const auto doc = load(c.rtf);
        // Has to be an ASSERT: the next line uses the document, so a failed load must end the test
        // here.
        ASSERT_TRUE(doc);
        EXPECT_EQ(textLines(doc.get()), c.expected) << c.rtf;
    }
}

TEST(Reader, SurvivesDeepNesting)
{
    // Beyond the depth cap groups are skipped whole; the text around them stays.
    const QByteArray deep =
        "{\\rtf1 before" + QByteArray(100000, '{') + "lost" + QByteArray(100000, '}') + " after}";
    // The closing braces must be counted while groups are skipped. If they were not, the reader
    // would lose its place and " after" would be dropped or taken for text beyond the document
    // group.
    EXPECT_EQ(lines(deep), QStringList{QStringLiteral("before after")});
    // Unclosed, too.
    EXPECT_EQ(lines("{\\rtf1 x" + QByteArray(50000, '{') + "y"), QStringList{QStringLiteral("x")});
}

// Every grid position of every table is a cell: merged cells overlap nowhere.
bool tablesAreWhole(const QTextDocument* doc)
{
    // Tables are found through the blocks inside them, nested ones included, since currentTable
    // gives the innermost table around the cursor. A table is checked again for each of its
    // blocks, and a document without tables passes.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextTable* t = QTextCursor(b).currentTable();
        if (!t)
            continue;
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c)
                if (!t->cellAt(r, c).isValid())
                    return false;
    }
    return true;
}

TEST(Reader, SurvivesGarbage)
{
    // Random bytes after a valid header: no crash, no hang, some document.
    quint32 seed = 12345;
    // The seed carries on from round to round, so rounds differ in content as well as length, yet
    // each run of the test produces the same inputs. Length grows from 50 pieces to 50 + 199 * 7 =
    // 1443.
    for (int round = 0; round < 200; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        const int n = 50 + round * 7;
        // Each piece has 12 bytes including its terminator, so a new one may have at most 11
        // characters. Braces come unbalanced, and \bin5 can swallow the start of whatever follows
        // it.
        static const char pieces[][12] = {
            "{",        "}",        "\\",         "\\par ",      "\\cell ",     "\\row ",
            "\\trowd ", "\\intbl ", "\\itap3 ",   "\\nestcell ", "\\u-5?",      "\\'e8",
            "\\bin5 ",  "\\pict ",  "\\*",        "x",           "\\cellx-5 ",  "\\clvmrg ",
            "\\clmrg ", "\\ls2 ",   "\\fldrslt ", "\\field ",    "\\footnote ", "\\upr "};
        for (int i = 0; i < n; ++i) {
            // Relies on unsigned arithmetic wrapping at 2^32, which is well defined; a signed type
            // would overflow.
            seed = seed * 1103515245u + 12345u;
            // The upper bits are used because the low bits of such a generator repeat quickly, the
            // lowest one merely alternating.
            rtf += pieces[(seed >> 16) % std::size(pieces)];
        }
        QTextDocument doc;
        EXPECT_TRUE(LeggiRtf(rtf, &doc)) << rtf.constData();
        EXPECT_TRUE(tablesAreWhole(&doc)) << rtf.constData();
        // Everything the reader made must also be writable and readable again.
        QTextDocument again;
        // Only acceptance is checked here; the text of the second document is not compared with
        // the first.
        EXPECT_TRUE(LeggiRtf(ScriviRtf(&doc), &again));
    }
}

} // namespace
} // namespace orvane::rtf::test
