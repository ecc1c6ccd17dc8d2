#include "Model.h"
#include "Properties.h"
#include "WriterImpl.h"

#include <QTextTable>

#include <algorithm>
#include <array>
#include <cmath>

namespace orvane::rtf {

namespace {

const char* borderWord(QTextFrameFormat::BorderStyle s)
{
    switch (s) {
    case QTextFrameFormat::BorderStyle_Dotted:
        return "brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed:
        return "brdrdash";
    case QTextFrameFormat::BorderStyle_Double:
        return "brdrdb";
    case QTextFrameFormat::BorderStyle_DotDash:
        return "brdrdashd";
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return "brdrdashdd";
    case QTextFrameFormat::BorderStyle_Groove:
        return "brdrengrave";
    case QTextFrameFormat::BorderStyle_Ridge:
        return "brdremboss";
    case QTextFrameFormat::BorderStyle_Inset:
        return "brdrinset";
    case QTextFrameFormat::BorderStyle_Outset:
        return "brdroutset";
    default:
        return "brdrs";
    }
}

struct Edge
{
    double width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QBrush brush;
};

// A cell's border on one side: its own, or the table's border that Qt draws
// around every cell of a table without borders of its own.
Edge edgeOf(const QTextTableCellFormat& cf, const QTextTableFormat& tf, int widthProp, int styleProp,
            int brushProp)
{
    const QTextFrameFormat::BorderStyle tableStyle = tf.hasProperty(QTextFormat::FrameBorderStyle)
                                                         ? tf.borderStyle()
                                                         : QTextFrameFormat::BorderStyle_Solid;
    Edge e;
    if (cf.hasProperty(widthProp)) {
        e.width = cf.doubleProperty(widthProp);
        e.style = cf.hasProperty(styleProp)
                      ? static_cast<QTextFrameFormat::BorderStyle>(cf.intProperty(styleProp))
                      : tableStyle;
        e.brush = cf.hasProperty(brushProp) ? cf.brushProperty(brushProp) : tf.borderBrush();
    } else {
        e.width = tf.border();
        e.style = tableStyle;
        e.brush = tf.borderBrush();
    }
    return e;
}

} // namespace

TableCells::TableCells(QTextTable* t) : rows(t->rows()), columns(t->columns())
{
    cells.resize(size_t(rows * columns));
    ends.assign(size_t(rows), columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CellInfo& info = cells[size_t(r * columns + c)];
            info.cell = t->cellAt(r, c);
            // A merged cell answers for every position it covers.
            if (c > 0 && cells[size_t(r * columns + c - 1)].cell == info.cell) {
                info = cells[size_t(r * columns + c - 1)];
                continue;
            }
            if (r > 0 && cells[size_t((r - 1) * columns + c)].cell == info.cell) {
                info = cells[size_t((r - 1) * columns + c)];
                continue;
            }
            if (!info.cell.isValid()) {
                info.row = r;
                info.column = c;
                continue;
            }
            // Seen first here in reading order: this is its top left corner.
            const QTextCharFormat f = info.cell.format();
            info.row = r;
            info.column = c;
            info.rowSpan = std::max(1, f.tableCellRowSpan());
            info.columnSpan = std::max(1, f.tableCellColumnSpan());
            info.formatIndex = info.cell.tableCellFormatIndex();
            info.filler = f.boolProperty(prop::FillerCell);
        }
        // Cells that the reader added to fill a ragged row are left out again,
        // when nothing follows them. A row keeps one: readers drop a row
        // without cells, and the row was in the file (its cells too narrow to
        // be columns of their own).
        int& end = ends[size_t(r)];
        while (end > 1 && cells[size_t(r * columns + end - 1)].filler)
            end = std::min(end - 1, cells[size_t(r * columns + end - 1)].column);
    }
}

const QByteArray& WriterImpl::cellWords(const CellInfo& cell, const QTextTable* t, const QTextTableFormat& tf)
{
    // A cell without borders of its own takes the table's: the words depend on both.
    const qint64 key = qint64(t->formatIndex()) << 32 | quint32(cell.formatIndex);
    auto it = m_cellWords.find(key);
    if (it != m_cellWords.end())
        return it.value();
    RtfOutput out;
    const QTextTableCellFormat cf = cell.cell.format().toTableCellFormat();
    if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
        out.word("clvertalc");
    else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
        out.word("clvertalb");
    static const struct
    {
        const char* word;
        int width, style, brush;
    } sides[] = {
        {"clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
         QTextFormat::TableCellTopBorderBrush},
        {"clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
         QTextFormat::TableCellLeftBorderBrush},
        {"clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
         QTextFormat::TableCellBottomBorderBrush},
        {"clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
         QTextFormat::TableCellRightBorderBrush},
    };
    for (const auto& side : sides) {
        const Edge e = edgeOf(cf, tf, side.width, side.style, side.brush);
        if (e.width <= 0 || e.style == QTextFrameFormat::BorderStyle_None)
            continue;
        out.word(side.word);
        out.word(borderWord(e.style));
        out.word("brdrw", std::clamp(twips(e.width), 1, 255));
        const int color = colorIndexOf(e.brush);
        if (color > 0)
            out.word("brdrcf", color);
    }
    if (cf.background().style() != Qt::NoBrush) {
        const int color = colorIndexOf(cf.background());
        if (color > 0)
            out.word("clcbpat", color);
    }
    return m_cellWords.insert(key, out.take()).value();
}

// A cell's padding by Side, twips. The reader puts the space before the first
// paragraph of a cell and after its last into the cell's padding, where Qt
// shows them; they are not padding in the file.
std::array<int, 4> WriterImpl::paddingOf(const CellInfo& cell, const QTextTableFormat& tf) const
{
    if (!cell.cell.isValid())
        return {0, 0, 0, 0};
    const QTextTableCellFormat cf = cell.cell.format().toTableCellFormat();
    auto padding = [&](int property) {
        return cf.hasProperty(property) ? cf.doubleProperty(property) : tf.cellPadding();
    };
    // The cell's first and last paragraphs, found without a cursor: a cursor placed in a
    // cell lays the whole document out, which made writing a long document crawl.
    QTextBlock primo, ultimo;
    for (QTextFrame::iterator it = cell.cell.begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            continue;
        if (!primo.isValid())
            primo = it.currentBlock();
        ultimo = it.currentBlock();
    }
    return {
        std::max(0, twips(padding(QTextFormat::TableCellTopPadding) - primo.blockFormat().topMargin())),
        twips(padding(QTextFormat::TableCellLeftPadding)),
        std::max(0,
                 twips(padding(QTextFormat::TableCellBottomPadding) - ultimo.blockFormat().bottomMargin())),
        twips(padding(QTextFormat::TableCellRightPadding)),
    };
}

// The padding of a cell where it is its own or differs from its row's.
void WriterImpl::cellPadding(const CellInfo& cell, const QTextTableFormat& tf, const std::array<int, 4>& row)
{
    if (!cell.cell.isValid())
        return;
    const std::array<int, 4> own = paddingOf(cell, tf);
    const int mask = cell.cell.format().intProperty(prop::OwnPadding);
    // Word swapped the words of the top and left padding, and readers follow it.
    static const char* const words[4][2] = {
        {"clpadl", "clpadfl"}, {"clpadt", "clpadft"}, {"clpadb", "clpadfb"}, {"clpadr", "clpadfr"}};
    for (size_t side = 0; side < 4; ++side) {
        if (own[side] == row[side] && !(mask & (1 << side)))
            continue;
        m_out.word(words[side][0], own[side]);
        m_out.word(words[side][1], 3);
    }
}

// A cell of one row that spans columns (\clmgf and \clmrg). One that spans
// rows too goes out as one wide cell: readers join rows by whole cells.
bool WriterImpl::mergedAcross(const CellInfo& cell, int row)
{
    return cell.row == row && cell.rowSpan == 1 && cell.columnSpan > 1 && cell.cell.isValid();
}

void WriterImpl::rowDefinition(QTextTable* t, const TableCells& cells, int r, const std::vector<int>& rights)
{
    const QTextTableFormat tf = t->format();
    // The row's padding: that of its first cell that takes the row's. Word
    // processors place the table by it, so padding that cells gave themselves
    // stays theirs.
    std::array<int, 4> rowPadding = {-1, -1, -1, -1};
    for (int c = 0; c < cells.ends[size_t(r)]; ++c) {
        const CellInfo& cell = cells.at(r, c);
        if (cell.row != r || cell.column != c)
            continue;
        const std::array<int, 4> own = paddingOf(cell, tf);
        const int mask = cell.cell.format().intProperty(prop::OwnPadding);
        for (size_t side = 0; side < 4; ++side) {
            if (rowPadding[side] < 0 && !(mask & (1 << side)))
                rowPadding[side] = own[side];
        }
    }
    for (int& side : rowPadding)
        side = std::max(side, 0);
    const int top = rowPadding[SideTop], left = rowPadding[SideLeft];
    const int bottom = rowPadding[SideBottom], right = rowPadding[SideRight];
    const int indent = tf.leftMargin() == 0 && tf.hasProperty(prop::TableIndent)
                           ? std::clamp(tf.intProperty(prop::TableIndent), -31680, 0)
                           : twips(tf.leftMargin());

    // A row read from a file says of its gap and padding what the file said.
    const QVariantList rows = tf.property(prop::RowsAsRead).toList();
    const QVariantList asRead = rows.size() == t->rows() ? rows.at(r).toList() : QVariantList();
    const bool fromFile = asRead.size() == 6;
    m_out.word("trowd");
    if (!fromFile)
        m_out.word("trgaph", (left + right) / 2);
    else if (asRead.at(1).toInt() >= 0)
        m_out.word("trgaph", std::min(asRead.at(1).toInt(), 31680));
    m_out.word("trleft", indent);
    const Qt::Alignment align = tf.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        m_out.word("trqc");
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        m_out.word("trqr");
    if (r < tf.headerRowCount())
        m_out.word("trhdr");
    bool keep = false;
    for (int c = 0; c < cells.ends[size_t(r)] && !keep; ++c)
        keep = cells.at(r, c).row == r && cells.at(r, c).cell.format().boolProperty(prop::KeepRow);
    if (keep)
        m_out.word("trkeep");
    if (fromFile) {
        // In the order written for rows of our own: left, right, top, bottom.
        const int padLeft = asRead.at(2).toInt(), padTop = asRead.at(3).toInt();
        const int padRight = asRead.at(4).toInt(), padBottom = asRead.at(5).toInt();
        if (padLeft >= 0)
            m_out.word("trpaddl", std::min(padLeft, 31680));
        if (padRight >= 0)
            m_out.word("trpaddr", std::min(padRight, 31680));
        if (padLeft >= 0)
            m_out.word("trpaddfl", 3);
        if (padRight >= 0)
            m_out.word("trpaddfr", 3);
        if (padTop >= 0) {
            m_out.word("trpaddt", std::min(padTop, 31680));
            m_out.word("trpaddft", 3);
        }
        if (padBottom >= 0) {
            m_out.word("trpaddb", std::min(padBottom, 31680));
            m_out.word("trpaddfb", 3);
        }
        m_out.words(asRead.at(0).toByteArray().left(512));
    } else {
        m_out.word("trpaddl", left);
        m_out.word("trpaddr", right);
        m_out.word("trpaddfl", 3);
        m_out.word("trpaddfr", 3);
        if (top > 0) {
            m_out.word("trpaddt", top);
            m_out.word("trpaddft", 3);
        }
        if (bottom > 0) {
            m_out.word("trpaddb", bottom);
            m_out.word("trpaddfb", 3);
        }
    }
    for (int c = 0; c < cells.ends[size_t(r)];) {
        const CellInfo& cell = cells.at(r, c);
        const int span = std::max(1, cell.columnSpan);
        const int last = std::min(c + span, cells.columns) - 1;
        // A cell merged across columns goes out as the cells it merges, so
        // that every reader finds the columns of the grid in it.
        const int parts = mergedAcross(cell, r) ? last - c + 1 : 1;
        for (int k = 0; k < parts; ++k) {
            if (cell.row != r)
                m_out.word("clvmrg");
            else if (cell.rowSpan > 1)
                m_out.word("clvmgf");
            if (parts > 1)
                m_out.word(k == 0 ? "clmgf" : "clmrg");
            m_out.words(cellWords(cell, t, tf));
            cellPadding(cell, tf, rowPadding);
            m_out.word("cellx", indent + rights[size_t(parts > 1 ? c + k : last)]);
        }
        c = std::max(c + 1, cell.column + span);
    }
    m_out.newline();
}

} // namespace orvane::rtf
