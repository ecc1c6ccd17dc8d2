// The tables of the header: fonts (with their character sets), colours, lists
// and list overrides, and the old paragraph numbering of \pn groups.

#include "ReaderImpl.h"

#include <algorithm>

namespace orvane::rtf {

namespace {

// Fills the model's font, colour, list and list override tables from the header's control words
// and the text between them, and writes \pn numbering into the paragraph properties the caller
// passes. Each word handler takes one control word and leaves what it learned in members or in the
// last table entry, so words must arrive in file order. A semicolon in the text completes a font
// name or a colour, while a level's text waits in m_destText until levelTextDone splits it. Number
// formats without a style of their own count as decimal.
uint8_t listStyleForNfc(int nfc)
{
    switch (nfc) {
    case 1:
        return ListUpperRoman;
    case 2:
        return ListLowerRoman;
    case 3:
        return ListUpperAlpha;
    case 4:
        return ListLowerAlpha;
    case 23:
        return ListBullet;
    case 255:
        return ListNone;
    default:
        return ListDecimal;
    }
}

// "Arial CE", "Times New Roman Cyr": names that older Windows gave a font for
// one character set. The font is the one without the suffix.
QString familyOf(QString name)
{
    // The match is case-sensitive, hence both " Cyr" and " CYR". The leading space keeps a name
    // that merely ends in the same letters whole.
    static const char* const suffixes[] = {" CE",     " Cyr",      " CYR",      " Greek",       " Tur",
                                           " Baltic", " (Hebrew)", " (Arabic)", " (Vietnamese)"};
    for (const char* suffix : suffixes) {
        const QLatin1String s(suffix);
        // The suffix must leave something over, so a name is not cut down to nothing. "Arial CE"
        // has 8 characters and loses 3, which leaves "Arial".
        if (name.size() > s.size() && name.endsWith(s)) {
            name.chop(s.size());
            break;
        }
    }
    return name;
}

} // namespace

// Font table: "{\f0\fswiss\fcharset0 Arial;}", or entries one after another
// without groups, each ended by a semicolon.
void ReaderImpl::fontTableWord(Kw kw, const Token& t)
{
    switch (kw) {
    case Kw::f: {
        // The last entry had a name but no closing semicolon. Feeding one in stores that name
        // under the old number, which has to happen before m_fontNumber changes.
        if (m_fontNumber >= 0 && !m_destText.isEmpty())
            fontTableText(u";");
        m_fontNumber = t.hasParam ? t.param : 0;
        m_destText.clear();
        const auto it = m_fontByNumber.find(m_fontNumber);
        // A number defined twice keeps its place in m_model.fonts and starts again from an empty
        // definition, so indexes already taken from m_fontByNumber still point at the right font.
        if (it == m_fontByNumber.end()) {
            m_fontByNumber.emplace(m_fontNumber, int(m_model.fonts.size()));
            m_model.fonts.emplace_back();
            m_model.fonts.back().number = m_fontNumber;
        } else {
            m_model.fonts[size_t(it->second)] = FontDef();
            m_model.fonts[size_t(it->second)].number = m_fontNumber;
        }
        break;
    }
    case Kw::fcharset:
        // m_fontNumber is -1 until the first \f, and \f creates the map entry. The check therefore
        // comes before the lookup, since operator[] would otherwise add a number pointing at font
        // 0.
        if (m_fontNumber >= 0 && t.hasParam) {
            FontDef& font = m_model.fonts[size_t(m_fontByNumber[m_fontNumber])];
            font.charset = t.param;
            font.codePage = codePageForCharset(t.param);
        }
        break;
    case Kw::fnil:
    case Kw::froman:
    case Kw::fswiss:
    case Kw::fmodern:
    case Kw::fscript:
    case Kw::fdecor:
    case Kw::ftech:
    case Kw::fbidi:
        if (m_fontNumber >= 0)
            m_model.fonts[size_t(m_fontByNumber[m_fontNumber])].family = kw;
        break;
    case Kw::cpg:
        if (m_fontNumber >= 0 && t.hasParam && t.param > 0) {
            FontDef& font = m_model.fonts[size_t(m_fontByNumber[m_fontNumber])];
            font.codePage = m_codePages.get(t.param).number();
        }
        break;
    default:
        // A destination nested in an entry is skipped, so that its text does not run into the font
        // name collected in m_destText.
        if (isDestination(kw))
            setDestination(Dest::Skip);
        break;
    }
}

void ReaderImpl::fontTableText(QStringView text)
{
    for (QChar c : text) {
        if (c != u';') {
            m_destText.append(c);
            continue;
        }
        if (m_fontNumber >= 0) {
            FontDef& font = m_model.fonts[size_t(m_fontByNumber[m_fontNumber])];
            if (font.name.isEmpty()) {
                font.name = familyOf(m_destText.trimmed());
                // The Symbol font's bytes are Greek letters and signs; other
                // symbol fonts (Wingdings...) keep their bytes as Latin text.
                if (isSymbolFamily(font.name))
                    font.codePage = kSymbolCodePage;
            }
        }
        m_destText.clear();
    }
}

void ReaderImpl::colorTableWord(Kw kw, const Token& t)
{
    // A component without a number is 0, and one out of range goes to the nearest end: \red300
    // gives 255.
    const int v = t.hasParam ? std::clamp(t.param, 0, 255) : 0;
    switch (kw) {
    case Kw::red:
        m_colorRed = v;
        break;
    case Kw::green:
        m_colorGreen = v;
        break;
    case Kw::blue:
        m_colorBlue = v;
        break;
    default:
        break;
    }
}

// Only the semicolons matter here, each closing one entry. ";\red255;" gives two colours: the
// automatic one at index 0 and pure red at index 1, the missing green and blue counting as 0.
void ReaderImpl::colorTableText(std::string_view bytes)
{
    for (char c : bytes) {
        if (c != ';')
            continue;
        if (m_colorRed < 0 && m_colorGreen < 0 && m_colorBlue < 0)
            m_model.colors.emplace_back(); // "auto"
        else
            m_model.colors.emplace_back(std::max(m_colorRed, 0), std::max(m_colorGreen, 0),
                                        std::max(m_colorBlue, 0));
        // Back to -1, meaning not given. Left as they were, the components would turn a following
        // empty entry into a copy of this colour.
        m_colorRed = m_colorGreen = m_colorBlue = -1;
        if (m_model.colors.size() > 4096)
            setDestination(Dest::Skip);
    }
}

void ReaderImpl::styleSheetText(std::string_view bytes)
{
    // Only the name of one style matters: the character style of note numbers.
    for (char c : bytes) {
        if (c != ';') {
            if (m_destText.size() < 64)
                m_destText.append(QLatin1Char(c));
            continue;
        }
        if (m_charStyle && m_styleSuper &&
            m_destText.trimmed().compare(QLatin1String("footnote reference"), Qt::CaseInsensitive) == 0)
            m_model.footnoteReferenceRaised = true;
        m_destText.clear();
        m_charStyle = m_styleSuper = false;
    }
}

void ReaderImpl::listTableWord(Kw kw, const Token& t)
{
    auto& lists = m_model.lists;
    const int v = t.hasParam ? t.param : 0;
    ListLevelDef* level = levelBeingRead();
    switch (kw) {
    case Kw::list:
        if (lists.size() < 10000)
            lists.emplace_back();
        m_levelOfOverride = false;
        break;
    case Kw::listlevel:
        m_levelOfOverride = false;
        if (!lists.empty() && lists.back().levels.size() < 9)
            lists.back().levels.emplace_back();
        else
            setDestination(Dest::Skip);
        break;
    case Kw::listid:
        if (!lists.empty())
            lists.back().id = v;
        break;
    case Kw::levelnfc:
    case Kw::levelnfcn:
        if (level) {
            // A format beyond the known codes is numbered in decimals, as other
            // unknown ones are; it goes out again as decimal, not as the
            // nearest code (255, no number).
            const int nfc = v >= 0 && v <= 255 ? v : 0;
            level->style = listStyleForNfc(nfc);
            level->nfc = nfc;
        }
        break;
    case Kw::levelfollow:
        if (level)
            level->follow = clampInt(v, 0, 2);
        break;
    case Kw::leveljc:
        if (level)
            level->jc = clampInt(v, 0, 2);
        break;
    case Kw::levelstartat:
        if (level)
            level->startAt = clampInt(v, 0, kMaxListNumber);
        break;
    case Kw::fi:
        if (level) {
            level->firstLine = clampInt(v, -31680, 31680);
            level->hasIndents = true;
        }
        break;
    case Kw::li:
    case Kw::lin:
        if (level) {
            level->left = clampInt(v, -31680, 31680);
            level->hasIndents = true;
        }
        break;
    case Kw::f:
        if (level)
            level->font = v;
        break;
    case Kw::leveltext:
        if (level) {
            setDestination(Dest::LevelText);
            m_destText.clear();
        } else {
            setDestination(Dest::Skip);
        }
        break;
    default:
        if (isDestination(kw))
            setDestination(Dest::Skip);
        break;
    }
}

// "\'02\'00." : a length, then the text with the level numbers as bytes 0 to 8.
ListLevelDef* ReaderImpl::levelBeingRead()
{
    if (m_levelOfOverride) {
        auto& overrides = m_model.listOverrides;
        return overrides.empty() || overrides.back().ownLevels.empty()
                   ? nullptr
                   : &overrides.back().ownLevels.back().second;
    }
    auto& lists = m_model.lists;
    return lists.empty() || lists.back().levels.empty() ? nullptr : &lists.back().levels.back();
}

void ReaderImpl::levelTextDone()
{
    ListLevelDef* read = levelBeingRead();
    if (!read || m_destText.isEmpty())
        return;
    ListLevelDef& level = *read;
    const int length = m_destText.at(0).unicode();
    QString body = m_destText.mid(1, length);
    // A length that counts the closing ";" takes it in; a ";" within the length and
    // before the closing one is text (a marker "1;").
    if (body.endsWith(u';') && 1 + length >= m_destText.size())
        body.chop(1);
    // Below the tab, characters 0 to 8 are the level numbers; the others are
    // no text and would reach the marker.
    body.removeIf([](QChar c) { return c.unicode() > 9 && c.unicode() < 0x20; });
    level.text = body;
    level.hasText = true;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i).unicode() < 9) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        // No number in the text: whatever the number format, a bullet.
        level.numbered = false;
        level.prefix = body;
        level.bullet = body.isEmpty() ? 0 : body.at(0).unicode();
        return;
    }
    level.prefix = body.left(first);
    level.suffix = body.mid(last + 1);
}

void ReaderImpl::listOverrideWord(Kw kw, const Token& t)
{
    auto& overrides = m_model.listOverrides;
    switch (kw) {
    case Kw::listoverride:
        if (overrides.size() < 10000)
            overrides.emplace_back();
        break;
    case Kw::listid:
        if (!overrides.empty())
            overrides.back().listId = t.param;
        break;
    case Kw::ls:
        if (!overrides.empty())
            overrides.back().number = t.param;
        break;
    case Kw::lfolevel:
        if (!overrides.empty())
            ++overrides.back().levels;
        break;
    case Kw::listlevel:
        // The level's format anew (\listoverrideformat), read as the list's levels are.
        if (!overrides.empty() && overrides.back().levels > 0 && overrides.back().ownLevels.size() < 9) {
            ListOverride& o = overrides.back();
            o.ownLevels.emplace_back(std::min(o.levels - 1, 8), ListLevelDef());
            m_levelOfOverride = true;
            setDestination(Dest::ListTable);
        } else {
            setDestination(Dest::Skip);
        }
        break;
    case Kw::levelstartat:
        // In an \lfolevel group, or (as some writers do) straight in the override.
        if (!overrides.empty()) {
            ListOverride& o = overrides.back();
            o.startAt[size_t(std::clamp(o.levels - 1, 0, 8))] = clampInt(t.param, 0, kMaxListNumber);
        }
        break;
    default:
        if (isDestination(kw))
            setDestination(Dest::Skip);
        break;
    }
}

void ReaderImpl::pnWord(Kw kw, const Token& t, ParaProps& p)
{
    switch (kw) {
    case Kw::pnlvl:
        p.pnLevel = std::clamp(t.hasParam ? t.param : 1, 1, 9);
        break;
    case Kw::pnlvlblt:
        p.pnLevel = 10;
        p.pnStyle = ListBullet;
        break;
    case Kw::pnlvlbody:
        p.pnLevel = 11;
        break;
    case Kw::pnlvlcont:
        p.pnLevel = 0;
        break;
    case Kw::pndec:
        p.pnStyle = ListDecimal;
        break;
    case Kw::pnucltr:
        p.pnStyle = ListUpperAlpha;
        break;
    case Kw::pnlcltr:
        p.pnStyle = ListLowerAlpha;
        break;
    case Kw::pnucrm:
        p.pnStyle = ListUpperRoman;
        break;
    case Kw::pnlcrm:
        p.pnStyle = ListLowerRoman;
        break;
    case Kw::pnf:
        p.pnFont = t.hasParam ? t.param : -1;
        break;
    case Kw::pnstart:
        p.pnStart = clampInt(t.hasParam ? t.param : 1, 0, kMaxListNumber);
        break;
    default:
        break;
    }
}

} // namespace orvane::rtf
