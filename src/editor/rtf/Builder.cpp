#include "Builder.h"

#include "BuilderImpl.h"
#include "Properties.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

namespace orvane::rtf {

namespace {

QTextListFormat::Style qtListStyle(uint8_t style)
{
    switch (style) {
    case ListCircle:
        return QTextListFormat::ListCircle;
    case ListSquare:
        return QTextListFormat::ListSquare;
    case ListDecimal:
        return QTextListFormat::ListDecimal;
    case ListLowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    case ListUpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case ListLowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListUpperRoman:
        return QTextListFormat::ListUpperRoman;
    default:
        return QTextListFormat::ListDisc;
    }
}

uint8_t bulletStyle(char16_t bullet)
{
    switch (bullet) {
    case u'o':
    case 0x25e6: // white bullet
    case 0x25cb: // white circle
        return ListCircle;
    case 0x00a7: // the square of Wingdings, as a byte
    case 0xf0a7:
    case 0x25aa:
    case 0x25a0:
    case 0xf0a8:
        return ListSquare;
    default:
        return ListBullet;
    }
}

// Characters Qt gives a meaning of its own inside a block.
void sanitize(QString& text, const std::vector<Span>& spans)
{
    QChar* d = text.data();
    const qsizetype n = text.size();
    size_t span = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c < 0xd800 && c != 0xfffc)
            continue;
        if (c == 0x2029) {
            d[i] = QChar(0x2028);
        } else if (c == 0xfffc) {
            while (span < spans.size() && spans[span].start + spans[span].length <= i)
                ++span;
            if (span >= spans.size() || spans[span].picture < 0)
                d[i] = QChar(0xfffd);
        } else if (c == 0xfdd0 || c == 0xfdd1 || c == 0xfffe || c == 0xffff) {
            d[i] = QChar(0xfffd);
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode()))
                ++i;
            else
                d[i] = QChar(0xfffd);
        } else if (QChar::isLowSurrogate(c)) {
            d[i] = QChar(0xfffd);
        }
    }
}

} // namespace

QColor DocumentBuilder::color(int index) const
{
    if (index < 0 || size_t(index) >= m_model.colors.size())
        return {};
    return m_model.colors[size_t(index)];
}

bool DocumentBuilder::plainText(const Span& span) const
{
    if (span.picture >= 0)
        return false;
    if (span.format < 0 || size_t(span.format) >= m_model.charProps.size())
        return true;
    const CharProps& p = m_model.charProps[size_t(span.format)];
    return p.footnote == 0 && p.pageField == 0;
}

const QTextCharFormat& DocumentBuilder::charFormat(int index)
{
    // No index (-1) or one the model does not hold: the document's plain format.
    static const QTextCharFormat none;
    if (index < 0 || size_t(index) >= m_charFormats.size())
        return none;
    std::optional<QTextCharFormat>& slot = m_charFormats[size_t(index)];
    if (slot)
        return *slot;
    const CharProps& p = m_model.charProps[size_t(index)];
    QTextCharFormat f;
    const auto font = m_fontByNumber.find(p.font < 0 ? m_model.defaultFont : p.font);
    if (font != m_fontByNumber.end() && !m_model.fonts[size_t(font->second)].name.isEmpty()) {
        const QString& family = m_model.fonts[size_t(font->second)].name;
        f.setFontFamilies(QStringList{family});
        // Qt's format collection hashes a list of families as one value: the
        // family as a string keeps the formats of many fonts apart.
        f.setProperty(QTextFormat::FontFamily, family);
    }
    f.setFontPointSize(p.halfPoints / 2.0);
    if (p.bold)
        f.setFontWeight(QFont::Bold);
    if (p.italic)
        f.setFontItalic(true);
    switch (p.underline) {
    case UnderlineSingle:
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        break;
    case UnderlineDouble:
    case UnderlineWords:
    case UnderlineThick:
        // Shown as a single line; the kind goes out again as it came.
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        f.setProperty(prop::UnderlineWord, QString::fromLatin1(p.underline == UnderlineDouble  ? "uldb"
                                                               : p.underline == UnderlineWords ? "ulw"
                                                                                               : "ulth"));
        break;
    case UnderlineDotted:
        f.setUnderlineStyle(QTextCharFormat::DotLine);
        break;
    case UnderlineDashed:
        f.setUnderlineStyle(QTextCharFormat::DashUnderline);
        break;
    case UnderlineWave:
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    default:
        break;
    }
    if (p.strike)
        f.setFontStrikeOut(true);
    if (p.strike && p.doubleStrike)
        f.setProperty(prop::DoubleStrike, true);
    if (p.spacing != 0) {
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(px(p.spacing));
    }
    if (p.scale != 100)
        f.setFontStretch(p.scale);
    if (p.footnote > 0)
        f.setProperty(prop::FootnoteMark, int(p.footnote));
    if (p.language > 0)
        f.setProperty(prop::Language, int(p.language));
    if (p.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (p.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    if (p.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (p.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (p.offset != 0)
        f.setBaselineOffset(100.0 * p.offset / p.halfPoints);
    const QColor fg = color(p.foreground);
    if (fg.isValid())
        f.setForeground(fg);
    QColor bg = color(p.highlight);
    if (!bg.isValid())
        bg = color(p.background);
    if (bg.isValid())
        f.setBackground(bg);
    if (p.link >= 0 && size_t(p.link) < m_model.links.size()) {
        f.setAnchor(true);
        f.setAnchorHref(m_model.links[size_t(p.link)]);
    }
    if (p.glyphCode)
        f.setProperty(prop::GlyphCode, true);
    if (p.pageField && m_pageFields)
        f.setProperty(prop::PageField, int(p.pageField));
    slot = f;
    return *slot;
}

QTextBlockFormat DocumentBuilder::blockFormat(const ParaProps& p, bool inList, int listIndent,
                                              bool markerAsText, bool rule, int spaceAbove)
{
    QTextBlockFormat b;
    switch (p.align) {
    case 1:
        b.setAlignment(Qt::AlignHCenter);
        break;
    case 2:
        b.setAlignment(Qt::AlignRight);
        break;
    case 3:
        b.setAlignment(Qt::AlignJustify);
        break;
    default:
        break; // left, as without a property: an empty format costs nothing to set
    }
    if (inList) {
        // Qt places list text at its indent level; the margin holds the rest.
        // The file's indents go out again while the margin stays as it is.
        const double left = px(p.left) - listIndent * m_doc->indentWidth();
        if (left > 0)
            b.setLeftMargin(left);
        b.setProperty(prop::ListIndents,
                      QVariantList{p.left, p.firstLine, std::max(left, 0.0), int(p.indentsGiven)});
    } else {
        if (p.left != 0)
            b.setLeftMargin(px(p.left));
        if (p.firstLine != 0)
            b.setTextIndent(px(p.firstLine));
    }
    if (p.right != 0)
        b.setRightMargin(px(p.right));
    if (p.spaceBefore + spaceAbove != 0)
        b.setTopMargin(px(p.spaceBefore + spaceAbove));
    if (p.spaceAfter != 0)
        b.setBottomMargin(px(p.spaceAfter));
    if (p.lineSpacing != 0) {
        if (p.lineMultiple && p.lineSpacing > 0)
            b.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing < 0)
            b.setLineHeight(px(-p.lineSpacing), QTextBlockFormat::FixedHeight);
        else
            b.setLineHeight(px(p.lineSpacing), QTextBlockFormat::MinimumHeight);
    }
    tabStops(p, markerAsText, b);
    borders(p, rule, b);
    if (p.pageBreakBefore)
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.keepNext)
        b.setProperty(prop::KeepWithNext, true);
    if (p.keep)
        b.setProperty(prop::KeepTogether, true);
    if (!p.frameWords.isEmpty())
        b.setProperty(prop::FrameWords, p.frameWords);
    if (p.section > 0)
        b.setProperty(prop::Sezione, p.section);
    if (p.widowControl >= 0)
        b.setProperty(prop::WidowControl, p.widowControl == 1);
    if (p.outlineLevel >= 0 && p.outlineLevel < 9)
        b.setHeadingLevel(p.outlineLevel + 1);
    if (p.rightToLeft)
        b.setLayoutDirection(Qt::RightToLeft);
    return b;
}

void DocumentBuilder::tabStops(const ParaProps& p, bool markerAsText, QTextBlockFormat& b)
{
    std::vector<std::pair<QTextOption::Tab, int>> tabs; // with its leader
    if (p.tabs >= 0 && size_t(p.tabs) < m_model.tabLists.size()) {
        for (const TabStop& t : m_model.tabLists[size_t(p.tabs)]) {
            QTextOption::TabType type = QTextOption::LeftTab;
            if (t.kind == 1)
                type = QTextOption::CenterTab;
            else if (t.kind == 2)
                type = QTextOption::RightTab;
            else if (t.kind == 3)
                type = QTextOption::DelimiterTab;
            tabs.emplace_back(QTextOption::Tab(px(t.position), type, t.kind == 3 ? QChar(u',') : QChar()),
                              t.leader);
        }
    }
    // A marker as text hangs before the indent; a tab at the indent takes the
    // text after it there, as the word processor's list tab does.
    if (markerAsText && p.firstLine < 0 && p.left > 0) {
        bool have = false;
        for (const auto& t : tabs)
            have = have || qAbs(t.first.position - px(p.left)) < 0.5;
        if (!have)
            tabs.emplace_back(QTextOption::Tab(px(p.left), QTextOption::LeftTab), 0);
    }
    if (tabs.empty())
        return;
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const auto& x, const auto& y) { return x.first.position < y.first.position; });
    QList<QTextOption::Tab> positions;
    QVariantList leaders;
    bool anyLeader = false;
    for (const auto& [tab, leader] : tabs) {
        positions.append(tab);
        leaders.append(leader);
        anyLeader = anyLeader || leader != LeaderNone;
    }
    b.setTabPositions(positions);
    // Qt draws no leaders; they are kept for the file.
    if (anyLeader)
        b.setProperty(prop::TabLeaders, leaders);
}

void DocumentBuilder::borders(const ParaProps& p, bool rule, QTextBlockFormat& b)
{
    if (rule) {
        // Qt has no paragraph borders; its rule under a block draws the bottom
        // border, the one word processors put under headings and as separators.
        b.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                      QTextLength(QTextLength::PercentageLength, 100));
    }
    // Every visible border is kept as the file gave it, for the writer.
    static constexpr int sides[4] = {prop::BorderTop, prop::BorderLeft, prop::BorderBottom,
                                     prop::BorderRight};
    for (size_t side = 0; side < 4; ++side) {
        const BorderProps& border = p.borders[side];
        if (!border.visible())
            continue;
        const Kw word = border.word == Kw::Unknown ? Kw::brdrs : border.word;
        b.setProperty(sides[side], QVariantList{QString::fromLatin1(keywordName(word)), border.width,
                                                color(border.color), border.space});
    }
    const QColor shade = shaded(color(p.background), color(p.patternColor), p.shading);
    if (shade.isValid() && rule)
        b.setProperty(prop::HiddenShading, shade);
    else if (shade.isValid())
        b.setBackground(shade);
}

QColor DocumentBuilder::shaded(const QColor& background, const QColor& pattern, int shading)
{
    if (shading <= 0)
        return background;
    const QColor base = background.isValid() ? background : QColor(Qt::white);
    const QColor ink = pattern.isValid() ? pattern : QColor(Qt::black);
    const double k = shading / 10000.0;
    return QColor::fromRgbF(float(base.redF() * (1 - k) + ink.redF() * k),
                            float(base.greenF() * (1 - k) + ink.greenF() * k),
                            float(base.blueF() * (1 - k) + ink.blueF() * k));
}

QTextImageFormat DocumentBuilder::imageFormat(const Span& span)
{
    Picture& pic = m_model.pictures[size_t(span.picture)];
    QString& name = m_pictureNames[size_t(span.picture)];
    if (name.isEmpty()) {
        name = QString(kPictureScheme) + u':' + QString::fromLatin1(pic.key);
        m_doc->addResource(QTextDocument::ImageResource, QUrl(name), pic.image);
        if (!pic.data.isEmpty())
            m_doc->addResource(QTextDocument::UserResource, originalBytesUrl(name), pic.data);
    }
    QTextImageFormat f;
    f.merge(charFormat(span.format));
    f.setName(name);
    f.setWidth(pic.width);
    f.setHeight(pic.height);
    if (!pic.data.isEmpty()) {
        f.setProperty(prop::PictureKind, QString::fromLatin1(pic.kind));
        f.setProperty(prop::PictureWidth, pic.pictureWidth);
        f.setProperty(prop::PictureHeight, pic.pictureHeight);
    }
    return f;
}

// The hidden runs of a paragraph up to a span, as the property that keeps them
// (HiddenText).
QVariantList DocumentBuilder::hiddenBefore(const Block& b, size_t& next, int span)
{
    QVariantList runs;
    for (; next < b.hidden.size() && b.hidden[next].beforeSpan <= span; ++next) {
        const HiddenRun& run = b.hidden[next];
        QString text = run.text;
        sanitize(text, {});
        runs.append(QVariant(QVariantList{text, QVariant::fromValue(QTextFormat(charFormat(run.format)))}));
    }
    return runs;
}

void DocumentBuilder::spans(Block& b, QTextCursor& c)
{
    sanitize(b.text, b.spans);
    size_t hidden = 0;
    for (size_t i = 0; i < b.spans.size(); ++i) {
        const Span& s = b.spans[i];
        if (s.length <= 0)
            continue;
        const QVariantList before = hiddenBefore(b, hidden, int(i));
        if (s.picture >= 0) {
            QTextImageFormat f = imageFormat(s);
            if (!before.isEmpty())
                f.setProperty(prop::HiddenText, before);
            c.insertImage(f);
        } else if (before.isEmpty()) {
            c.insertText(b.text.mid(s.start, s.length), charFormat(s.format));
        } else {
            QTextCharFormat f = charFormat(s.format);
            f.setProperty(prop::HiddenText, before);
            c.insertText(b.text.mid(s.start, s.length), f);
        }
    }
    const QVariantList atEnd = hiddenBefore(b, hidden, std::numeric_limits<int>::max());
    if (!atEnd.isEmpty()) {
        QTextBlockFormat f = c.blockFormat();
        f.setProperty(prop::HiddenText, atEnd);
        c.setBlockFormat(f);
    }
}

// The levels of the list that \ls `ls` numbers by, as the file defined them,
// for the writer (prop::ListLevels).
QVariantList DocumentBuilder::listLevels(int ls)
{
    const auto cached = m_listLevels.find(ls);
    if (cached != m_listLevels.end())
        return cached->second;
    QVariantList levels;
    const ListOverride* override = nullptr;
    if (const ListDef* list = m_numbering.listOf(ls, &override)) {
        for (size_t i = 0; i < list->levels.size(); ++i) {
            const ListLevelDef& level = list->levels[i];
            QString family;
            const auto font = m_fontByNumber.find(level.font);
            if (level.font >= 0 && font != m_fontByNumber.end())
                family = m_model.fonts[size_t(font->second)].name;
            const int start = override && override->startAt[i] >= 0 ? override->startAt[i] : level.startAt;
            // A level without a text of its own shows its bare number, or a bullet.
            const QString text = level.hasText               ? level.text
                                 : level.style == ListBullet ? QString(QChar(0x2022))
                                                             : QString(QChar(char16_t(i)));
            levels.append(QVariant(QVariantList{
                level.nfc, start, text, family, level.hasIndents ? QVariant(level.left) : QVariant(),
                level.hasIndents ? QVariant(level.firstLine) : QVariant(), level.follow, level.jc}));
        }
    }
    m_listLevels.emplace(ls, levels);
    return levels;
}

DocumentBuilder::ListKind DocumentBuilder::listOf(const ParaProps& p, QTextListFormat& f, int& levelIndent,
                                                  int& key, QString& marker)
{
    if (p.listOverride >= 0) {
        const ListNumbering::Item item = m_numbering.next(p.listOverride, p.listLevel);
        if (item.level) {
            const ListLevelDef& level = *item.level;
            uint8_t style = level.style;
            if (style == ListNone)
                return ListKind::None;
            if (style == ListBullet || !level.numbered) {
                style = bulletStyle(level.bullet);
                // Qt draws its own disc, circle or square; the file's marker
                // and its font go out again.
                if (level.hasText && !level.prefix.isEmpty()) {
                    f.setProperty(prop::BulletText, level.prefix);
                    const auto font = m_fontByNumber.find(level.font);
                    if (font != m_fontByNumber.end() && !m_model.fonts[size_t(font->second)].name.isEmpty())
                        f.setProperty(prop::BulletFont, m_model.fonts[size_t(font->second)].name);
                }
            } else if (!item.qtNumbers) {
                marker = item.marker;
                return ListKind::Text;
            } else {
                f.setNumberPrefix(level.prefix);
                f.setNumberSuffix(level.suffix);
            }
            f.setStyle(qtListStyle(style));
            levelIndent = p.listLevel + 1;
            f.setIndent(levelIndent);
            f.setProperty(prop::ListSource, p.listOverride);
            f.setProperty(prop::ListLevels, listLevels(p.listOverride));
            key = p.listOverride;
            return ListKind::Qt;
        }
    }
    // The numbering of old writers, or an \ls that names no list.
    if (p.hasPn && p.pnLevel > 0) {
        const uint8_t style = p.pnLevel == 10 ? uint8_t(ListBullet) : p.pnStyle;
        f.setStyle(qtListStyle(style));
        levelIndent = p.pnLevel <= 9 ? p.pnLevel : 1;
        f.setIndent(levelIndent);
        // The old numbering's marker goes out as the one level of a list: its
        // text before and after the number, its font and its start.
        static constexpr int kNfc[] = {23, 23, 23, 0, 4, 3, 2, 1, 255}; // by ListStyleKind
        const bool bullet = style == ListBullet || style == ListCircle || style == ListSquare;
        // Qt numbers a list from 1. A run that starts elsewhere shows its numbers as
        // text, as a list of the file's does; so does the rest of that run, and an item
        // of a level starts the levels below it again.
        const auto qtRun = m_lists.find({-1, levelIndent});
        // A list of another style at the level is another run (applyList starts one).
        const bool inQtRun =
            qtRun != m_lists.end() && qtRun->second && qtRun->second->format().style() == f.style();
        m_pnNext.erase(m_pnNext.upper_bound(levelIndent), m_pnNext.end());
        if (!bullet && (m_pnNext.count(levelIndent) > 0 || (p.pnStart != 1 && !inQtRun))) {
            const auto next = m_pnNext.try_emplace(levelIndent, p.pnStart).first;
            marker = p.pnBefore + formatListNumber(next->second, style) + p.pnAfter;
            next->second = std::min(next->second + 1, 32767); // the reader's largest \pnstart
            m_pnAsText = true;
            return ListKind::Text;
        }
        QString text = p.pnBefore;
        if (!bullet)
            text += QChar(0) + p.pnAfter;
        else if (text.isEmpty())
            text = QString(QChar(0x2022));
        QString family;
        const auto font = m_fontByNumber.find(p.pnFont);
        if (p.pnFont >= 0 && font != m_fontByNumber.end())
            family = m_model.fonts[size_t(font->second)].name;
        if (!bullet) {
            f.setNumberPrefix(p.pnBefore);
            f.setNumberSuffix(p.pnAfter);
        }
        if (bullet && !p.pnBefore.isEmpty()) {
            f.setProperty(prop::BulletText, p.pnBefore);
            if (!family.isEmpty())
                f.setProperty(prop::BulletFont, family);
        }
        // Each run of the old numbering is a list of its own, as it is numbered here:
        // written as one, its runs read back numbered on from one another.
        if (!inQtRun)
            m_pnRuns = (m_pnRuns + 1) % (1 << 22); // the key stays an int in a file of any size
        f.setProperty(prop::ListSource, -1 - (m_pnRuns * 256 + p.pnLevel * 16 + style));
        f.setProperty(prop::ListLevels,
                      QVariantList{QVariant(QVariantList{kNfc[std::min<int>(style, 8)], p.pnStart, text,
                                                         family, QVariant(), QVariant(), 0, 0})});
        key = -1;
        return ListKind::Qt;
    }
    return ListKind::None;
}

void DocumentBuilder::applyList(int ls, QTextCursor& c, const QTextListFormat& format)
{
    const int level = format.indent();
    // An item of a level restarts the numbering of the levels below it.
    for (auto it = m_lists.lower_bound({ls, level + 1}); it != m_lists.end() && it->first.first == ls;)
        it = m_lists.erase(it);
    QPointer<QTextList>& list = m_lists[{ls, level}];
    if (list && list->format().style() == format.style()) {
        list->add(c.block());
        return;
    }
    list = c.createList(format);
}

DocumentBuilder::First DocumentBuilder::blocks(std::vector<Block>& blocks, QTextCursor& c, First first)
{
    // Paragraphs of one style that ask for it have no space between them.
    for (size_t i = 1; i < blocks.size(); ++i) {
        ParaProps& a = blocks[i - 1].props;
        ParaProps& b = blocks[i].props;
        if (!blocks[i - 1].table && !blocks[i].table && a.contextualSpace && b.contextualSpace &&
            a.style == b.style) {
            a.spaceAfter = 0;
            b.spaceBefore = 0;
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        Block& b = blocks[i];
        if (b.table) {
            // Qt leaves out the space after the paragraph before a table and
            // the space before the one after it; the table's margins hold them.
            const int before = i > 0 && !blocks[i - 1].table ? blocks[i - 1].props.spaceAfter : 0;
            const int after =
                i + 1 < blocks.size() && !blocks[i + 1].table ? blocks[i + 1].props.spaceBefore : 0;
            table(*b.table, b.props, c, before, after, first == First::NewBlock);
            first = First::Fresh;
            continue;
        }
        QTextListFormat listFormat;
        int listIndent = 0, listKey = -1;
        QString marker;
        const ListKind kind = listOf(b.props, listFormat, listIndent, listKey, marker);
        const bool inList = kind == ListKind::Qt;
        if (kind == ListKind::Text)
            b.listText = marker;
        if (!inList) {
            // The list text of a paragraph that no list stands for is its marker.
            if (!b.listText.isEmpty()) {
                b.text.prepend(b.listText + u'\t');
                for (Span& s : b.spans)
                    s.start += int(b.listText.size() + 1);
                // The marker takes the format of the text it comes before, but
                // not a picture's, a footnote mark's or a page field's: it would
                // become part of that object.
                if (!b.spans.empty() && plainText(b.spans.front())) {
                    b.spans.front().start = 0;
                    b.spans.front().length += int(b.listText.size() + 1);
                } else {
                    b.spans.insert(b.spans.begin(), Span{0, int(b.listText.size() + 1), b.markFormat, -1});
                    for (HiddenRun& run : b.hidden)
                        ++run.beforeSpan; // after the marker, as it came after the list text
                }
            }
            // The old numbering ends at a paragraph that is none of it. Its
            // lists sort first, under the key -1.
            if (!m_pnAsText) {
                while (!m_lists.empty() && m_lists.begin()->first.first == -1)
                    m_lists.erase(m_lists.begin());
                m_pnNext.clear();
            }
        }
        m_pnAsText = false;
        // Paragraphs with the same border are one bordered group: its bottom
        // border is under the last of them.
        const bool rule =
            b.props.borders[SideBottom].visible() &&
            !(i + 1 < blocks.size() && !blocks[i + 1].table &&
              blocks[i + 1].props.borders == b.props.borders && blocks[i + 1].props.left == b.props.left &&
              blocks[i + 1].props.right == b.props.right);
        // Word processors add the space after a paragraph to the space before the
        // next one; Qt takes the larger of the two. The space of the paragraph
        // above goes into this one's so that the sum shows.
        const int above =
            i > 0 && !blocks[i - 1].table && first == First::NewBlock && blocks[i - 1].footnote == b.footnote
                ? blocks[i - 1].props.spaceAfter
                : 0;
        QTextBlockFormat bf =
            blockFormat(b.props, inList, listIndent, !inList && !b.listText.isEmpty(), rule, above);
        if (b.footnote > 0)
            bf.setProperty(prop::Footnote, b.footnote);
        const QTextCharFormat mark = b.markFormat >= 0 ? charFormat(b.markFormat) : QTextCharFormat();
        switch (first) {
        case First::NewCell:
        case First::Fresh:
            if (first == First::NewCell ? !bf.isEmpty() : !(bf == c.blockFormat()))
                c.setBlockFormat(bf);
            // The mark's format only sizes an empty paragraph. The first block of a
            // table cell keeps the cell's own format in its character format, so
            // the mark's format is merged into it, not set.
            if (b.text.isEmpty() && b.listText.isEmpty())
                c.mergeBlockCharFormat(mark);
            break;
        case First::Keep:
            break;
        case First::NewBlock:
            c.insertBlock(bf, mark);
            break;
        }
        first = First::NewBlock;
        spans(b, c);
        if (inList)
            applyList(listKey, c, listFormat);
    }
    return first;
}

void buildDocument(Model& model, QTextCursor& cursor, bool wholeDocument)
{
    QTextDocument* doc = cursor.document();
    DocumentBuilder builder(model, doc);
    DocumentBuilder::First first = DocumentBuilder::First::Fresh;
    QTextBlockFormat restFormat = cursor.blockFormat();
    QTextCharFormat restChar = cursor.blockCharFormat();
    if (!wholeDocument && !cursor.atBlockStart())
        first = DocumentBuilder::First::Keep;
    else if (!wholeDocument && !cursor.atBlockEnd())
        first = DocumentBuilder::First::Fresh;
    // Footnotes follow the body as its last paragraphs. The paragraphs of a
    // note without a mark of their own come first: they are body text, and the
    // writer gives them back in the body, before the notes.
    std::stable_partition(model.notes.begin(), model.notes.end(),
                          [](const Block& b) { return b.footnote <= 0; });
    std::move(model.notes.begin(), model.notes.end(), std::back_inserter(model.body));
    model.notes.clear();
    first = builder.blocks(model.body, cursor, first);
    // After a table the cursor already stands in a block of its own.
    if (!wholeDocument && model.endsWithParagraphMark && first == DocumentBuilder::First::NewBlock)
        cursor.insertBlock(restFormat, restChar);
}

} // namespace orvane::rtf
