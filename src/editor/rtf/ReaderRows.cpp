// Row definitions of tables: \trowd, the cell properties and \cellx.

#include "ReaderImpl.h"

#include <QTextFrameFormat>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace orvane::rtf {

namespace {

// Qt counts BorderStyle_None as 0, so the shift stores it as 1 and BorderStyle_Solid, 3, as 4. A
// border set to none by a word thus never gets the value 0.
uint8_t borderStyle(QTextFrameFormat::BorderStyle s)
{
    return uint8_t(int(s) + 1);
}

} // namespace

// The one border that style, width and colour words now apply to, or null for None and
// ParagraphBox. Callers may use the result unchecked only right after setting one of the four
// targets handled here. Fetch it anew for each word, as \trowd and \cellx replace what it points
// into.
BorderProps* ReaderImpl::border()
{
    switch (m_borderTarget) {
    case BorderTarget::Cell:
        return &m_cellDef.borders[m_borderSide];
    case BorderTarget::Row:
        return &rowDefining().borders[m_borderSide];
    case BorderTarget::Paragraph:
        return &state().para.borders[m_borderSide];
    case BorderTarget::Page:
        return &currentSection().pageBorders[m_borderSide];
    default:
        return nullptr;
    }
}

// Applies a change to the current border, or to each border of the paragraph after \box. With no
// target the change is dropped, as for a \brdrw that comes after \cellx and before the next side
// is named.
template <class F>
void ReaderImpl::changeBorders(F change)
{
    if (m_borderTarget == BorderTarget::ParagraphBox) {
        for (BorderProps& b : state().para.borders)
            change(b);
    } else if (BorderProps* b = border()) {
        change(*b);
    }
}

// The definitions are indexed by nesting level itself, not by level less one: level 2 needs a list
// of three. The list grows on demand, so a row word that comes without a \trowd still has a
// definition to change.
RowDef& ReaderImpl::rowDefining()
{
    if (size_t(m_definingLevel) >= m_rowDefs.size())
        m_rowDefs.resize(size_t(m_definingLevel) + 1);
    return m_rowDefs[size_t(m_definingLevel)];
}

namespace {

// Words of a row's layout that go out again as they came. Sorted.
constexpr std::string_view kRowLayoutWords[] = {
    "tblind", "tblindtype", "trautofit", "trftsWidth", "trftsWidthA", "trftsWidthB",
    "trrh",   "trspdb",     "trspdfb",   "trspdfl",    "trspdfr",     "trspdft",
    "trspdl", "trspdr",     "trspdt",    "trwWidth",   "trwWidthA",   "trwWidthB",
};

// The search relies on the order of the list: a word added out of place may not be found, or may
// hide others.
bool isRowLayoutWord(std::string_view word)
{
    return std::binary_search(std::begin(kRowLayoutWords), std::end(kRowLayoutWords), word);
}

} // namespace

// Last in the chain of word(), which ignores the result. Row words are handled here, and what is
// left goes on to cellWord() and then borderWord(), so this is also the way in for the borders of
// paragraphs and pages.
bool ReaderImpl::rowWord(Kw kw, const Token& t)
{
    const int v = t.hasParam ? t.param : 0;
    switch (kw) {
    case Kw::trowd: {
        // Inside \nesttableprops the row belongs to a nested table, so its level is at least 2: a
        // depth of 1 gives 2, a depth of 3 gives 3. Elsewhere the level is 1, whatever the depth.
        m_definingLevel = state().nestTableProps ? std::max(2, story().depth()) : 1;
        m_definingLevel = std::min(m_definingLevel, Story::kMaxNesting);
        // A new definition takes nothing over from the row before it. The cell being gathered and
        // the border target go too, or leftovers would reach the first new cell.
        rowDefining() = RowDef();
        m_cellDef = CellDef();
        m_borderTarget = BorderTarget::None;
        break;
    }
    case Kw::cellx: {
        // \cellx ends a cell: the properties gathered in m_cellDef before it are stored with its
        // right edge. Past 256 cells nothing is stored, but the gathering still starts afresh.
        RowDef& def = rowDefining();
        if (def.cells.size() < 256) {
            m_cellDef.right = std::clamp(v, -31680, kMaxCellRight);
            def.cells.push_back(m_cellDef);
        }
        m_cellDef = CellDef();
        // Without this, a stray border word would change the next cell, on the side named last.
        m_borderTarget = BorderTarget::None;
        break;
    }
    case Kw::trgaph:
        rowDefining().gap = std::clamp(v, 0, 31680);
        break;
    case Kw::trleft:
        rowDefining().left = std::clamp(v, -31680, 31680);
        break;
    case Kw::trql:
        rowDefining().align = 0;
        break;
    case Kw::trqc:
        rowDefining().align = 1;
        break;
    case Kw::trqr:
        rowDefining().align = 2;
        break;
    case Kw::trhdr:
        // The bare word switches the property on, and a number of 0 switches it off: \trhdr sets
        // it, \trhdr0 clears it.
        rowDefining().header = !t.hasParam || t.param != 0;
        break;
    case Kw::trkeep:
        rowDefining().keep = !t.hasParam || t.param != 0;
        break;
    case Kw::trpaddl:
        rowDefining().padding[SideLeft] = std::clamp(v, 0, 31680);
        break;
    case Kw::trpaddr:
        rowDefining().padding[SideRight] = std::clamp(v, 0, 31680);
        break;
    case Kw::trpaddt:
        rowDefining().padding[SideTop] = std::clamp(v, 0, 31680);
        break;
    case Kw::trpaddb:
        rowDefining().padding[SideBottom] = std::clamp(v, 0, 31680);
        break;
    case Kw::trbrdrt:
    case Kw::trbrdrl:
    case Kw::trbrdrb:
    case Kw::trbrdrr: {
        // Naming a side makes it the target of the border words that follow, and clears it first,
        // so that a side named twice keeps nothing of its first description.
        m_borderTarget = BorderTarget::Row;
        m_borderSide = kw == Kw::trbrdrt   ? SideTop
                       : kw == Kw::trbrdrl ? SideLeft
                       : kw == Kw::trbrdrb ? SideBottom
                                           : SideRight;
        *border() = BorderProps();
        break;
    }
    default:
        // Layout words are kept as text with their numbers, in the order they came: \trrh with
        // -300 is appended as "\trrh-300".
        if (kw == Kw::Unknown && isRowLayoutWord(t.text)) {
            QByteArray& words = rowDefining().layoutWords;
            // The size is checked before a whole word is added, so the text may end a little over
            // 512 but never in the middle of a word. Words after that are dropped, yet still count
            // as handled.
            if (words.size() < 512) {
                words.append('\\');
                words.append(t.text.data(), qsizetype(t.text.size()));
                if (t.hasParam)
                    words.append(QByteArray::number(t.param));
            }
            return true;
        }
        return cellWord(kw, t) || borderWord(kw, t);
    }
    return true;
}

// Changes only m_cellDef, which joins the row at the next \cellx, so a cell's words must stand
// before its \cellx. In \clvertalc\cellx2000\cellx4000 only the first cell gets vertical 1; the
// second has the defaults of CellDef.
bool ReaderImpl::cellWord(Kw kw, const Token& t)
{
    const int v = t.hasParam ? t.param : 0;
    switch (kw) {
    case Kw::clbrdrt:
    case Kw::clbrdrl:
    case Kw::clbrdrb:
    case Kw::clbrdrr: {
        m_borderTarget = BorderTarget::Cell;
        m_borderSide = kw == Kw::clbrdrt   ? SideTop
                       : kw == Kw::clbrdrl ? SideLeft
                       : kw == Kw::clbrdrb ? SideBottom
                                           : SideRight;
        *border() = BorderProps();
        break;
    }
    // Word swapped two of the cell's paddings, and every reader and writer
    // followed: \clpadt is the left padding, \clpadl the top one.
    case Kw::clpadt:
        m_cellDef.padding[SideLeft] = std::clamp(v, 0, 31680);
        break;
    case Kw::clpadl:
        m_cellDef.padding[SideTop] = std::clamp(v, 0, 31680);
        break;
    case Kw::clpadr:
        m_cellDef.padding[SideRight] = std::clamp(v, 0, 31680);
        break;
    case Kw::clpadb:
        m_cellDef.padding[SideBottom] = std::clamp(v, 0, 31680);
        break;
    case Kw::clcbpat:
        m_cellDef.background = v;
        break;
    case Kw::clcfpat:
        m_cellDef.patternColor = v;
        break;
    case Kw::clshdng:
        m_cellDef.shading = std::clamp(v, 0, 10000);
        break;
    // The values of vertical are 0 for top, 1 for centre and 2 for bottom.
    case Kw::clvertalt:
        m_cellDef.vertical = 0;
        break;
    case Kw::clvertalc:
        m_cellDef.vertical = 1;
        break;
    case Kw::clvertalb:
        m_cellDef.vertical = 2;
        break;
    // The merge words only set flags. No cells are joined here: a merged cell still has its own
    // \cellx and its own place in the row's cells.
    case Kw::clmgf:
        m_cellDef.mergeFirst = true;
        break;
    case Kw::clmrg:
        m_cellDef.merged = true;
        break;
    case Kw::clvmgf:
        m_cellDef.vMergeFirst = true;
        break;
    case Kw::clvmrg:
        m_cellDef.vMerged = true;
        break;
    default:
        return false;
    }
    return true;
}

// The borders of paragraphs, cells and rows: which side, then its style, width,
// colour and distance from the text.
bool ReaderImpl::borderWord(Kw kw, const Token& t)
{
    const int v = t.hasParam ? t.param : 0;
    // The word is stored beside the style because several words share one: \brdrdb and \brdrtriple
    // both give a double line, and only b.word tells them apart.
    auto setStyle = [this, kw](QTextFrameFormat::BorderStyle s) {
        changeBorders([s, kw](BorderProps& b) {
            b.style = borderStyle(s);
            b.word = kw;
        });
    };
    switch (kw) {
    case Kw::brdrt:
    case Kw::brdrl:
    case Kw::brdrb:
    case Kw::brdrr:
        m_borderTarget = BorderTarget::Paragraph;
        m_borderSide = kw == Kw::brdrt   ? SideTop
                       : kw == Kw::brdrl ? SideLeft
                       : kw == Kw::brdrb ? SideBottom
                                         : SideRight;
        *border() = BorderProps();
        break;
    case Kw::pgbrdrt:
    case Kw::pgbrdrl:
    case Kw::pgbrdrb:
    case Kw::pgbrdrr:
        // Page borders belong to the current section, while those of a paragraph are part of the
        // group's state.
        m_borderTarget = BorderTarget::Page;
        m_borderSide = kw == Kw::pgbrdrt   ? SideTop
                       : kw == Kw::pgbrdrl ? SideLeft
                       : kw == Kw::pgbrdrb ? SideBottom
                                           : SideRight;
        *border() = BorderProps();
        break;
    case Kw::pgbrdropt:
        currentSection().pageBorderOptions = std::clamp(v, 0, 0xffff);
        break;
    case Kw::box:
        // A box has no single side, and border() gives null for it, so the clearing goes through
        // changeBorders(). The style, width and colour words after it then reach each border of
        // the paragraph, until another side is named.
        m_borderTarget = BorderTarget::ParagraphBox;
        changeBorders([](BorderProps& b) { b = BorderProps(); });
        break;
    case Kw::brdrs:
        setStyle(QTextFrameFormat::BorderStyle_Solid);
        break;
    case Kw::brdrth:
        setStyle(QTextFrameFormat::BorderStyle_Solid);
        // The thick line has the solid style, so its width has to show the difference. The 30 is
        // only a default: a \brdrw before it is kept, and one after it replaces the 30.
        changeBorders([](BorderProps& b) {
            if (b.width == 0)
                b.width = 30;
        });
        break;
    case Kw::brdrhair:
        setStyle(QTextFrameFormat::BorderStyle_Solid);
        // Unlike \brdrth, this replaces a width given before it; only a later \brdrw changes it
        // again.
        changeBorders([](BorderProps& b) { b.width = 1; });
        break;
    case Kw::brdrdb:
    case Kw::brdrtriple:
        setStyle(QTextFrameFormat::BorderStyle_Double);
        break;
    case Kw::brdrdot:
        setStyle(QTextFrameFormat::BorderStyle_Dotted);
        break;
    case Kw::brdrdash:
    case Kw::brdrdashsm:
        setStyle(QTextFrameFormat::BorderStyle_Dashed);
        break;
    case Kw::brdrdashd:
        setStyle(QTextFrameFormat::BorderStyle_DotDash);
        break;
    case Kw::brdrdashdd:
        setStyle(QTextFrameFormat::BorderStyle_DotDotDash);
        break;
    case Kw::brdrengrave:
        setStyle(QTextFrameFormat::BorderStyle_Groove);
        break;
    case Kw::brdremboss:
        setStyle(QTextFrameFormat::BorderStyle_Ridge);
        break;
    case Kw::brdrinset:
        setStyle(QTextFrameFormat::BorderStyle_Inset);
        break;
    case Kw::brdroutset:
        setStyle(QTextFrameFormat::BorderStyle_Outset);
        break;
    case Kw::brdrnone:
    case Kw::brdrnil:
        setStyle(QTextFrameFormat::BorderStyle_None);
        break;
    case Kw::brdrw:
        // A \brdrw without a number sets the width to 0, as v is then 0.
        changeBorders([v](BorderProps& b) { b.width = std::clamp(v, 0, 1440); });
        break;
    case Kw::brdrcf:
        changeBorders([v](BorderProps& b) { b.color = v; });
        break;
    case Kw::brsp:
        changeBorders([v](BorderProps& b) { b.space = std::clamp(v, 0, 1440); });
        break;
    default:
        return false;
    }
    return true;
}

} // namespace orvane::rtf
