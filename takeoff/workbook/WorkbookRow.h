#pragma once

#include <QString>

#include <string>
#include <vector>

// One row of a sheet that holds at least one text: its number as the spreadsheet shows it
// (from 1) and its cells from column A, empty where the sheet has nothing, up to the last
// filled cell (empty cells after it are not kept).
struct WorkbookRow
{
    int number = 0;
    std::vector<QString> cells;

    // The text of a column counted from 0 (A is 0); empty beyond the row's end.
    QString cell(int column) const
    {
        return column >= 0 && static_cast<std::size_t>(column) < cells.size()
                   ? cells[static_cast<std::size_t>(column)]
                   : QString();
    }
    // The cells as UTF-8, as core reads them.
    std::vector<std::string> utf8Cells() const;
};
