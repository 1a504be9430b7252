#include "WorkbookSheet.h"

#include <algorithm>

const WorkbookRow *WorkbookSheet::row(int number) const
{
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), number,
                         [](const WorkbookRow &row, int wanted) { return row.number < wanted; });
    return found != rows.end() && found->number == number ? &*found : nullptr;
}

void WorkbookSheet::fillMergedCells(int firstRow, int lastRow)
{
    for (const CellRange &range : mergedRanges) {
        const WorkbookRow *origin = row(range.firstRow);
        const QString text = origin ? origin->cell(range.firstColumn - 1) : QString();
        if (text.isEmpty())
            continue;
        const int from = std::max(firstRow, range.firstRow);
        const int to = std::min(lastRow, range.lastRow);
        auto target = std::lower_bound(
            rows.begin(), rows.end(), from,
            [](const WorkbookRow &row, int wanted) { return row.number < wanted; });
        for (; target != rows.end() && target->number <= to; ++target) {
            const auto width = static_cast<std::size_t>(range.lastColumn);
            if (target->cells.size() < width)
                target->cells.resize(width);
            for (int column = range.firstColumn; column <= range.lastColumn; ++column)
                target->cells[static_cast<std::size_t>(column - 1)] = text;
        }
    }
}
