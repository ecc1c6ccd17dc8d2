// The reader's formats: characters, paragraphs, lists, tables and pictures, each
// from a small RTF snippet.

#include "Properties.h"
#include "RtfTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace orvane::rtf::test {
namespace {

using namespace Qt::StringLiterals;

// The group opened here stays open: tests append their body and a closing brace. \deff0 makes
// Times New Roman the default font. The colour table starts with an empty entry, the automatic
// colour 0, so 1 is red, 2 is blue and 3 is yellow.
const QByteArray kHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}";

// One snippet and the check its character format must pass. The body goes between kHeader and the
// closing brace.
struct CharCase
{
    const char* name;
    const char* body; // the text "X" carries the format under test
    std::function<bool(const QTextCharFormat&)> check;
};

// GoogleTest finds this by argument-dependent lookup and names the case with it in its output;
// otherwise it would print the bytes of the struct. It has to stay in the namespace of CharCase.
void PrintTo(const CharCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderChars : public ::testing::TestWithParam<CharCase>
{};

// Loads the snippet and checks the format of X. Other letters in a body stand before or after a
// change of format, so they show that a switch takes effect from where it is written.
TEST_P(ReaderChars, GiveTheFormat)
{
    const auto doc = load(kHeader + GetParam().body + "}");
    ASSERT_TRUE(doc);
    const QTextCharFormat f = formatOf(doc.get(), QStringLiteral("X"));
    EXPECT_TRUE(GetParam().check(f)) << GetParam().body;
}

const CharCase kCharCases[] = {
    {"plain text: Times, 12 pt, nothing else", "a X b",
     [](const QTextCharFormat& f) {
         // No size is given in the header or the body, so 12 points is RTF's default. The weight
         // is compared with less than DemiBold, which also holds for a weight that is not set.
         return f.fontFamilies().toStringList() == QStringList{QStringLiteral("Times New Roman")} &&
                f.fontPointSize() == 12 && f.fontWeight() < QFont::DemiBold && !f.fontItalic() &&
                f.underlineStyle() == QTextCharFormat::NoUnderline &&
                !f.hasProperty(QTextFormat::ForegroundBrush);
     }},
    {"bold", "{\\b X}", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
    {"bold off", "\\b a\\b0 X", [](const QTextCharFormat& f) { return f.fontWeight() < QFont::DemiBold; }},
    {"italic", "\\i X", [](const QTextCharFormat& f) { return f.fontItalic(); }},
    {"underline", "\\ul X",
     [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::SingleUnderline; }},
    // Kinds Qt lacks show as a single line and keep their word for the file.
    {"double underline", "\\uldb X",
     [](const QTextCharFormat& f) {
         return f.underlineStyle() == QTextCharFormat::SingleUnderline &&
                f.stringProperty(prop::UnderlineWord) == u"uldb"_s;
     }},
    {"words underlined", "\\ulw X",
     [](const QTextCharFormat& f) { return f.stringProperty(prop::UnderlineWord) == u"ulw"_s; }},
    {"double strike", "\\striked1 X",
     [](const QTextCharFormat& f) { return f.fontStrikeOut() && f.boolProperty(prop::DoubleStrike); }},
    {"double strike off", "\\striked1 a\\striked0 X",
     [](const QTextCharFormat& f) { return !f.fontStrikeOut() && !f.boolProperty(prop::DoubleStrike); }},
    {"letter spacing in twips", "\\expndtw30 X",
     [](const QTextCharFormat& f) {
         return f.fontLetterSpacingType() == QFont::AbsoluteSpacing && f.fontLetterSpacing() == 2;
     }},
    {"letter spacing in quarter points", "\\expnd-4 X",
     [](const QTextCharFormat& f) { return f.fontLetterSpacing() == -20.0 / 15; }},
    {"language", "\\lang1031 X",
     [](const QTextCharFormat& f) { return f.intProperty(prop::Language) == 1031; }},
    {"underline none", "\\ul a\\ulnone X",
     [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::NoUnderline; }},
    {"dotted underline", "\\uld X",
     [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::DotLine; }},
    {"wave underline", "\\ulwave X",
     [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::WaveUnderline; }},
    {"strike", "\\strike X", [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
    {"size in half points", "\\fs31 X", [](const QTextCharFormat& f) { return f.fontPointSize() == 15.5; }},
    {"font", "\\f1 X",
     [](const QTextCharFormat& f) {
         return f.fontFamilies().toStringList().value(0) == QStringLiteral("Arial");
     }},
    {"colour", "\\cf1 X",
     [](const QTextCharFormat& f) { return f.foreground().color() == QColor(255, 0, 0); }},
    {"automatic colour", "\\cf0 X",
     [](const QTextCharFormat& f) { return !f.hasProperty(QTextFormat::ForegroundBrush); }},
    {"background", "\\cb2 X",
     [](const QTextCharFormat& f) { return f.background().color() == QColor(0, 0, 255); }},
    {"highlight wins over background", "\\cb2\\highlight3 X",
     [](const QTextCharFormat& f) { return f.background().color() == QColor(255, 255, 0); }},
    {"superscript", "\\super X",
     [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
    {"subscript", "\\sub X",
     [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
    {"no super or subscript", "\\super a\\nosupersub X",
     [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignNormal; }},
    {"raised without shrinking", "\\fs24\\up6 X",
     [](const QTextCharFormat& f) { return f.baselineOffset() == 25 && f.fontPointSize() == 12; }},
    {"lowered", "\\fs24\\dn6 X", [](const QTextCharFormat& f) { return f.baselineOffset() == -25; }},
    {"caps", "\\caps X",
     [](const QTextCharFormat& f) { return f.fontCapitalization() == QFont::AllUppercase; }},
    {"small caps", "\\scaps X",
     [](const QTextCharFormat& f) { return f.fontCapitalization() == QFont::SmallCaps; }},
    {"plain resets", "\\b\\i\\ul\\cf1\\fs40\\f1\\plain X",
     [](const QTextCharFormat& f) {
         return f.fontWeight() < QFont::DemiBold && !f.fontItalic() && f.fontPointSize() == 12 &&
                !f.hasProperty(QTextFormat::ForegroundBrush) &&
                f.fontFamilies().toStringList().value(0) == QStringLiteral("Times New Roman");
     }},
    {"group restores", "{\\b a}X", [](const QTextCharFormat& f) { return f.fontWeight() < QFont::DemiBold; }},
    {"hyperlink", "{\\field{\\*\\fldinst{HYPERLINK \"http://example.org/p?q=1\"}}{\\fldrslt{\\ul\\cf2 X}}}",
     [](const QTextCharFormat& f) {
         return f.isAnchor() && f.anchorHref() == QStringLiteral("http://example.org/p?q=1") &&
                f.foreground().color() == QColor(0, 0, 255);
     }},
    {"hyperlink to a bookmark", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"cap2\"}{\\fldrslt X}}",
     [](const QTextCharFormat& f) { return f.anchorHref() == QStringLiteral("#cap2"); }},
    {"other fields are no links", "{\\field{\\*\\fldinst PAGE}{\\fldrslt X}}",
     [](const QTextCharFormat& f) { return !f.isAnchor(); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReaderChars, ::testing::ValuesIn(kCharCases));

struct ParaCase
{
    const char* name;
    const char* body; // the paragraph holding "X" has the format under test
    std::function<bool(const QTextBlockFormat&)> check;
};

void PrintTo(const ParaCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderParagraphs : public ::testing::TestWithParam<ParaCase>
{};

// Loads the snippet like the character test, but checks the block format of the paragraph that
// holds X.
TEST_P(ReaderParagraphs, GiveTheFormat)
{
    const auto doc = load(kHeader + GetParam().body + "}");
    ASSERT_TRUE(doc);
    const QTextBlock b = blockOf(doc.get(), QStringLiteral("X"));
    // An invalid block gives a default format, which would pass cases that expect a default, such
    // as no page break; so the block is checked first.
    ASSERT_TRUE(b.isValid());
    EXPECT_TRUE(GetParam().check(b.blockFormat())) << GetParam().body;
}

// Lengths are twips, 15 to a pixel. Space before of 240 gives a top margin of 16, and after a
// paragraph with \sa120 it becomes (120 + 240) / 15 = 24, as Qt does not add the two itself.
// \outlinelevel counts from 0 and headingLevel from 1, so 1 becomes 2. Page break policies are
// flags, hence the & in the cases that expect a break.
const ParaCase kParaCases[] = {
    {"centred", "\\qc X\\par",
     [](const QTextBlockFormat& f) {
         // The mask drops the vertical flags, which share the value with the horizontal ones.
         return (f.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
     }},
    {"right", "\\qr X\\par",
     [](const QTextBlockFormat& f) { return (f.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignRight; }},
    {"justified", "\\qj X\\par",
     [](const QTextBlockFormat& f) {
         return (f.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignJustify;
     }},
    {"pard resets", "\\qc\\li720 a\\par\\pard X\\par",
     [](const QTextBlockFormat& f) {
         return (f.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft && f.leftMargin() == 0;
     }},
    {"properties hold for the next paragraph", "\\qr a\\par X\\par",
     [](const QTextBlockFormat& f) { return (f.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignRight; }},
    {"indents in twips", "\\li720\\ri360\\fi-180 X\\par",
     [](const QTextBlockFormat& f) {
         // 720 / 15 = 48 and 360 / 15 = 24; the negative first line indent of -180 gives -12, a
         // hanging line.
         return f.leftMargin() == 48 && f.rightMargin() == 24 && f.textIndent() == -12;
     }},
    {"space before and after", "\\sb240\\sa120 X\\par",
     [](const QTextBlockFormat& f) { return f.topMargin() == 16 && f.bottomMargin() == 8; }},
    {"spaces of two paragraphs add up, as word processors show them", "\\sa120 a\\par\\sb240 X\\par",
     [](const QTextBlockFormat& f) { return f.topMargin() == 24; }},
    {"no space between paragraphs of one style that ask for it",
     "\\s3\\contextualspace\\sa200 a\\par\\s3\\contextualspace\\sb100 X\\par",
     [](const QTextBlockFormat& f) { return f.topMargin() == 0; }},
    {"line spacing as a multiple", "\\sl360\\slmult1 X\\par",
     [](const QTextBlockFormat& f) {
         // With \slmult1 the unit is 240 for a single line, so 360 is 150 percent.
         return f.lineHeightType() == QTextBlockFormat::ProportionalHeight && f.lineHeight() == 150;
     }},
    {"exact line spacing", "\\sl-300\\slmult0 X\\par",
     [](const QTextBlockFormat& f) {
         // A negative \sl is an exact height: 300 / 15 = 20 pixels.
         return f.lineHeightType() == QTextBlockFormat::FixedHeight && f.lineHeight() == 20;
     }},
    {"tab stops", "\\tx1440\\tqr\\tx4320\\tqc\\tx2880 X\\par",
     [](const QTextBlockFormat& f) {
         // \tqr and \tqc hold for the next \tx alone. The stops come back ordered by position, 96,
         // 192 and 288, though the file gives the right tab at 4320 before the centred one at
         // 2880.
         const QList<QTextOption::Tab> t = f.tabPositions();
         return t.size() == 3 && t[0].position == 96 && t[0].type == QTextOption::LeftTab &&
                t[1].position == 192 && t[1].type == QTextOption::CenterTab && t[2].position == 288 &&
                t[2].type == QTextOption::RightTab;
     }},
    {"page break before", "a\\page X\\par",
     [](const QTextBlockFormat& f) { return f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore; }},
    // A paragraph mark right after the break stays on the page before it.
    {"page break at the end of a paragraph", "a\\par\\sl-400\\page\\par\\pard X\\par",
     [](const QTextBlockFormat& f) { return f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore; }},
    {"a section starts a page", "a\\par\\sect X\\par",
     [](const QTextBlockFormat& f) { return f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore; }},
    {"a continuous section does not", "a\\par\\sect\\sectd\\sbknone X\\par",
     [](const QTextBlockFormat& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_Auto; }},
    // The section mark after a table's last row: the break is the next
    // paragraph's, not the table's (the page broke before the table).
    {"a section after a table starts at the paragraph after it",
     "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard\\sect\\sectd X\\par",
     [](const QTextBlockFormat& f) { return f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore; }},
    // Section properties last until \\sectd: a section after a continuous one is
    // continuous too.
    {"a section without its own properties takes those before", "\\sbknone a\\par\\sect b\\par\\sect X\\par",
     [](const QTextBlockFormat& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_Auto; }},
    {"bottom border as a rule", "\\brdrb\\brdrs\\brdrw10 X\\par",
     [](const QTextBlockFormat& f) { return f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth); }},
    {"a bordered group has its rule under the last paragraph", "\\brdrb\\brdrs X\\par b\\par",
     [](const QTextBlockFormat& f) {
         // The two paragraphs carry the same border, since no \pard comes between them, and so
         // form one group. X is the first of them, so the rule is not its own.
         return !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
     }},
    {"other borders are not shown, but kept", "\\brdrt\\brdrs\\brdrl\\brdrdb\\brdrw30\\brdrr\\brdrs X\\par",
     [](const QTextBlockFormat& f) {
         // A border is kept as a list: control word, width in twips, colour and space to the text.
         // The left one gives no colour and no space, so those are an invalid QColor and 0. Top
         // and right are checked for presence, and the bottom for absence.
         return !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
                f.property(prop::BorderLeft).toList() == QVariantList{u"brdrdb"_s, 30, QColor(), 0} &&
                f.hasProperty(prop::BorderTop) && f.hasProperty(prop::BorderRight) &&
                !f.hasProperty(prop::BorderBottom);
     }},
    {"a box has a bottom side", "\\box\\brdrs\\brdrw15\\brdrcf2\\brsp60 X\\par",
     [](const QTextBlockFormat& f) {
         // \box sets the sides together, so the width, colour and space that follow it have to
         // reach top and bottom alike. Colour 2 of the header is blue.
         const QVariantList blue{u"brdrs"_s, 15, QColor(Qt::blue), 60};
         return f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
                f.property(prop::BorderTop).toList() == blue &&
                f.property(prop::BorderBottom).toList() == blue;
     }},
    {"paragraph shading shows", "\\cbpat1 X\\par",
     [](const QTextBlockFormat& f) { return f.background().color() == QColor(Qt::red); }},
    // Qt draws the rule in the background's colour: the rule wins, the shading is kept.
    {"a shaded paragraph with a rule shows the rule", "\\cbpat1\\brdrb\\brdrs X\\par",
     [](const QTextBlockFormat& f) {
         return !f.hasProperty(QTextFormat::BackgroundBrush) &&
                f.colorProperty(prop::HiddenShading) == QColor(Qt::red) &&
                f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
     }},
    {"tab leaders are kept", "\\tqr\\tldot\\tx5000\\tx6000 X\\par",
     [](const QTextBlockFormat& f) {
         // One entry per tab stop, in their order: 1 for the dots of \tldot, 0 for the stop after
         // it, since a leader holds for the next \tx alone.
         return f.tabPositions().size() == 2 && f.property(prop::TabLeaders).toList() == QVariantList{1, 0};
     }},
    {"keep with next", "\\keepn X\\par",
     [](const QTextBlockFormat& f) { return f.boolProperty(prop::KeepWithNext); }},
    {"outline level", "\\outlinelevel1 X\\par",
     [](const QTextBlockFormat& f) { return f.headingLevel() == 2; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReaderParagraphs, ::testing::ValuesIn(kParaCases));

// Gives the marker of a paragraph and its list indent as one string, such as 1./1 for a number,
// disc/1 for a bullet and none outside a list, so that a test compares both at once.
QString listMarker(const QTextDocument* doc, const QString& text)
{
    const QTextBlock b = blockOf(doc, text);
    QTextList* list = b.textList();
    if (!list)
        return QStringLiteral("none");
    // Bullets are named by style, as their glyph is drawn by Qt; a numbered item gives its
    // computed text with prefix and suffix.
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("disc/%1").arg(list->format().indent());
    case QTextListFormat::ListCircle:
        return QStringLiteral("circle/%1").arg(list->format().indent());
    case QTextListFormat::ListSquare:
        return QStringLiteral("square/%1").arg(list->format().indent());
    default:
        return list->itemText(b) + QStringLiteral("/%1").arg(list->format().indent());
    }
}

// Three lists, reached from a paragraph by \ls1 to \ls3. The first numbers 1. and then a); the
// second has a bullet and then the letter o; the third starts at 7 and puts the number above into
// its second level, 7.1. In \leveltext the first byte is the length, and a byte such as \'00
// stands for the number of that level.
const QByteArray kLists =
    "{\\*\\listtable"
    "{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{"
    "\\levelnumbers\\'01;}"
    "\\fi-360\\li720}{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}"
    "\\fi-360\\li1440}\\listid10}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 "
    "?;}{\\levelnumbers;}\\fi-360\\li720}"
    "{\\listlevel\\levelnfc23{\\leveltext\\'01o;}{\\levelnumbers;}\\fi-360\\li1440}\\listid20}"
    "{\\list\\listtemplateid3{\\listlevel\\levelnfc0\\levelstartat7{\\leveltext\\'02\\'00.;}{"
    "\\levelnumbers\\'01;}"
    "\\fi-360\\li720}{\\listlevel\\levelnfc0{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}"
    "\\fi-360\\li1440}\\listid30}}"
    "{\\*\\listoverridetable{\\listoverride\\listid10\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid20\\listoverridecount0\\ls2}{\\listoverride\\listid30\\listoverridecount0\\ls3}}";

// Runs three ways a file can mark a list item: \ls with the list tables, the older \pn group, and
// a \listtext alone. Where the reader makes a Qt list, the marker is the list's. In the last case,
// with nothing else to go by, the \listtext is kept as text of the paragraph.
TEST(ReaderLists, NumberAndBulletAsWordProcessorsDo)
{
    const auto doc =
        load(kHeader + kLists +
             "{\\listtext 1.\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720 one\\par"
             "{\\listtext a)\\tab}\\pard\\ls1\\ilvl1\\fi-360\\li1440 one-a\\par"
             "\\pard\\ls1\\ilvl1 one-b\\par"
             "\\pard\\ls1\\ilvl0 two\\par"
             "\\pard\\ls1\\ilvl1 two-a\\par"
             "\\pard plain\\par"
             "\\pard\\ls1 three\\par"
             "\\pard\\ls2 dot\\par\\pard\\ls2\\ilvl1 ring\\par"
             "\\pard\\ls3\\fi-360\\li720 seven\\par\\pard\\ls3\\ilvl1\\fi-360\\li1440 seven-one\\par"
             "\\pard{\\pntext\\f1 a.\\tab}{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta .}}old\\par"
             "\\pard{\\pntext\\f1 \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}bullet\\par"
             "\\pard{\\listtext z)\\tab}unknown\\par");
    ASSERT_TRUE(doc);
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("one")), QStringLiteral("1./1"));
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("one-a")), QStringLiteral("a)/2"));
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("one-b")), QStringLiteral("b)/2"));
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("two")), QStringLiteral("2./1"));
    // A higher level item restarts the level below it.
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("two-a")), QStringLiteral("a)/2"));
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("plain")), QStringLiteral("none"));
    // The list goes on after a paragraph that is none of it.
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("three")), QStringLiteral("3./1"));
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("dot")), QStringLiteral("disc/1"));
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("ring")), QStringLiteral("circle/2"));
    // Numbers Qt cannot show (a start of 7, a level number "7.1.") are text of the
    // paragraph, hanging before its indent.
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("seven")), QStringLiteral("none"));
    EXPECT_EQ(blockOf(doc.get(), QStringLiteral("seven")).text(), QStringLiteral("7.\tseven"));
    // The second level holds both numbers: 7 from the level above and 1, its own start when the
    // file gives none.
    EXPECT_EQ(blockOf(doc.get(), QStringLiteral("seven-one")).text(), QStringLiteral("7.1.\tseven-one"));
    // -360 / 15 = -24: the first line starts before the indent, where the number stands.
    EXPECT_EQ(blockOf(doc.get(), QStringLiteral("seven")).blockFormat().textIndent(), -24);
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("old")), QStringLiteral("a./1"));
    EXPECT_EQ(listMarker(doc.get(), QStringLiteral("bullet")), QStringLiteral("disc/1"));
    EXPECT_EQ(blockOf(doc.get(), QStringLiteral("unknown")).text(), QStringLiteral("z)\tunknown"));
}

// Looks at the frames directly under the root, so for nested tables it gives an outer one. Null
// when there is none, which callers assert against before use.
QTextTable* firstTable(const QTextDocument* doc)
{
    for (QTextFrame* f : doc->rootFrame()->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    }
    return nullptr;
}

// Selects from the first to the last position of the cell. selectedText marks a paragraph break
// with U+2029, turned into | so that b and b2 in one cell read as b|b2.
QString cellText(QTextTable* t, int r, int c)
{
    const QTextTableCell cell = t->cellAt(r, c);
    QTextCursor cur = cell.firstCursorPosition();
    cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cur.selectedText().replace(QChar(0x2029), u'|');
}

// Four rows with different cells have to fall on one grid, made from the cell edges that occur in
// them: 2000, 4000 and 6000 give three columns. The test goes from spans and texts to widths,
// borders, padding and alignment.
TEST(ReaderTables, BuildTheGridOfTheRows)
{
    const auto doc =
        load(kHeader + "\\trowd\\trgaph108\\trleft-108"
                       "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrdb\\brdrw30\\brdrcf1\\clcbpat3\\cellx2000"
                       "\\clvertalc\\cellx4000\\cellx6000"
                       "\\pard\\intbl\\qc a\\cell b\\par b2\\cell c\\cell\\row"
                       // One cell as wide as the first two: a merged cell.
                       "\\trowd\\trgaph108\\trleft-108\\cellx4000\\cellx6000\\pard\\intbl "
                       "wide\\cell\\sb60\\sa30 d\\cell\\row"
                       // Explicit merges, across and down.
                       "\\trowd\\trgaph108\\trleft-108\\clmgf\\cellx2000\\clmrg\\cellx4000\\clvmgf\\cellx6000"
                       "\\pard\\intbl across\\cell\\cell down\\cell\\row"
                       "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000\\clvmrg\\cellx6000"
                       "\\pard\\intbl e\\cell f\\cell\\cell\\row"
                       "\\pard after\\par}");
    ASSERT_TRUE(doc);
    QTextTable* t = firstTable(doc.get());
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 4);
    ASSERT_EQ(t->columns(), 3);
    EXPECT_EQ(cellText(t, 0, 0), QStringLiteral("a"));
    EXPECT_EQ(cellText(t, 0, 1), QStringLiteral("b|b2"));
    EXPECT_EQ(cellText(t, 0, 2), QStringLiteral("c"));
    // The row names just the edges 4000 and 6000, so its first cell runs over the edge at 2000.
    EXPECT_EQ(t->cellAt(1, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(t, 1, 0), QStringLiteral("wide"));
    EXPECT_EQ(cellText(t, 1, 2), QStringLiteral("d"));
    EXPECT_EQ(t->cellAt(2, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(t, 2, 0), QStringLiteral("across"));
    // \clvmgf starts the merge down and \clvmrg in the next row carries it on; the cell counts for
    // rows 2 and 3.
    EXPECT_EQ(t->cellAt(2, 2).rowSpan(), 2);
    EXPECT_EQ(cellText(t, 2, 2), QStringLiteral("down"));
    EXPECT_EQ(cellText(t, 3, 0), QStringLiteral("e"));
    EXPECT_EQ(cellText(t, 3, 1), QStringLiteral("f"));

    // Widths from \cellx (twips: 15 per pixel), padding from \trgaph.
    const QList<QTextLength> widths = t->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // The first column runs from \trleft at -108 to 2000, so it is 2108 twips wide; the next from
    // 2000 to 4000.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 2108 / 15.0);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 2000 / 15.0);
    const QTextTableCellFormat a = t->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(a.leftPadding(), 7.2);
    EXPECT_EQ(a.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    EXPECT_DOUBLE_EQ(a.topBorder(), 10 / 15.0);
    EXPECT_EQ(a.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    EXPECT_EQ(a.bottomBorderBrush().color(), QColor(255, 0, 0));
    // A side the row gives no border words for has none, so the width is 0 and not a default.
    EXPECT_DOUBLE_EQ(a.leftBorder(), 0);
    EXPECT_EQ(a.background().color(), QColor(255, 255, 0));
    // \clvertalc stands before the second \cellx, so it belongs to the second cell.
    EXPECT_EQ(t->cellAt(0, 1).format().toTableCellFormat().verticalAlignment(), QTextCharFormat::AlignMiddle);
    // Qt shows no space before the first paragraph of a cell or after its last:
    // the cell's padding takes them.
    const QTextTableCellFormat spaced = t->cellAt(1, 2).format().toTableCellFormat();
    // \sb60 and \sa30 of the cell's one paragraph: 60 / 15 = 4 and 30 / 15 = 2.
    EXPECT_DOUBLE_EQ(spaced.topPadding(), 4);
    EXPECT_DOUBLE_EQ(spaced.bottomPadding(), 2);
    EXPECT_EQ(blockOf(doc.get(), QStringLiteral("a")).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // The block must be found first: a cursor on an invalid block is in no table, so the next
    // check would pass for nothing.
    EXPECT_TRUE(blockOf(doc.get(), QStringLiteral("after")).isValid());
    EXPECT_FALSE(QTextCursor(blockOf(doc.get(), QStringLiteral("after"))).currentTable());
}

// The section break has no paragraph to go to when a table comes next, so it has to land on the
// table's own format.
TEST(ReaderTables, StartOnANewPageAfterASection)
{
    const auto doc = load(kHeader + "Test\\par\\sect\\trowd\\cellx9450\\intbl\\qc TEST\\cell\\row}");
    ASSERT_TRUE(doc);
    QTextTable* t = firstTable(doc.get());
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

// In nested rows the properties follow the cells, in \nesttableprops, so the reader has in1 and
// in2 before it knows the row's shape. \nonesttables is for readers without nesting, and its \par
// must not add a paragraph.
TEST(ReaderTables, NestTablesByTheirLevel)
{
    const auto doc = load(kHeader + "\\trowd\\cellx5000"
                                    "\\pard\\intbl before\\par"
                                    "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell"
                                    "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}"
                                    "{\\nonesttables\\par}"
                                    "\\pard\\intbl\\itap1 outer\\cell\\row}");
    ASSERT_TRUE(doc);
    QTextTable* outer = firstTable(doc.get());
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->rows(), 1);
    EXPECT_EQ(outer->columns(), 1);
    QTextTable* inner = QTextCursor(blockOf(doc.get(), QStringLiteral("in1"))).currentTable();
    ASSERT_TRUE(inner);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(inner->columns(), 2);
    EXPECT_EQ(cellText(inner, 0, 1), QStringLiteral("in2"));
    EXPECT_EQ(QTextCursor(blockOf(doc.get(), QStringLiteral("outer"))).currentTable(), outer);
    EXPECT_EQ(lines(doc.get()), (QStringList{QStringLiteral("before"), QStringLiteral("in1"),
                                             QStringLiteral("in2"), QStringLiteral("outer")}));
}

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QImage shownImage(const QTextDocument* doc, const QTextImageFormat& f)
{
    return qvariant_cast<QImage>(doc->resource(QTextDocument::ImageResource, QUrl(f.name())));
}

// Reads one image in three encodings: PNG as hex, PNG as raw bytes after \bin, and a bitmap
// without its file header.
TEST(ReaderPictures, ShowAtTheirSizeWithTheirPixels)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // One pixel that differs, off the centre: in an image turned upside down it would be at (1,
    // 1), so a wrong row order shows.
    image.setPixel(1, 2, qRgb(250, 0, 0));
    const QByteArray hex = pngOf(image).toHex();
    // A picture property group before the type, the data broken over lines.
    const auto doc = load(kHeader +
                          "a{\\pict{\\*\\picprop{\\sp{\\sn a}{\\sv b}}}\\pngblip\\picw8\\pich4"
                          "\\picwgoal1500\\pichgoal600\\picscalex50\\picscaley100\n" +
                          hex.left(20) + "\n" + hex.mid(20) + "}b}");
    ASSERT_TRUE(doc);
    const QTextCharFormat f = formatOf(doc.get(), QString(QChar(0xfffc)));
    ASSERT_TRUE(f.isImageFormat());
    const QTextImageFormat img = f.toImageFormat();
    // \picwgoal1500 is 100 pixels and \picscalex50 halves it. The height is 600 / 15 = 40 at full
    // scale.
    EXPECT_DOUBLE_EQ(img.width(), 50);
    EXPECT_DOUBLE_EQ(img.height(), 40);
    const QImage shown = shownImage(doc.get(), img);
    // Scaling changes the shown size alone; the stored picture keeps its 8 by 4 pixels.
    ASSERT_EQ(shown.size(), QSize(8, 4));
    EXPECT_EQ(shown.pixel(1, 2), qRgb(250, 0, 0));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 200, 30));

    // Raw binary data, and a bitmap as a DIB.
    const auto bin = load(kHeader + "{\\pict\\pngblip\\bin" + QByteArray::number(pngOf(image).size()) + " " +
                          pngOf(image) + "}}");
    // After \bin and the byte count the data is raw, so bytes that look like braces or backslashes
    // must be taken as data, by count.
    ASSERT_TRUE(bin);
    EXPECT_EQ(shownImage(bin.get(), formatOf(bin.get(), QString(QChar(0xfffc))).toImageFormat()).size(),
              QSize(8, 4));
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
    }
    // A BMP file is a 14 byte file header followed by the DIB, so skipping 14 bytes gives what
    // \dibitmap0 holds.
    const auto dib =
        load(kHeader + "{\\pict\\dibitmap0\\picwgoal120\\pichgoal60 " + bmp.mid(14).toHex() + "}}");
    ASSERT_TRUE(dib);
    const QImage fromDib = shownImage(dib.get(), formatOf(dib.get(), QString(QChar(0xfffc))).toImageFormat());
    ASSERT_EQ(fromDib.size(), QSize(8, 4));
    EXPECT_EQ(fromDib.pixel(1, 2), qRgb(250, 0, 0));
}

TEST(ReaderPictures, StandInForWhatCannotBeDrawn)
{
    // An enhanced metafile: no reader here; a grey placeholder of its size, and
    // the bytes kept for the writer.
    QByteArray emf(88, '\0');
    // The header record has type 1 and carries the signature at bytes 40 to 43; the remaining
    // bytes stay zero.
    emf[0] = 1;
    emf[40] = ' ';
    emf[41] = 'E';
    emf[42] = 'M';
    emf[43] = 'F';
    const auto doc = load(kHeader + "{\\pict\\emfblip\\picw5080\\pich2540 " + emf.toHex() + "}}");
    ASSERT_TRUE(doc);
    const QTextImageFormat f = formatOf(doc.get(), QString(QChar(0xfffc))).toImageFormat();
    ASSERT_TRUE(f.isValid());
    // \picw in hundredths of a millimetre: 50.8 mm, two inches, 192 pixels.
    EXPECT_DOUBLE_EQ(f.width(), 192);
    // 2540 hundredths of a millimetre are one inch, 96 pixels.
    EXPECT_DOUBLE_EQ(f.height(), 96);
    EXPECT_FALSE(shownImage(doc.get(), f).isNull());
    EXPECT_EQ(f.stringProperty(prop::PictureKind), QStringLiteral("emfblip"));
    // The original bytes are kept as a UserResource under a URL made from the picture's name,
    // apart from the placeholder, and must be unchanged.
    EXPECT_EQ(doc->resource(QTextDocument::UserResource, originalBytesUrl(f.name())).toByteArray(), emf);
}

} // namespace
} // namespace orvane::rtf::test
