#pragma once

// A rectangle of cells, corners included; rows and columns count from 1 as a spreadsheet
// shows them (A is column 1).
struct CellRange
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    friend bool operator==(const CellRange &a, const CellRange &b)
    {
        return a.firstRow == b.firstRow && a.firstColumn == b.firstColumn &&
               a.lastRow == b.lastRow && a.lastColumn == b.lastColumn;
    }
};
