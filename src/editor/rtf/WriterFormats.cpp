/*
 * Turns Qt's character, paragraph and list formats into RTF control words, and writes the font,
 * colour and list tables those words refer to. Writing the body asks for an index by font, colour
 * or list; the first request appends an entry and later ones find it again, so a number already
 * written stays right. Whatever needs a font must therefore ask for it before fontTable() runs.
 * The words of character and block formats are cached by format index, since many fragments and
 * paragraphs share a format.
 */
#include "CodePages.h"
#include "Keywords.h"
#include "Properties.h"
#include "WriterImpl.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvane::rtf {

namespace {

// Gives the number \levelnfc uses for a style. The bullet styles, and any style without a case
// here, give 23, which the rest of the code tests to tell bullets from numbers.
int nfcOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23;
    }
}

QString bulletOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle:
        return QString(QChar(0x25e6));
    case QTextListFormat::ListSquare:
        return QString(QChar(0x25aa));
    default:
        return QString(QChar(0x2022));
    }
}

// The marker of a bullet list: the file's own, or the one Qt draws.
QString markerOf(const QTextListFormat& lf)
{
    // An empty marker counts as none, so a bullet level has a character to show.
    const QString marker = lf.stringProperty(prop::BulletText);
    return marker.isEmpty() ? bulletOf(lf.style()) : marker;
}

} // namespace

// Gives the number to write after \ls, counted from 1: m_lists[0] is \ls1, as listTables() writes
// it. The first request for a list also registers the fonts its markers need.
int WriterImpl::listIndex(QTextList* list)
{
    const auto it = m_listIndex.constFind(list);
    if (it != m_listIndex.constEnd())
        return it.value();
    // The lists of one \ls of the file are one list again: its numbering goes
    // on across what stands between them.
    const QTextListFormat lf = list->format();
    // A later list with the same source takes the number of the first and is not added to m_lists,
    // so the first one's format defines the levels for them all.
    if (lf.hasProperty(prop::ListSource)) {
        const auto source = m_sourceIndex.constFind(lf.intProperty(prop::ListSource));
        if (source != m_sourceIndex.constEnd()) {
            m_listIndex.insert(list, source.value());
            return source.value();
        }
        // The list is appended just below, so the present size plus one is the number it will
        // have.
        m_sourceIndex.insert(lf.intProperty(prop::ListSource), int(m_lists.size()) + 1);
    }
    m_lists.push_back(list);
    m_listIndex.insert(list, int(m_lists.size()));
    for (const QVariant& level : lf.property(prop::ListLevels).toList()) {
        // value() gives an empty string for a level with too few entries, which then registers
        // nothing.
        const QString font = level.toList().value(3).toString();
        if (!font.isEmpty())
            fontIndex(font);
    }
    // The font table is written before the lists: a marker's font joins it now.
    const QString bulletFont = list->format().stringProperty(prop::BulletFont);
    if (!bulletFont.isEmpty())
        fontIndex(bulletFont);
    return int(m_lists.size());
}

// Gives the font's number, its position in m_fonts. run() asks for the default family first, which
// makes it font 0, the one \deff0 and \plain select.
int WriterImpl::fontIndex(const QString& family)
{
    const auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.constEnd())
        return it.value();
    const int index = int(m_fonts.size());
    m_fonts.append(family);
    m_fontIndex.insert(family, index);
    return index;
}

// Colours are compared without their alpha, so a half-transparent red shares the entry of a solid
// one. An invalid colour gives 0, the automatic one.
int WriterImpl::colorIndex(const QColor& c)
{
    if (!c.isValid())
        return 0;
    const QRgb rgb = c.rgb() & 0xffffff;
    const auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.constEnd())
        return it.value();
    const int index = int(m_colors.size());
    m_colors.push_back(QColor::fromRgb(rgb));
    m_colorIndex.insert(rgb, index);
    return index;
}

int WriterImpl::colorIndexOf(const QBrush& b)
{
    // A brush that paints nothing still has a colour, which must not be taken for a real one.
    if (b.style() == Qt::NoBrush)
        return 0;
    return colorIndex(b.color());
}

// The first family in the format's list counts; the substitutes after it are not written. Text
// without a family uses the document's default and so gets font 0.
QString WriterImpl::familyOf(const QTextCharFormat& f) const
{
    const QVariant families = f.property(QTextFormat::FontFamilies);
    if (families.isValid()) {
        const QStringList list = families.toStringList();
        if (!list.isEmpty() && !list.first().isEmpty())
            return list.first();
    }
    return m_defaultFamily;
}

// Reduces a character format to what RTF can say. It is more than a conversion: the font and the
// colours it meets are registered, so it has to run before the header is written.
RunProps WriterImpl::runProps(const QTextCharFormat& f)
{
    RunProps p;
    p.font = fontIndex(familyOf(f));
    double points = f.fontPointSize();
    if (points <= 0)
        points = m_defaultPointSize;
    // RTF counts font sizes in half points: 10.5 pt is 21. The limits keep the number from 1 to
    // 1638 pt.
    p.halfPoints = std::clamp(int(std::lround(points * 2)), 2, 3276);
    p.bold = f.fontWeight() >= QFont::DemiBold;
    p.italic = f.fontItalic();
    p.strike = f.fontStrikeOut();
    switch (f.underlineStyle()) {
    case QTextCharFormat::NoUnderline:
        // A format can ask for an underline through the font property alone, without a style.
        p.underline = f.fontUnderline() ? "ul" : nullptr;
        break;
    case QTextCharFormat::DotLine:
        p.underline = "uld";
        break;
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DashDotLine:
    case QTextCharFormat::DashDotDotLine:
        p.underline = "uldash";
        break;
    case QTextCharFormat::WaveUnderline:
        p.underline = "ulwave";
        break;
    case QTextCharFormat::SpellCheckUnderline:
        // The wavy line of a spelling check is a mark on the screen and not part of the text.
        p.underline = nullptr;
        break;
    default:
        p.underline = "ul";
        break;
    }
    // The kinds of underline that Qt shows as a single line.
    if (p.underline && std::strcmp(p.underline, "ul") == 0 && f.hasProperty(prop::UnderlineWord)) {
        const QString word = f.stringProperty(prop::UnderlineWord);
        if (word == QLatin1String("uldb"))
            p.underline = "uldb";
        else if (word == QLatin1String("ulw"))
            p.underline = "ulw";
        else if (word == QLatin1String("ulth"))
            p.underline = "ulth";
    }
    // A double strike that was read does not outlive the strike itself being removed.
    p.doubleStrike = p.strike && f.boolProperty(prop::DoubleStrike);
    // Spacing given as a percentage has no twips value to write and is left out.
    if (f.fontLetterSpacingType() == QFont::AbsoluteSpacing && f.hasProperty(QTextFormat::FontLetterSpacing))
        p.spacing = std::clamp(twips(f.fontLetterSpacing()), -31680, 31680);
    p.language = std::clamp(f.intProperty(prop::Language), 0, 32767);
    // A stretch of 0 means that any width will do, so the scale stays at its default.
    if (f.hasProperty(QTextFormat::FontStretch) && f.fontStretch() > 0)
        p.scale = std::clamp(f.fontStretch(), 1, 600);
    const QFont::Capitalization caps = f.fontCapitalization();
    p.caps = caps == QFont::AllUppercase;
    p.smallCaps = caps == QFont::SmallCaps;
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p.vertical = 1;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p.vertical = 2;
    if (f.hasProperty(QTextFormat::TextBaselineOffset))
        p.offset = int(std::lround(f.baselineOffset() * p.halfPoints / 100.0));
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        p.foreground = colorIndexOf(f.foreground());
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        p.background = colorIndexOf(f.background());
    return p;
}

// Works out once per format what runs() needs to know about a fragment. The index is a position in
// m_doc's list of formats, so an entry holds for that document alone.
const RunInfo& WriterImpl::runInfo(int formatIndex)
{
    auto it = m_runInfo.find(formatIndex);
    if (it == m_runInfo.end()) {
        const QTextCharFormat f = m_doc->allFormats().value(formatIndex).toCharFormat();
        RunInfo info;
        info.image = f.isImageFormat();
        info.href = f.isAnchor() ? f.anchorHref() : QString();
        info.pageField = uint8_t(f.intProperty(prop::PageField));
        info.footnote = f.intProperty(prop::FootnoteMark);
        // Any character set but the Western one and the symbol fonts' (whose
        // bytes are glyphs) has readers take \'hh in a code page of their
        // choosing: DEFAULT_CHARSET (1) in the reader's own, others in theirs.
        const int charset = charsetOf(familyOf(f));
        info.unicodeText = charset != 0 && charset != 2;
        info.symbol = isSymbolFamily(familyOf(f));
        // For a symbol font the bytes are glyphs already and runs() writes them through
        // symbolText(), so the flag for glyph codes is set for other fonts only.
        info.glyphCodes = !info.symbol && f.boolProperty(prop::GlyphCode);
        info.hidden = f.property(prop::HiddenText).toList();
        RtfOutput out;
        const RunProps p = runProps(f);
        if (!(p == RunProps()))
            writeRunProps(p, out);
        info.words = out.take();
        it = m_runInfo.insert(formatIndex, info);
    }
    return it.value();
}

// Writes just what differs from the state after \plain: font 0, 24 half points, scale 100 and no
// effects. The words are therefore right only after a \plain, or in a group opened where that
// state still holds.
void WriterImpl::writeRunProps(const RunProps& p, RtfOutput& out)
{
    if (p.font != 0)
        out.word("f", p.font);
    if (p.halfPoints != 24)
        out.word("fs", p.halfPoints);
    if (p.bold)
        out.word("b");
    if (p.italic)
        out.word("i");
    if (p.underline)
        out.word(p.underline);
    if (p.doubleStrike)
        out.word("striked", 1);
    else if (p.strike)
        out.word("strike");
    if (p.caps)
        out.word("caps");
    if (p.smallCaps)
        out.word("scaps");
    if (p.vertical == 1)
        out.word("super");
    else if (p.vertical == 2)
        out.word("sub");
    // Both words take a positive number, so an offset of -6 becomes \dn6.
    if (p.offset > 0)
        out.word("up", p.offset);
    else if (p.offset < 0)
        out.word("dn", -p.offset);
    if (p.foreground > 0)
        out.word("cf", p.foreground);
    // Both words name the background because readers differ in which of them they follow.
    if (p.background > 0) {
        out.word("chcbpat", p.background);
        out.word("cb", p.background);
    }
    // \expnd counts quarter points, which are 5 twips, and \expndtw counts twips: a spacing of 30
    // gives 6 and 30. The exact word comes second, so a reader that knows both ends up with it.
    if (p.spacing != 0) {
        out.word("expnd", p.spacing / 5);
        out.word("expndtw", p.spacing);
    }
    if (p.language > 0)
        out.word("lang", p.language);
    if (p.scale != 100)
        out.word("charscalex", p.scale);
}

// Writes the paragraph's properties into m_out, right after block() has reset them. Asking for the
// list's number here is also what gets the list into the list tables.
void WriterImpl::paragraphProps(const QTextBlock& b, double above)
{
    const QTextBlockFormat f = b.blockFormat();
    // Qt shows the larger of the spaces between two paragraphs, word processors
    // their sum: the space before is what the space after the one above leaves.
    const int before = twips(f.topMargin() - above);
    // With 10 above and a top margin of 15, the 5 left over make the sum 15, the larger of the
    // two. With a top margin of 8 the difference is negative, and the space above is enough by
    // itself.
    if (before > 0)
        m_out.word("sb", before);
    if (QTextList* list = b.textList()) {
        const int indent = std::max(1, list->format().indent());
        m_out.word("ls", listIndex(list));
        // Qt counts list levels from 1 and \ilvl from 0, up to 8: an indent of 1 is level 0, and
        // an indent of 12 is written as level 8.
        m_out.word("ilvl", std::min(indent - 1, 8));
        const QVariantList file = f.property(prop::ListIndents).toList();
        // The entries are the left indent, the first-line indent, the margin Qt was given when the
        // file was read, and the bits for what the paragraph stated. A margin that differs from
        // the third entry was changed since then, and the indents are computed anew below.
        if (file.size() == 4 && file.at(2).toDouble() == f.leftMargin() &&
            list->format().hasProperty(prop::ListLevels)) {
            // The indents the paragraph gave, while the margin is as it was
            // read; those it left to its level stay unsaid (a \li0 of its own
            // is no level's \li).
            const int given = file.at(3).toInt();
            if (given & IndentFirst) {
                m_out.word("fi", std::clamp(file.at(1).toInt(), -31680, 31680));
            } else if (given & IndentLeft) {
                // A left indent of its own makes word processors drop the
                // level's hanging indent as well, and the number then sits on
                // the text: the level's first line is said again.
                const QVariantList levels = list->format().property(prop::ListLevels).toList();
                const qsizetype at = std::min(indent - 1, 8);
                const QVariantList level = at < levels.size() ? levels.at(at).toList() : QVariantList{};
                // A null fifth entry means that the level gave no indents, so there is no first
                // line to repeat.
                if (level.size() == 8 && !level.at(4).isNull() && level.at(5).toInt() != 0)
                    m_out.word("fi", std::clamp(level.at(5).toInt(), -31680, 31680));
            }
            if (given & IndentLeft)
                m_out.word("li", std::clamp(file.at(0).toInt(), -31680, 31680));
        } else {
            // The number hangs 360 twips to the left of the text. Qt adds the list's indent to the
            // block's margin, so the left indent is the sum of both.
            m_out.word("fi", -360);
            m_out.word("li", twips(f.leftMargin() + indent * m_doc->indentWidth()));
        }
    } else {
        if (f.leftMargin() != 0)
            m_out.word("li", twips(f.leftMargin()));
        if (f.textIndent() != 0)
            m_out.word("fi", twips(f.textIndent()));
    }
    // The space before and the indents stay out of this cache, because they depend on the
    // paragraph above and on the list and not just on the block's format.
    const int index = b.blockFormatIndex();
    auto it = m_blockWords.find(index);
    if (it == m_blockWords.end())
        it = m_blockWords.insert(index, blockWords(f));
    m_out.words(it.value());
}

// What a block format says beyond its indents, which depend on the list.
QByteArray WriterImpl::blockWords(const QTextBlockFormat& f)
{
    RtfOutput out;
    // Left alignment needs no word, as \pard has already set it.
    const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        out.word("qc");
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        out.word("qr");
    else if (align & Qt::AlignJustify)
        out.word("qj");
    if (f.rightMargin() != 0)
        out.word("ri", twips(f.rightMargin()));
    if (f.bottomMargin() != 0)
        out.word("sa", twips(f.bottomMargin()));
    // In \sl, 240 is a single line when \slmult is 1, so 150 percent gives 360. With \slmult 0 the
    // number is a height in twips: negative for an exact height, positive for a minimum.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (f.lineHeight() != 100) {
            out.word("sl", int(std::lround(f.lineHeight() * 240 / 100)));
            out.word("slmult", 1);
        }
        break;
    case QTextBlockFormat::FixedHeight:
        out.word("sl", -twips(f.lineHeight()));
        out.word("slmult", 0);
        break;
    case QTextBlockFormat::MinimumHeight:
        out.word("sl", twips(f.lineHeight()));
        out.word("slmult", 0);
        break;
    default:
        break;
    }
    tabWords(f, out);
    borderWords(f, out);
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        out.word("pagebb");
    if (f.boolProperty(prop::KeepWithNext))
        out.word("keepn");
    if (f.boolProperty(prop::KeepTogether))
        out.word("keep");
    // These words go out unescaped, so a value that does not begin with a control word is dropped;
    // it would otherwise show up as text.
    if (const QByteArray frame = f.property(prop::FrameWords).toByteArray(); frame.startsWith('\\'))
        out.words(frame);
    // Three cases: on, off, and not stated. The last writes nothing and leaves the choice to the
    // document's setting.
    if (f.hasProperty(prop::WidowControl))
        out.word(f.boolProperty(prop::WidowControl) ? "widctlpar" : "nowidctlpar");
    // Heading 1 is outline level 0. Deeper headings stop at 8.
    if (f.headingLevel() > 0)
        out.word("outlinelevel", std::min(f.headingLevel() - 1, 8));
    if (f.layoutDirection() == Qt::RightToLeft)
        out.word("rtlpar");
    return out.take();
}

// Writes the tab stops. The words for a tab's kind and leader must come before its \tx, which
// completes the stop. A left tab has no word for its kind.
void WriterImpl::tabWords(const QTextBlockFormat& f, RtfOutput& out)
{
    static const char* const leaders[] = {nullptr, "tldot", "tlmdot", "tlhyph", "tlul", "tlth", "tleq"};
    const QVariantList leaderOf = f.property(prop::TabLeaders).toList();
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const QTextOption::Tab& tab = tabs.at(i);
        if (tab.type == QTextOption::CenterTab)
            out.word("tqc");
        else if (tab.type == QTextOption::RightTab)
            out.word("tqr");
        else if (tab.type == QTextOption::DelimiterTab)
            out.word("tqdec");
        // The leaders are kept beside the tabs, by position. A tab past the end of that list, or
        // with a number outside the table, has none.
        const int leader = i < leaderOf.size() ? leaderOf.at(i).toInt() : 0;
        if (leader > 0 && leader < int(std::size(leaders)))
            out.word(leaders[leader]);
        out.word("tx", twips(tab.position));
    }
}

// One side of a border kept as Properties.h has it, after the word that names it.
void WriterImpl::borderSide(const char* word, const QVariantList& border, RtfOutput& out)
{
    // The entries are the style word, width, colour and distance from the text. A side without a
    // border has an empty list and writes nothing.
    if (border.size() != 4)
        return;
    QByteArray style = border.at(0).toString().toLatin1();
    // The style is written as a control word, so one that the keyword table does not know is
    // replaced by a single line.
    if (keywordFor(std::string_view(style.constData(), size_t(style.size()))) == Kw::Unknown)
        style = "brdrs";
    out.word(word);
    out.word(style.constData());
    if (border.at(1).toInt() > 0)
        out.word("brdrw", std::clamp(border.at(1).toInt(), 1, 1440));
    const int color = colorIndex(border.at(2).value<QColor>());
    // Index 0 is the automatic colour, which readers assume without a word.
    if (color > 0)
        out.word("brdrcf", color);
    if (border.at(3).toInt() > 0)
        out.word("brsp", std::clamp(border.at(3).toInt(), 0, 1440));
}

// The paragraph's borders as they were read, or the rule under the block that
// the editor shows; and its shading.
void WriterImpl::borderWords(const QTextBlockFormat& f, RtfOutput& out)
{
    static const struct
    {
        const char* word;
        int property;
    } sides[] = {{"brdrt", prop::BorderTop},
                 {"brdrl", prop::BorderLeft},
                 {"brdrb", prop::BorderBottom},
                 {"brdrr", prop::BorderRight}};
    for (const auto& side : sides)
        borderSide(side.word, f.property(side.property).toList(), out);
    // A bottom border that was read takes precedence; writing both would define that side twice.
    if (!f.hasProperty(prop::BorderBottom) && f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
        out.word("brdrb");
        out.word("brdrs");
        out.word("brdrw", 10);
        out.word("brsp", 20);
    }
    // A background the editor shows wins over a shading that was read but kept hidden.
    int shading = 0;
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        shading = colorIndexOf(f.background());
    else if (f.hasProperty(prop::HiddenShading))
        shading = colorIndex(f.colorProperty(prop::HiddenShading));
    if (shading > 0)
        out.word("cbpat", shading);
}

// The character set stored for a font family. An unknown family or a negative value gives 0, and
// text in that font is then not forced into Unicode escapes.
int WriterImpl::charsetOf(const QString& family) const
{
    const QVariantList props = m_fontProps.value(family).toList();
    return props.size() == 2 ? std::max(0, props.at(1).toInt()) : 0;
}

// Gives a font for the characters that symbolText() cannot leave in a symbol font. If the default
// font is itself a symbol font, another is registered, so this too must happen before fontTable().
int WriterImpl::plainFont()
{
    if (!isSymbolFamily(m_fonts.value(0)))
        return 0;
    return fontIndex(QStringLiteral("Times New Roman"));
}

// The position in m_fonts is the number the body has used, so the entries are written in that
// order.
void WriterImpl::fontTable()
{
    m_out.raw("{\\fonttbl");
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out.open();
        m_out.word("f", int(i));
        const QVariantList props = m_fontProps.value(m_fonts.at(i)).toList();
        QByteArray family = props.size() == 2 ? props.at(0).toString().toLatin1() : QByteArray();
        // The family class is written as a control word, so it must be a known keyword beginning
        // with f, such as fswiss. Anything else becomes \fnil.
        if (!family.startsWith('f') ||
            keywordFor(std::string_view(family.constData(), size_t(family.size()))) == Kw::Unknown)
            family = "fnil";
        m_out.word(family.constData());
        m_out.word("fcharset", charsetOf(m_fonts.at(i)));
        // An entry needs a name even when the document's default font has none.
        m_out.text(m_fonts.at(i).isEmpty() ? QStringLiteral("Times New Roman") : m_fonts.at(i));
        m_out.raw(";}");
    }
    m_out.close();
    m_out.newline();
}

void WriterImpl::colorTable()
{
    // The lone semicolon is entry 0, the automatic colour. The loop starts at 1 so that the other
    // entries keep their numbers.
    m_out.raw("{\\colortbl;");
    for (size_t i = 1; i < m_colors.size(); ++i) {
        m_out.word("red", m_colors[i].red());
        m_out.word("green", m_colors[i].green());
        m_out.word("blue", m_colors[i].blue());
        m_out.raw(";");
    }
    m_out.close();
    m_out.newline();
}

// Writes the definitions of the lists, then the overrides that tie them to the \ls numbers in the
// body. The first list has the id 1000 in both tables and is \ls1.
void WriterImpl::listTables()
{
    if (m_lists.empty())
        return;
    m_out.raw("{\\*\\listtable");
    m_out.newline();
    for (size_t i = 0; i < m_lists.size(); ++i) {
        const QTextListFormat lf = m_lists[i]->format();
        const int id = 1000 + int(i);
        const int nfc = nfcOf(lf.style());
        m_out.raw("{\\list");
        m_out.word("listtemplateid", id);
        const QVariantList stored = lf.property(prop::ListLevels).toList();
        for (const QVariant& level : stored)
            storedListLevel(level.toList(), nfc);
        // Levels the file did not define are filled in up to nine, with the list's own style and
        // an indent that grows with the level.
        for (int level = int(stored.size()); level < 9; ++level) {
            m_out.raw("{\\listlevel");
            m_out.word("levelnfc", nfc);
            m_out.word("levelnfcn", nfc);
            m_out.word("leveljc", 0);
            m_out.word("levelfollow", 0);
            m_out.word("levelstartat", 1);
            if (nfc == 23) {
                const QString marker = markerOf(lf);
                char buf[8];
                // \leveltext begins with its length as a byte: a marker of one character gives
                // \'01.
                std::snprintf(buf, sizeof buf, "\\'%02x", int(marker.size()) & 0xff);
                m_out.raw("{\\leveltext");
                m_out.raw(buf);
                m_out.text(marker);
                m_out.raw(";}{\\levelnumbers;}");
                const QString font = lf.stringProperty(prop::BulletFont);
                if (!font.isEmpty())
                    m_out.word("f", fontIndex(font));
            } else {
                const QString prefix = lf.numberPrefix();
                // A list without a suffix gets the full stop that Qt draws by default, while a
                // suffix set to nothing stays empty.
                const QString suffix =
                    lf.hasProperty(QTextFormat::ListNumberSuffix) ? lf.numberSuffix() : QStringLiteral(".");
                char buf[8];
                // The number counts as one character, holding its level. "(" and ")" at the first
                // level give \'03(\'00), and \levelnumbers then says \'02: the number is the
                // second character after the length byte.
                std::snprintf(buf, sizeof buf, "\\'%02x", int(prefix.size() + suffix.size() + 1) & 0xff);
                m_out.raw("{\\leveltext");
                m_out.raw(buf);
                m_out.text(prefix);
                std::snprintf(buf, sizeof buf, "\\'%02x", level);
                m_out.raw(buf);
                m_out.text(suffix);
                m_out.raw(";}{\\levelnumbers");
                std::snprintf(buf, sizeof buf, "\\'%02x", int(prefix.size() + 1) & 0xff);
                m_out.raw(buf);
                m_out.raw(";}");
            }
            m_out.word("fi", -360);
            m_out.word("li", twips((level + 1) * m_doc->indentWidth()));
            m_out.close();
        }
        m_out.raw("{\\listname ;}");
        m_out.word("listid", id);
        m_out.close();
        m_out.newline();
    }
    m_out.close();
    m_out.raw("{\\*\\listoverridetable");
    for (size_t i = 0; i < m_lists.size(); ++i) {
        m_out.raw("{\\listoverride");
        m_out.word("listid", 1000 + int(i));
        m_out.word("listoverridecount", 0);
        m_out.word("ls", int(i) + 1);
        m_out.close();
    }
    m_out.close();
    m_out.newline();
}

// A level of a list as the file defined it (prop::ListLevels).
void WriterImpl::storedListLevel(const QVariantList& level, int nfcOfList)
{
    // The entries are number format, start, text, font, left indent, first-line indent, what
    // follows the number, and alignment.
    if (level.size() != 8)
        return;
    // A negative format means that the stored level has none, and the list's own style decides.
    const int nfc = level.at(0).toInt() >= 0 ? std::clamp(level.at(0).toInt(), 0, 255) : nfcOfList;
    // The length has to fit into one byte.
    const QString text = level.at(2).toString().left(255);
    const QString font = level.at(3).toString();
    const int jc = std::clamp(level.at(7).toInt(), 0, 2);
    char buf[8];
    m_out.raw("{\\listlevel");
    m_out.word("levelnfc", nfc);
    m_out.word("levelnfcn", nfc);
    m_out.word("leveljc", jc);
    m_out.word("levelfollow", std::clamp(level.at(6).toInt(), 0, 2));
    m_out.word("levelstartat", std::clamp(level.at(1).toInt(), 0, 32767));
    m_out.raw("{\\leveltext");
    std::snprintf(buf, sizeof buf, "\\'%02x", int(text.size()));
    m_out.raw(buf);
    // Collected while the text is written, because \levelnumbers comes after it. A text made of
    // the first level's number and a full stop is written as \'02\'00. and its position as \'01.
    QByteArray numbers;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text.at(k).unicode();
        // Bytes 0 to 8 stand for the numbers of levels 1 to 9; a tab is text.
        if (c < 9) {
            std::snprintf(buf, sizeof buf, "\\'%02x", int(c));
            m_out.raw(buf);
            std::snprintf(buf, sizeof buf, "\\'%02x", int(k + 1));
            numbers.append(buf);
        } else if (c == '\t') {
            m_out.raw("\\'09");
        } else {
            // As it came: readers take a level's text before its font.
            m_out.text(text.mid(k, 1));
        }
    }
    m_out.raw(";}{\\levelnumbers");
    m_out.raw(QByteArrayView(numbers));
    m_out.raw(";}");
    if (!font.isEmpty())
        m_out.word("f", fontIndex(font));
    // Without a left indent of its own the level states neither of the two, and readers use their
    // defaults.
    if (!level.at(4).isNull()) {
        m_out.word("fi", std::clamp(level.at(5).toInt(), -31680, 31680));
        m_out.word("li", std::clamp(level.at(4).toInt(), -31680, 31680));
    }
    m_out.close();
}

// Writes the marker as plain text for readers that do not know the list tables; those that do skip
// the group. It stands ahead of the paragraph's own \pard and \plain, and its formatting ends with
// the group.
void WriterImpl::listText(const QTextBlock& b)
{
    QTextList* list = b.textList();
    const QTextListFormat lf = list->format();
    const bool bullet = nfcOf(lf.style()) == 23;
    const QString marker = bullet ? markerOf(lf) : list->itemText(b);
    m_out.raw("{\\listtext\\pard\\plain");
    const QString font = lf.stringProperty(prop::BulletFont);
    // The stored font belongs to bullets. A number is written in the default font that \plain has
    // set.
    if (bullet && !font.isEmpty())
        m_out.word("f", fontIndex(font));
    m_out.raw(" ");
    if (bullet && isSymbolFamily(font)) {
        // The private-use form of a glyph (U+F0B7) as the glyph's byte.
        QString glyphs = marker;
        for (QChar& c : glyphs)
            c = QChar(symbolCharacter(c.unicode()));
        m_out.symbolText(glyphs, plainFont());
    } else
        m_out.text(marker);
    m_out.word("tab");
    m_out.close();
}

} // namespace orvane::rtf
