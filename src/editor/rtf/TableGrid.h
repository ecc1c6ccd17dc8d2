#pragma once

#include "Model.h"

#include <vector>

namespace orvane::rtf {

// Where the cells of an RTF table go in a QTextTable. RTF rows each have their
// own cell boundaries; a QTextTable is one grid. The grid's columns are the
// boundaries of all rows together, so a cell that spans two narrower cells of
// another row becomes a merged cell, as a word processor draws it.
struct GridCell
{
    int row = 0, column = 0;
    int rowSpan = 1, columnSpan = 1;
    Cell* content = nullptr;
    std::vector<Cell*> mergedContent; // cells merged into this one, in order
    const CellDef* def = nullptr;     // null for a cell beyond its row's definition
    const RowDef* rowDef = nullptr;
};

struct TableGrid
{
    int rows = 0, columns = 0;
    std::vector<int> boundaries; // columns + 1 positions, twips
    std::vector<GridCell> cells; // row-major
};

TableGrid layoutTable(Table& table);

} // namespace orvane::rtf
