#include "TableGrid.h"

#include <algorithm>

namespace orvane::rtf {

namespace {

// Boundaries closer than this are one column edge: rows typed by hand are often
// a few twips apart.
constexpr int kTolerance = 30;
constexpr int kMaxColumns = 64;
constexpr int kDefaultCellWidth = 1440;

struct RowEdges
{
    std::vector<int> edges; // cells + 1
};

RowEdges edgesOf(const Row& row)
{
    RowEdges r;
    const RowDef& def = row.def;
    int prev = def.left;
    r.edges.push_back(prev);
    for (size_t i = 0; i < row.cells.size(); ++i) {
        // A cell beyond the definition gets a width of its own, within the
        // bound of a \cellx: the writer writes it as one, and it must read back
        // where it was.
        int right =
            i < def.cells.size() ? def.cells[i].right : std::min(prev + kDefaultCellWidth, kMaxCellRight);
        if (right <= prev)
            right = prev + 1;
        r.edges.push_back(right);
        prev = right;
    }
    return r;
}

// With clusters 0, 1000 and 2000, edge 980 looks for the first cluster above 1010, finds 2000 and
// returns 1.
int clusterOf(const std::vector<int>& clusters, int edge)
{
    // The last cluster whose representative is not beyond edge + tolerance.
    auto it = std::upper_bound(clusters.begin(), clusters.end(), edge + kTolerance);
    if (it == clusters.begin())
        return 0;
    return int(it - clusters.begin()) - 1;
}

} // namespace

TableGrid layoutTable(Table& table)
{
    TableGrid grid;
    grid.rows = int(table.rows.size());
    std::vector<RowEdges> rowEdges;
    rowEdges.reserve(table.rows.size());
    std::vector<int> all;
    size_t widest = 0;
    for (const Row& row : table.rows) {
        rowEdges.push_back(edgesOf(row));
        all.insert(all.end(), rowEdges.back().edges.begin(), rowEdges.back().edges.end());
        widest = std::max(widest, row.cells.size());
    }
    std::sort(all.begin(), all.end());
    std::vector<int> clusters;
    // The gap is measured from the cluster's first edge, so a slow drift cannot chain into one
    // column: 0, 25 and 50 give clusters 0 and 50.
    for (int e : all) {
        if (clusters.empty() || e - clusters.back() > kTolerance)
            clusters.push_back(e);
    }
    // A column needs two boundaries. A table without rows has none and gets the single column of
    // the fallback.
    const bool aligned = clusters.size() >= 2 && int(clusters.size()) - 1 <= kMaxColumns;
    if (aligned) {
        grid.boundaries = clusters;
        grid.columns = int(clusters.size()) - 1;
    } else {
        // Too ragged to line up: one column per cell position.
        grid.columns = std::max<int>(1, int(widest));
        for (int c = 0; c <= grid.columns; ++c)
            grid.boundaries.push_back(c * kDefaultCellWidth);
    }

    // For each row, the index in grid.cells of the cell that covers each column.
    std::vector<std::vector<int>> owner(table.rows.size(), std::vector<int>(size_t(grid.columns), -1));
    for (size_t r = 0; r < table.rows.size(); ++r) {
        Row& row = table.rows[r];
        int prevEnd = 0;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const CellDef* def = i < row.def.cells.size() ? &row.def.cells[i] : nullptr;
            int start, end;
            if (aligned) {
                start = clusterOf(clusters, rowEdges[r].edges[i]);
                end = clusterOf(clusters, rowEdges[r].edges[i + 1]);
            } else {
                start = int(i);
                // A short row's last cell fills the rest: two cells in four columns span 1 and 3.
                end = i + 1 == row.cells.size() ? grid.columns : int(i) + 1;
            }
            // Cells may not overlap and take at least one column each. With edges 0, 1000, 1020
            // and 2000 there are two columns; the narrow middle cell takes the second, and the
            // third cell finds no room.
            start = std::max(start, prevEnd);
            end = std::max(end, start + 1);
            if (start >= grid.columns) {
                // No room left in the grid: the text joins the row's last cell.
                if (prevEnd > 0 && owner[r][size_t(prevEnd - 1)] >= 0)
                    grid.cells[size_t(owner[r][size_t(prevEnd - 1)])].mergedContent.push_back(&row.cells[i]);
                continue;
            }
            end = std::min(end, grid.columns);
            prevEnd = end;

            // Without an owner on its left, a merged cell falls through and becomes a cell of its
            // own, so its text is kept.
            if (def && def->merged && start > 0 && owner[r][size_t(start - 1)] >= 0) {
                // \clmrg: part of the cell on its left.
                const int o = owner[r][size_t(start - 1)];
                GridCell& left = grid.cells[size_t(o)];
                left.columnSpan = end - left.column;
                left.mergedContent.push_back(&row.cells[i]);
                for (int c = start; c < end; ++c)
                    owner[r][size_t(c)] = o;
                continue;
            }
            if (def && def->vMerged && r > 0 && owner[r - 1][size_t(start)] >= 0) {
                // \clvmrg: part of the cell above, when it covers the same columns.
                const int o = owner[r - 1][size_t(start)];
                GridCell& above = grid.cells[size_t(o)];
                // The cell above must end exactly at this row; a mismatch in columns would make
                // the span no rectangle.
                if (above.column == start && above.column + above.columnSpan == end &&
                    above.row + above.rowSpan == int(r)) {
                    ++above.rowSpan;
                    above.mergedContent.push_back(&row.cells[i]);
                    for (int c = start; c < end; ++c)
                        owner[r][size_t(c)] = o;
                    continue;
                }
            }
            GridCell cell;
            cell.row = int(r);
            cell.column = start;
            cell.columnSpan = end - start;
            cell.content = &row.cells[i];
            cell.def = def;
            cell.rowDef = &row.def;
            // The owner map holds indexes because push_back may move the cells.
            const int index = int(grid.cells.size());
            grid.cells.push_back(cell);
            for (int c = start; c < end; ++c)
                owner[r][size_t(c)] = index;
        }
    }
    std::stable_sort(grid.cells.begin(), grid.cells.end(), [](const GridCell& a, const GridCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return grid;
}

} // namespace orvane::rtf
