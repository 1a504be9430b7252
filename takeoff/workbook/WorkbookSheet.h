#pragma once

#include "CellRange.h"
#include "WorkbookRow.h"

#include <QString>

#include <vector>

// The sheet a workbook was read from, as texts: its name, its rows that hold anything (in
// order, with their spreadsheet row numbers, so gaps show where empty rows were) and its
// merged ranges. A merged range's text stands in its first cell only, as the file stores it;
// fillMergedCells() copies it across where the caller wants that (a merged header).
struct WorkbookSheet
{
    QString sheetName;
    std::vector<WorkbookRow> rows;
    std::vector<CellRange> mergedRanges;

    // Copies each merged range's first cell into the range's other cells on the rows numbered
    // firstRow..lastRow that the sheet holds (rows it does not hold stay absent). The first
    // cell's text is taken as read, so a range started above firstRow counts too.
    void fillMergedCells(int firstRow, int lastRow);
    // The row with that spreadsheet number; null where the sheet has none.
    const WorkbookRow *row(int number) const;
};
