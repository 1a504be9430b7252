#pragma once

namespace tarvello {

// How a regional format groups the integer digits, counted from the decimal separator: the
// first group has primary digits, every further one secondary digits (3 and 3 give 1,234,567;
// 3 and 2 give 12,34,567). Grouping starts only once the first group is followed by at least
// minimum digits (minimum 2 leaves 1234 ungrouped but groups 12,345).
struct DigitGrouping
{
    int primary = 3;
    int secondary = 3;
    int minimum = 1;

    friend bool operator==(const DigitGrouping &a, const DigitGrouping &b)
    {
        return a.primary == b.primary && a.secondary == b.secondary && a.minimum == b.minimum;
    }
};

} // namespace tarvello
