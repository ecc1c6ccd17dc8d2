// Tables: the grid of the rows, merged cells, cell borders, shading and padding,
// and the cells' contents, nested tables among them.

#include "BuilderImpl.h"

#include "Properties.h"
#include "TableGrid.h"

#include <QTextTable>

#include <algorithm>

namespace orvane::rtf {

// A cell's borders: its own, or its row's where it has none.
void DocumentBuilder::cellBorders(const GridCell& g, QTextTableCellFormat& cf)
{
    const RowDef& row = *g.rowDef;
    for (int side = 0; side < 4; ++side) {
        BorderProps border = g.def ? g.def->borders[size_t(side)] : BorderProps();
        if (!border.specified())
            border = row.borders[size_t(side)];
        if (!border.visible())
            continue;
        // No width means the thinnest line; below half a pixel nothing shows.
        const double width = px(std::max(8, border.width > 0 ? border.width : 15));
        const auto style = QTextFrameFormat::BorderStyle(border.style - 1);
        QColor col = color(border.color);
        if (!col.isValid())
            col = Qt::black;
        switch (side) {
        case SideTop:
            cf.setTopBorder(width);
            cf.setTopBorderStyle(style);
            cf.setTopBorderBrush(col);
            break;
        case SideLeft:
            cf.setLeftBorder(width);
            cf.setLeftBorderStyle(style);
            cf.setLeftBorderBrush(col);
            break;
        case SideBottom:
            cf.setBottomBorder(width);
            cf.setBottomBorderStyle(style);
            cf.setBottomBorderBrush(col);
            break;
        default:
            cf.setRightBorder(width);
            cf.setRightBorderStyle(style);
            cf.setRightBorderBrush(col);
            break;
        }
    }
}

// A cell's padding, borders, shading and vertical alignment.
QTextTableCellFormat DocumentBuilder::cellFormat(const GridCell& g)
{
    QTextTableCellFormat cf;
    const RowDef& row = *g.rowDef;
    // Qt leaves out the space before the first paragraph of a cell and after
    // its last; the cell's padding holds them.
    int before = 0, after = 0;
    if (!g.content->blocks.empty() && !g.content->blocks.front().table)
        before = g.content->blocks.front().props.spaceBefore;
    const Cell* last = g.content;
    for (const Cell* extra : g.mergedContent) {
        for (const Block& b : extra->blocks)
            last = b.table || !b.text.isEmpty() ? extra : last;
    }
    if (!last->blocks.empty() && !last->blocks.back().table)
        after = last->blocks.back().props.spaceAfter;
    auto padding = [&row, &g, before, after](Side side) {
        double value = 0;
        if (g.def && g.def->padding[side] >= 0)
            value = px(g.def->padding[side]);
        else if (row.padding[side] >= 0)
            value = px(row.padding[side]);
        else if ((side == SideLeft || side == SideRight) && row.gap > 0)
            value = px(row.gap);
        if (side == SideTop)
            value += px(before);
        if (side == SideBottom)
            value += px(after);
        return value;
    };
    // Only what differs from the table's defaults, which keeps the cell
    // formats small: Qt compares them property by property.
    int own = 0;
    for (Side side : {SideLeft, SideRight, SideTop, SideBottom}) {
        if (g.def && g.def->padding[side] >= 0)
            own |= 1 << side;
    }
    if (own != 0)
        cf.setProperty(prop::OwnPadding, own);
    for (Side side : {SideLeft, SideRight, SideTop, SideBottom}) {
        const double value = padding(side);
        if (value == 0)
            continue;
        if (side == SideLeft)
            cf.setLeftPadding(value);
        else if (side == SideRight)
            cf.setRightPadding(value);
        else if (side == SideTop)
            cf.setTopPadding(value);
        else
            cf.setBottomPadding(value);
    }
    cellBorders(g, cf);
    if (g.def) {
        const QColor bg = shaded(color(g.def->background), color(g.def->patternColor), g.def->shading);
        if (bg.isValid())
            cf.setBackground(bg);
        if (g.def->vertical == 1)
            cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        else if (g.def->vertical == 2)
            cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
    }
    return cf;
}

void DocumentBuilder::table(Table& t, const ParaProps& props, QTextCursor& c, int spaceBefore, int spaceAfter,
                            bool paragraphBefore)
{
    TableGrid grid = layoutTable(t);
    if (grid.rows <= 0 || grid.columns <= 0)
        return;
    const RowDef& first = t.rows.front().def;

    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setMargin(0);
    if (spaceBefore > 0)
        tf.setTopMargin(px(spaceBefore));
    if (spaceAfter > 0)
        tf.setBottomMargin(px(spaceAfter));
    QList<QTextLength> widths;
    for (int col = 0; col < grid.columns; ++col)
        widths.append(QTextLength(QTextLength::FixedLength,
                                  px(grid.boundaries[size_t(col + 1)] - grid.boundaries[size_t(col)])));
    tf.setColumnWidthConstraints(widths);
    if (first.align == 1)
        tf.setAlignment(Qt::AlignHCenter);
    else if (first.align == 2)
        tf.setAlignment(Qt::AlignRight);
    else
        tf.setAlignment(Qt::AlignLeft);
    if (grid.boundaries.front() > 0 && first.align == 0)
        tf.setLeftMargin(px(grid.boundaries.front()));
    else if (grid.boundaries.front() < 0 && first.align == 0)
        tf.setProperty(prop::TableIndent, grid.boundaries.front());
    int headers = 0;
    while (headers < int(t.rows.size()) && t.rows[size_t(headers)].def.header)
        ++headers;
    if (headers > 0 && headers < int(t.rows.size()))
        tf.setHeaderRowCount(headers);
    if (props.pageBreakBefore)
        tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // What each row said of its gap and padding, and its other layout words:
    // the writer writes that and no more.
    QVariantList rows;
    for (const Row& row : t.rows) {
        const RowDef& d = row.def;
        rows.append(QVariant(QVariantList{d.layoutWords, d.gap, d.padding[SideLeft], d.padding[SideTop],
                                          d.padding[SideRight], d.padding[SideBottom]}));
    }
    tf.setProperty(prop::RowsAsRead, rows);
    if (props.section > 0)
        tf.setProperty(prop::Sezione, props.section);

    // A table at the start of a frame (the document, a cell) gets an empty block
    // before it from Qt; that block is no paragraph of the file, so it keeps no
    // format of the file either. An empty paragraph of the file that stands
    // there keeps its own, and says so, to be written again.
    const bool emptyBefore = c.block().length() <= 1;
    QTextTable* table = c.insertTable(grid.rows, grid.columns, tf);
    if (emptyBefore) {
        QTextCursor before(table->firstCursorPosition());
        before.movePosition(QTextCursor::PreviousBlock);
        const bool alone =
            before.block().length() <= 1 && before.block() != table->firstCursorPosition().block();
        if (alone && paragraphBefore) {
            QTextBlockFormat kept = before.blockFormat();
            kept.setProperty(prop::FileParagraph, true);
            before.setBlockFormat(kept);
        } else if (alone) {
            before.setBlockFormat(QTextBlockFormat());
            // The first block of a cell holds the cell's format, its spans
            // among them: cleared, the merged cells would lose their spans
            // while the cells they cover stay gone.
            if (!before.blockCharFormat().isTableCellFormat())
                before.setBlockCharFormat(QTextCharFormat());
        }
    }
    for (const GridCell& g : grid.cells) {
        if (g.rowSpan > 1 || g.columnSpan > 1)
            table->mergeCells(g.row, g.column, g.rowSpan, g.columnSpan);
    }

    std::vector<std::vector<bool>> used(size_t(grid.rows), std::vector<bool>(size_t(grid.columns), false));
    for (GridCell& g : grid.cells) {
        for (int r = g.row; r < g.row + g.rowSpan; ++r)
            for (int col = g.column; col < g.column + g.columnSpan; ++col)
                used[size_t(r)][size_t(col)] = true;
        QTextTableCell cell = table->cellAt(g.row, g.column);
        QTextTableCellFormat format = cellFormat(g);
        if (size_t(g.row) < t.rows.size() && t.rows[size_t(g.row)].def.keep)
            format.setProperty(prop::KeepRow, true);
        cell.setFormat(format);

        QTextCursor cc = cell.firstCursorPosition();
        blocks(g.content->blocks, cc, First::NewCell);
        for (Cell* extra : g.mergedContent) {
            bool empty = true;
            for (const Block& b : extra->blocks)
                empty = empty && !b.table && b.text.isEmpty() && b.hidden.empty();
            if (!empty)
                blocks(extra->blocks, cc, First::NewBlock);
        }
    }
    for (int r = 0; r < grid.rows; ++r) {
        for (int col = 0; col < grid.columns; ++col) {
            if (used[size_t(r)][size_t(col)])
                continue;
            QTextTableCell cell = table->cellAt(r, col);
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setProperty(prop::FillerCell, true);
            if (size_t(r) < t.rows.size() && t.rows[size_t(r)].def.keep)
                cf.setProperty(prop::KeepRow, true);
            cell.setFormat(cf);
        }
    }
    c.setPosition(table->lastPosition() + 1);
}

} // namespace orvane::rtf
