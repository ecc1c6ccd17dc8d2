#include "Story.h"

#include <algorithm>

namespace orvane::rtf {

void Story::limitNesting(std::vector<Block>& blocks, int freeLevels)
{
    std::vector<Block> kept;
    kept.reserve(blocks.size());
    for (Block& b : blocks) {
        if (!b.table) {
            kept.push_back(std::move(b));
            continue;
        }
        for (Row& r : b.table->rows) {
            for (Cell& c : r.cells)
                limitNesting(c.blocks, freeLevels - 1);
        }
        if (freeLevels > 0) {
            kept.push_back(std::move(b));
            continue;
        }
        for (Row& r : b.table->rows) {
            for (Cell& c : r.cells) {
                for (Block& inner : c.blocks)
                    kept.push_back(std::move(inner));
            }
        }
    }
    blocks = std::move(kept);
}

int Story::levelOf(const ParaProps& props)
{
    if (props.inTable)
        return std::max(1, props.nesting);
    return std::max(0, props.nesting);
}

std::vector<Block>& Story::container()
{
    return m_open.empty() ? m_root : m_open.back().cell.blocks;
}

void Story::take(const ParaProps& props, int markFormat, std::vector<Block>& into)
{
    // A paragraph mark right after a \page stays on the page before, as word
    // processors show it: the break is the next paragraph's.
    const bool markAfterBreak = m_pageBreakJustRead && pendingEmpty() && m_pending.spans.empty();
    m_pageBreakJustRead = false;
    Block b = std::move(m_pending);
    m_pending = Block();
    b.props = props;
    b.markFormat = markFormat;
    // A page break waiting for the next paragraph goes to the table instead when
    // that paragraph is in one.
    if (m_pageBreak && &into == &m_root && !markAfterBreak) {
        b.props.pageBreakBefore = true;
        m_pageBreak = false;
    }
    if (m_section > 0 && &into == &m_root) {
        b.props.section = m_section;
        m_section = 0;
    }
    into.push_back(std::move(b));
    placeAfter(into);
}

void Story::placeAfter(std::vector<Block>& into)
{
    // A text box's own tables nest inside the cell that holds it. What goes deeper than a
    // file may nest is flattened now, or the writer would write levels that reading clamps,
    // and the text would read back in other cells.
    limitNesting(m_after, kMaxNesting - (&into == &m_root ? 0 : depth()));
    for (Block& a : m_after)
        into.push_back(std::move(a));
    m_after.clear();
}

void Story::addAfterParagraph(std::vector<Block>&& blocks)
{
    for (Block& b : blocks)
        m_after.push_back(std::move(b));
}

void Story::open(int itap)
{
    Open o;
    o.table = std::make_unique<Table>();
    o.itap = itap;
    m_open.push_back(std::move(o));
}

void Story::pushRow(Open& o, int level)
{
    if (!o.cell.blocks.empty()) {
        o.row.cells.push_back(std::move(o.cell));
        o.cell = Cell();
    }
    const RowDef def = level < int(m_rowDefs.size()) ? m_rowDefs[size_t(level)] : RowDef();
    // Cells that the definition announces but the text never filled are empty cells.
    while (o.row.cells.size() < def.cells.size())
        o.row.cells.emplace_back();
    if (o.row.cells.empty())
        return;
    o.row.def = def;
    o.table->rows.push_back(std::move(o.row));
    o.row = Row();
}

void Story::closeInnermost()
{
    const int level = depth();
    Open& o = m_open.back();
    if (!o.cell.blocks.empty() || !o.row.cells.empty())
        pushRow(o, level);
    std::unique_ptr<Table> table = std::move(o.table);
    m_open.pop_back();
    if (table->rows.empty())
        return;
    Block b;
    b.table = std::move(table);
    if (m_pageBreak) {
        b.props.pageBreakBefore = true;
        m_pageBreak = false;
    }
    if (m_section > 0 && m_open.empty()) {
        b.props.section = m_section;
        m_section = 0;
    }
    container().push_back(std::move(b));
}

void Story::goToLevel(int itap)
{
    itap = std::min(itap, kMaxNesting);
    if (itap <= 0) {
        while (!m_open.empty())
            closeInnermost();
        return;
    }
    while (!m_open.empty() && m_open.back().itap > itap)
        closeInnermost();
    if (!m_open.empty() && m_open.back().itap == itap)
        return;
    // A paragraph of level n opens every table between the innermost open one and n at once:
    // the cells of the levels it skips start with the next inner table. (Opening only one
    // table for a skipped level put the paragraph a level too high, and the writer, which
    // leaves out the empty paragraph Qt puts before a table at the start of a cell, writes
    // such skips.)
    for (int l = m_open.empty() ? 1 : m_open.back().itap + 1; l <= itap; ++l)
        open(l);
}

void Story::endParagraph(const ParaProps& props, int markFormat)
{
    goToLevel(levelOf(props));
    take(props, markFormat, container());
}

void Story::endCell(const ParaProps& props, int markFormat, bool nested)
{
    goToLevel(nested ? std::max(2, props.nesting) : 1);
    Open& o = m_open.back();
    ParaProps p = props;
    p.inTable = true;
    take(p, markFormat, o.cell.blocks);
    o.row.cells.push_back(std::move(o.cell));
    o.cell = Cell();
}

void Story::endRow(const ParaProps& props, int markFormat, bool nested)
{
    if (nested) {
        if (depth() < 2)
            return;
        if (!pendingEmpty())
            endCell(props, markFormat, true);
        pushRow(m_open.back(), depth());
        return;
    }
    if (!pendingEmpty())
        endCell(props, markFormat, false);
    while (depth() > 1)
        closeInnermost();
    if (m_open.empty())
        open(1);
    pushRow(m_open.back(), 1);
}

void Story::breakBeforeNext()
{
    m_pageBreak = true;
}

void Story::pageBreak(const ParaProps& props, int markFormat)
{
    if (!m_open.empty())
        return;
    if (!pendingEmpty() || !m_pending.spans.empty())
        endParagraph(props, markFormat);
    m_pageBreak = true;
    m_pageBreakJustRead = true;
}

bool Story::finish(const ParaProps& props, int markFormat)
{
    const bool markEnded = pendingEmpty() && m_pending.spans.empty();
    if (!markEnded)
        endParagraph(props, markFormat);
    placeAfter(container());
    while (!m_open.empty())
        closeInnermost();
    return markEnded;
}

} // namespace orvane::rtf
