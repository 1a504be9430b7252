#pragma once

#include <QtGlobal>

// How much of a workbook the reader accepts before it refuses the file: the sheet size a
// spreadsheet itself allows, Excel's own limit on a cell's text, and caps that keep a hostile
// file from taking the memory or the time of the machine.
struct WorkbookLimits
{
    int maxRows = 1048576;
    int maxColumns = 16384; // column XFD
    int maxCellCharacters = 32767;
    // Cells counted up to the last filled one of each row: what the grid holds in memory.
    qint64 maxGridCells = qint64(1) << 24;
    // Bytes inflated from the archive's entries while reading, counted as they come out.
    qint64 maxInflatedBytes = qint64(200) * 1024 * 1024;
};
