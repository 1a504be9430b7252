#pragma once

#include <QString>

class QItemSelection;
class RegionalNumbers;

namespace tarvello {
class TakeoffList;
}

// Selected cells as a copy puts them on the clipboard: the cells of each line the selection
// touches (the new-line row is no line) as tab-separated rows, in regional decimals without
// grouping, figures and a computed length included, so spreadsheets read the numbers.
struct CopiedCells
{
    QString text;
    int rows = 0;

    static CopiedCells of(const tarvello::TakeoffList &list, const RegionalNumbers &numbers,
                          const QItemSelection &cells);
};
