// Control words of the body: character and paragraph formats, and the words
// that end paragraphs, cells and rows or stand for characters.

#include "Fasce.h"
#include "ReaderImpl.h"

#include <algorithm>

namespace orvane::rtf {

// Returns false for a word that is no character format, so the caller can try others. Every
// accepted word ends at the bottom, where the cached format index is dropped; without that,
// formatIndex() would go on returning the format from before the change.
bool ReaderImpl::charWord(Kw kw, const Token& t)
{
    CharProps& c = state().chars;
    switch (kw) {
    case Kw::b:
        c.bold = toggle(t);
        break;
    case Kw::i:
        c.italic = toggle(t);
        break;
    // The two strike words share their state: \strike turns a double line into a single one, and
    // \striked0 clears both fields.
    case Kw::strike:
        c.strike = toggle(t);
        c.doubleStrike = 0;
        break;
    case Kw::striked:
        c.strike = toggle(t);
        c.doubleStrike = c.strike;
        break;
    case Kw::expndtw:
        c.spacing = t.hasParam ? clampInt(t.param, -31680, 31680) : 0;
        break;
    case Kw::expnd: // quarter points
        // A quarter point is 5 twips, so \expnd4 gives 20, one point. The limit 6336 * 5 = 31680
        // is the same as that of \expndtw.
        c.spacing = t.hasParam ? clampInt(t.param, -6336, 6336) * 5 : 0;
        break;
    case Kw::lang:
        c.language = int16_t(t.hasParam ? clampInt(t.param, 0, 32767) : 0);
        break;
    case Kw::fs:
        // Half points: a missing, zero or negative size becomes 24, which is 12 points, and \fs1
        // is raised to 2.
        c.halfPoints = int16_t(t.hasParam && t.param > 0 ? clampInt(t.param, 2, 3276) : 24);
        break;
    case Kw::f:
        c.font = t.hasParam ? t.param : -1;
        // The bytes that follow are encoded in the charset of the new font, so the code page has
        // to change together with it.
        state().codePage = codePageForFont(c.font);
        break;
    case Kw::cf:
        c.foreground = t.hasParam ? t.param : -1;
        break;
    case Kw::cb:
    case Kw::chcbpat:
        c.background = t.hasParam ? t.param : -1;
        break;
    case Kw::highlight:
        // Colour 0 means no highlight and is stored as -1, whereas \cf and \cb keep a 0 as given.
        c.highlight = t.hasParam && t.param > 0 ? t.param : -1;
        break;
    case Kw::up:
        c.offset = int16_t(t.hasParam ? clampInt(t.param, -3276, 3276) : 6);
        break;
    case Kw::dn:
        c.offset = int16_t(t.hasParam ? -clampInt(t.param, -3276, 3276) : -6);
        break;
    case Kw::super:
        // Superscript and subscript exclude each other by sharing one field. Switching either off
        // returns to the normal position, whichever was set.
        c.vertical = toggle(t) ? 1 : 0;
        break;
    case Kw::sub:
        c.vertical = toggle(t) ? 2 : 0;
        break;
    case Kw::nosupersub:
        c.vertical = 0;
        break;
    case Kw::plain:
        c.reset();
        // reset() takes away the font as well, so the code page goes back to that of the default
        // font.
        state().codePage = codePageForFont(-1);
        break;
    case Kw::v:
        c.hidden = toggle(t);
        break;
    case Kw::caps:
        c.caps = toggle(t);
        break;
    case Kw::scaps:
        c.smallCaps = toggle(t);
        break;
    default:
        if (!underlineWord(kw, t))
            return false;
        break;
    }
    state().charFormat = -1;
    return true;
}

// The kinds of underline; words Qt has no line for keep their kind for the file.
bool ReaderImpl::underlineWord(Kw kw, const Token& t)
{
    CharProps& c = state().chars;
    switch (kw) {
    case Kw::ul:
        c.underline = toggle(t) ? UnderlineSingle : UnderlineNone;
        break;
    case Kw::ulnone:
        c.underline = UnderlineNone;
        break;
    case Kw::uld:
    case Kw::ulthd:
        c.underline = toggle(t) ? UnderlineDotted : UnderlineNone;
        break;
    case Kw::uldash:
    case Kw::uldashd:
    case Kw::uldashdd:
    case Kw::ulthdash:
    case Kw::ulthdashd:
    case Kw::ulthdashdd:
    case Kw::ulthldash:
    case Kw::ulldash:
        c.underline = toggle(t) ? UnderlineDashed : UnderlineNone;
        break;
    case Kw::ulwave:
    case Kw::ulhwave:
    case Kw::ululdbwave:
        c.underline = toggle(t) ? UnderlineWave : UnderlineNone;
        break;
    case Kw::uldb:
        c.underline = toggle(t) ? UnderlineDouble : UnderlineNone;
        break;
    case Kw::ulth:
        c.underline = toggle(t) ? UnderlineThick : UnderlineNone;
        break;
    case Kw::ulw:
        c.underline = toggle(t) ? UnderlineWords : UnderlineNone;
        break;
    default:
        return false;
    }
    return true;
}

// Changes the current group's copy of the paragraph; it takes effect when a paragraph, cell or row
// mark reads that copy. Words not known here are passed on to tabWord(), whose answer is returned.
bool ReaderImpl::paraWord(Kw kw, const Token& t)
{
    ParaProps& p = state().para;
    // A word without a number counts as 0, so a bare \li removes the left indent.
    const int v = t.hasParam ? t.param : 0;
    switch (kw) {
    case Kw::pard:
        p.reset();
        // A tab kind or leader still waiting for its \tx must not reach the next paragraph's
        // stops. A border target is dropped only if it is the paragraph's; others stay in force.
        m_tabKind = 0;
        m_tabLeader = 0;
        if (m_borderTarget == BorderTarget::Paragraph || m_borderTarget == BorderTarget::ParagraphBox)
            m_borderTarget = BorderTarget::None;
        break;
    case Kw::cbpat:
        p.background = v;
        break;
    case Kw::cfpat:
        p.patternColor = v;
        break;
    case Kw::shading:
        // In hundredths of a percent: 2500 is a quarter, 10000 solid.
        p.shading = clampInt(v, 0, 10000);
        break;
    case Kw::ql:
        p.align = 0;
        break;
    case Kw::qc:
        p.align = 1;
        break;
    case Kw::qr:
        p.align = 2;
        break;
    case Kw::qj:
    case Kw::qd:
        p.align = 3;
        break;
    case Kw::li:
    case Kw::lin:
        p.left = clampInt(v, -31680, 31680);
        // Records that the indent was written, so that an explicit \li0 can be told from no \li at
        // all.
        p.indentsGiven |= IndentLeft;
        break;
    case Kw::ri:
    case Kw::rin:
        p.right = clampInt(v, -31680, 31680);
        break;
    case Kw::fi:
        p.firstLine = clampInt(v, -31680, 31680);
        p.indentsGiven |= IndentFirst;
        break;
    case Kw::sb:
        p.spaceBefore = clampInt(v, 0, 31680);
        break;
    case Kw::sa:
        p.spaceAfter = clampInt(v, 0, 31680);
        break;
    case Kw::sl:
        // The sign is kept: a negative value asks for exactly that height, a positive one for at
        // least that height, unless \slmult makes it a multiple.
        p.lineSpacing = clampInt(v, -31680, 31680);
        break;
    case Kw::slmult:
        p.lineMultiple = v != 0;
        break;
    case Kw::keep:
        p.keep = toggle(t);
        break;
    case Kw::s:
        p.style = v;
        // A page break belonging to the style is copied into the paragraph here. It is only ever
        // switched on, so a \pagebb0 must come after \s to remove it.
        if (m_pageBreakStyles.count(v))
            p.pageBreakBefore = true;
        break;
    case Kw::contextualspace:
        p.contextualSpace = toggle(t);
        break;
    case Kw::keepn:
        p.keepNext = toggle(t);
        break;
    case Kw::widctlpar:
        p.widowControl = 1;
        break;
    case Kw::nowidctlpar:
        p.widowControl = 0;
        break;
    case Kw::pagebb:
        p.pageBreakBefore = toggle(t);
        break;
    case Kw::intbl:
        p.inTable = toggle(t);
        break;
    case Kw::itap:
        // Keeps the table depth asked for within what Story can nest.
        p.nesting = clampInt(v, 0, Story::kMaxNesting);
        break;
    case Kw::ls:
        p.listOverride = v;
        break;
    case Kw::ilvl:
        p.listLevel = clampInt(v, 0, 8);
        break;
    case Kw::outlinelevel:
        p.outlineLevel = int8_t(clampInt(v, -1, 9));
        break;
    case Kw::rtlpar:
        p.rightToLeft = true;
        break;
    case Kw::ltrpar:
        p.rightToLeft = false;
        break;
    case Kw::pnlvl:
    case Kw::pnlvlblt:
    case Kw::pnlvlbody:
    case Kw::pnlvlcont:
    case Kw::pndec:
    case Kw::pnucltr:
    case Kw::pnlcltr:
    case Kw::pnucrm:
    case Kw::pnlcrm:
        // p is this group's copy. If the word stands in a numbering group, endDestination()
        // carries the result to the surrounding paragraph.
        pnWord(kw, t, p);
        p.hasPn = p.pnLevel > 0;
        break;
    default:
        return tabWord(kw, t);
    }
    return true;
}

// Tab stops: their kind and leader come first, \tx sets the stop.
bool ReaderImpl::tabWord(Kw kw, const Token& t)
{
    ParaProps& p = state().para;
    switch (kw) {
    case Kw::tqr:
        m_tabKind = 2;
        break;
    case Kw::tqc:
        m_tabKind = 1;
        break;
    case Kw::tqdec:
        m_tabKind = 3;
        break;
    case Kw::tb:
        m_tabKind = 0;
        break;
    case Kw::tldot:
        m_tabLeader = LeaderDot;
        break;
    case Kw::tlmdot:
        m_tabLeader = LeaderMiddleDot;
        break;
    case Kw::tlhyph:
        m_tabLeader = LeaderHyphen;
        break;
    case Kw::tlul:
        m_tabLeader = LeaderUnderline;
        break;
    case Kw::tlth:
        m_tabLeader = LeaderThick;
        break;
    case Kw::tleq:
        m_tabLeader = LeaderEqual;
        break;
    case Kw::tx: {
        // Lists are shared between paragraphs, so one is never changed in place: the stops are
        // copied, extended and looked up again. \tx720\tx1440 stores {720} as list 0 and {720,
        // 1440} as list 1; a paragraph repeating these words gets 0, then 1, and adds nothing.
        std::vector<TabStop> stops;
        if (p.tabs >= 0)
            stops = m_model.tabLists[size_t(p.tabs)];
        // From the 65th stop on, \tx leaves the list as it is but still uses up the kind and
        // leader set before it.
        if (stops.size() < 64) {
            stops.push_back(TabStop{clampInt(t.hasParam ? t.param : 0, 0, 31680), m_tabKind, m_tabLeader});
            // Every paragraph repeats its stops: the same list is kept once.
            QByteArray key(reinterpret_cast<const char*>(stops.data()),
                           qsizetype(stops.size() * sizeof(TabStop)));
            const auto it = m_tabListIndex.constFind(key);
            if (it != m_tabListIndex.constEnd()) {
                p.tabs = it.value();
            } else {
                // The index is the size before the push, which moves `stops` away; the key was
                // built from them earlier.
                p.tabs = int(m_model.tabLists.size());
                m_tabListIndex.insert(key, p.tabs);
                m_model.tabLists.push_back(std::move(stops));
            }
        }
        // Kind and leader hold for one stop: in \tqr\tldot\tx5000\tx7000 the second is a plain
        // left tab without dots.
        m_tabKind = 0;
        m_tabLeader = 0;
        break;
    }
    default:
        return false;
    }
    return true;
}

bool ReaderImpl::specialWord(Kw kw, const Token& t)
{
    // Marks that end paragraphs, cells or rows count only in the body. Elsewhere they are accepted
    // without effect, so that no later method tries them.
    const bool body = state().dest == Dest::Body;
    switch (kw) {
    case Kw::par:
    case Kw::column:
        if (body)
            endParagraph();
        return true;
    case Kw::sect:
        if (body) {
            // The section mark ends its last paragraph; after a paragraph mark
            // there is none left to end, and it makes no empty one.
            if (!story().pendingEmpty())
                endParagraph();
            // Whether the next section starts a page is told by its own
            // properties: those that follow, or, without a \sectd, those of
            // the section before.
            m_sectionStarted = true;
            // Beyond the limit no further section is added and m_section stays at the last one;
            // the text is read on all the same. After the push m_section equals the count, one
            // more than the new entry's index.
            if (m_model.sections.size() < 10000) {
                m_model.sections.emplace_back();
                m_section = int(m_model.sections.size());
            }
        }
        return true;
    case Kw::sectd: {
        // A section's defaults: its running texts stay.
        SectionProps& s = currentSection();
        s.restart = false;
        s.start = 1;
        s.format = 0;
        s.headerY = 720;
        s.footerY = 720;
        s.paperW = s.paperH = 0;
        s.landscape = false;
        s.pageBorders = {};
        s.pageBorderOptions = 0;
        s.breakKind = InterruzionePagina;
        s.columns = 1;
        s.columnSpace = 720;
        s.lineBetween = false;
        s.margins = {-1, -1, -1, -1};
        // Only sections after a \sect lose the flag; in the first one a \titlepg read before
        // \sectd survives.
        if (m_section > 0)
            s.titlePage = false;
        // Back to the default break, a new page. A \sbknone or \sbkcol after \sectd clears it
        // again, so the order of the words matters.
        m_sectionNewPage = true;
        return true;
    }
    case Kw::sbkpage:
    case Kw::sbkeven:
    case Kw::sbkodd:
    case Kw::sbknone:
    case Kw::sbkcol:
        currentSection().breakKind = kw == Kw::sbkpage   ? InterruzionePagina
                                     : kw == Kw::sbkeven ? InterruzionePari
                                     : kw == Kw::sbkodd  ? InterruzioneDispari
                                     : kw == Kw::sbknone ? InterruzioneContinua
                                                         : InterruzioneColonna;
        // Printed in one column, a section after a column break goes on on the page.
        m_sectionNewPage = kw != Kw::sbknone && kw != Kw::sbkcol;
        return true;
    case Kw::page:
        if (body)
            story().pageBreak(state().para, formatIndex());
        return true;
    case Kw::line:
        // The line separator breaks the line without ending the paragraph. bodyChar() looks at the
        // destination itself, so no check of `body` is needed.
        bodyChar(0x2028);
        return true;
    case Kw::tab:
        bodyChar('\t');
        return true;
    case Kw::cell:
        if (body) {
            // A cell counts as content even when empty, so a waiting section starts here. This
            // must come before endCell(), while the story can still put the break ahead of the
            // table.
            sectionStart(true);
            story().endCell(state().para, formatIndex(), false);
        }
        return true;
    case Kw::nestcell:
        if (body) {
            sectionStart(true);
            story().endCell(state().para, formatIndex(), true);
        }
        return true;
    case Kw::row:
        if (body) {
            sectionStart(true);
            story().endRow(state().para, formatIndex(), false);
        }
        return true;
    case Kw::nestrow:
        if (body)
            story().endRow(state().para, formatIndex(), true);
        return true;
    case Kw::chftn:
        if (body)
            footnoteMark();
        return true;
    default:
        // The order is free, as the two methods share no word; an unknown one yields false from
        // both.
        return characterWord(kw) || documentWord(kw, t);
    }
}

// Control words that stand for one character.
bool ReaderImpl::characterWord(Kw kw)
{
    // These characters are given as Unicode and need no code page, but they go through bodyChar()
    // like typed text: they can be hidden, or become part of a font name or field instruction.
    switch (kw) {
    case Kw::emdash:
        bodyChar(0x2014);
        return true;
    case Kw::endash:
        bodyChar(0x2013);
        return true;
    case Kw::emspace:
        bodyChar(0x2003);
        return true;
    case Kw::enspace:
        bodyChar(0x2002);
        return true;
    case Kw::qmspace:
        bodyChar(0x2005);
        return true;
    case Kw::bullet:
        bodyChar(0x2022);
        return true;
    case Kw::lquote:
        bodyChar(0x2018);
        return true;
    case Kw::rquote:
        bodyChar(0x2019);
        return true;
    case Kw::ldblquote:
        bodyChar(0x201c);
        return true;
    case Kw::rdblquote:
        bodyChar(0x201d);
        return true;
    case Kw::zwj:
        bodyChar(0x200d);
        return true;
    case Kw::zwnj:
        bodyChar(0x200c);
        return true;
    case Kw::ltrmark:
        bodyChar(0x200e);
        return true;
    case Kw::rtlmark:
        bodyChar(0x200f);
        return true;
    default:
        return false;
    }
}

// The document's own properties: code page, default font and language, page.
bool ReaderImpl::documentWord(Kw kw, const Token& t)
{
    // Cases that end in `break` change how bytes are decoded and go on to the loop below; those
    // that return leave the code pages alone.
    switch (kw) {
    case Kw::ansi:
        m_docCodePage = 1252;
        break;
    case Kw::mac:
        m_docCodePage = 10000;
        break;
    case Kw::pc:
        m_docCodePage = 437;
        break;
    case Kw::pca:
        m_docCodePage = 850;
        break;
    case Kw::ansicpg:
        if (t.hasParam && t.param > 0)
            m_docCodePage = m_codePages.get(t.param).number();
        break;
    case Kw::deff:
        m_defaultFont = t.hasParam ? t.param : 0;
        break;
    case Kw::stshfloch:
        m_model.styleFont = t.hasParam ? t.param : -1;
        return true;
    case Kw::paperw:
        m_model.page.width = clampInt(t.param, 0, 31680);
        return true;
    case Kw::paperh:
        m_model.page.height = clampInt(t.param, 0, 31680);
        return true;
    case Kw::margl:
        m_model.page.left = clampInt(t.param, 0, 31680);
        return true;
    case Kw::margr:
        m_model.page.right = clampInt(t.param, 0, 31680);
        return true;
    case Kw::margt:
        m_model.page.top = clampInt(t.param, 0, 31680);
        return true;
    case Kw::margb:
        m_model.page.bottom = clampInt(t.param, 0, 31680);
        return true;
    case Kw::deftab:
        m_model.defaultTab = std::clamp(t.param, 0, 31680);
        return true;
    case Kw::deflang:
        if (t.hasParam && t.param > 0)
            m_model.language = std::min(t.param, 32767);
        return true;
    default:
        return false;
    }
    // The document's code page or default font changed: text already in groups
    // follows.
    for (GroupState& g : m_stack)
        g.codePage = codePageForFont(g.chars.font);
    return true;
}

void ReaderImpl::sectionStart(bool content)
{
    // The first paragraph or table of a section that starts a page carries the
    // break; empty paragraphs before it wait with it.
    if (!m_sectionStarted || !content || m_headerFooterDepth > 0)
        return;
    // Cleared before the marks are placed, so that one section start is handed over once, to
    // whichever paragraph, cell or row comes first.
    m_sectionStarted = false;
    if (m_sectionNewPage)
        story().breakBeforeNext();
    if (m_section > 0)
        story().sectionBeforeNext(m_section);
}

void ReaderImpl::endParagraph()
{
    // A section that began after a table's last row starts at this paragraph,
    // not at the table.
    story().goToLevelOf(state().para);
    // In \sect\par Text\par the first \par ends an empty paragraph and the section keeps waiting;
    // the second has content and carries the break. It has to be set before endParagraph()
    // completes that paragraph.
    sectionStart(!story().pendingEmpty());
    story().endParagraph(state().para, formatIndex());
}

} // namespace orvane::rtf
