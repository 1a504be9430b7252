#pragma once

#include "TakeoffField.h"

#include <Qt>

#include <optional>
#include <vector>

namespace tarvello {
class TakeoffList;
}

// The order of a list's lines sorted by one column, as 排序 puts them: stable (equal cells keep
// their lines' order); in a column of numbers (typed or computed) numbers compare as numbers,
// from the canonical text the cell shows; texts compare by Chinese collation (Han characters
// by pinyin and before Latin letters, digits as numbers: "L50" before "L100", case ignored);
// numbers come before texts and empty cells come last, in either direction, which reverses
// only the order among numbers and among texts.
class LineSortOrder
{
public:
    // Row i of the sorted list holds the line at result[i]. field: the column's field, none
    // for an extra column (extraColumn its index among them).
    static std::vector<int> of(const tarvello::TakeoffList &list,
                               std::optional<tarvello::TakeoffField> field, int extraColumn,
                               Qt::SortOrder order);
};
