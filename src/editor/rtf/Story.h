#pragma once

#include "Model.h"

#include <vector>

namespace orvane::rtf {

// One flow of text (the body, or a footnote): the paragraph being read and the
// tables open around it. RTF marks table paragraphs only by \intbl and \itap and
// ends cells and rows with \cell, \nestcell, \row and \nestrow, so this class
// rebuilds the nesting: a paragraph of a lower level closes the tables above it.
class Story
{
public:
    // rowDefs: the reader's current row definitions, by nesting level (index 1 is
    // the outermost table).
    Story(std::vector<Block>& root, const std::vector<RowDef>& rowDefs) : m_root(root), m_rowDefs(rowDefs) {}

    Block& pending() { return m_pending; }
    bool pendingEmpty() const
    {
        return m_pending.text.isEmpty() && m_pending.listText.isEmpty() && m_pending.hidden.empty();
    }
    int depth() const { return int(m_open.size()); }

    // markFormat: the character format in force at the paragraph mark.
    void endParagraph(const ParaProps& props, int markFormat);
    // Closes the tables a paragraph of these properties leaves (or opens those it
    // enters), so that what waits for the next paragraph goes to it and not to a
    // table that ended before it.
    void goToLevelOf(const ParaProps& props) { goToLevel(levelOf(props)); }
    void endCell(const ParaProps& props, int markFormat, bool nested);
    void endRow(const ParaProps& props, int markFormat, bool nested);
    // \page: the next paragraph starts on a new page.
    void pageBreak(const ParaProps& props, int markFormat);
    // The next paragraph or table of the body starts section `section`.
    void sectionBeforeNext(int section) { m_section = section; }
    // The next paragraph or table to come starts on a new page.
    void breakBeforeNext();
    // Blocks that go in after the paragraph being read (a text box anchored in it).
    void addAfterParagraph(std::vector<Block>&& blocks);
    // End of input: keeps a last paragraph that has content, closes all tables.
    // Returns true when the text ended with a paragraph mark.
    bool finish(const ParaProps& props, int markFormat);

    static constexpr int kMaxNesting = 16;

    // Keeps the tables of `blocks` within `freeLevels` levels: the cells of a table deeper
    // than that give their paragraphs to the cell one level up, in reading order (with 0,
    // every table gives its paragraphs).
    static void limitNesting(std::vector<Block>& blocks, int freeLevels);

private:
    struct Open
    {
        std::unique_ptr<Table> table;
        Row row;
        Cell cell;
        int itap = 1;
    };

    static int levelOf(const ParaProps& props);
    void goToLevel(int itap);
    void open(int itap);
    void closeInnermost();
    void pushRow(Open& o, int level);
    std::vector<Block>& container();
    void take(const ParaProps& props, int markFormat, std::vector<Block>& into);
    void placeAfter(std::vector<Block>& into);

    std::vector<Block>& m_root;
    const std::vector<RowDef>& m_rowDefs;
    std::vector<Open> m_open;
    Block m_pending;
    bool m_pageBreak = false;
    bool m_pageBreakJustRead = false; // by \page, with nothing read after it yet
    int m_section = 0;                // the section the next paragraph or table of the body starts
    std::vector<Block> m_after;
};

} // namespace orvane::rtf
