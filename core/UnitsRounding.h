#pragma once

#include "LineFigures.h"

namespace tarvello {

// Exact quotients of whole units, rounded to the nearest unit with halves up; a negative
// quotient rounds as its magnitude does (−0.005 → −0.01), so a discount mirrors a charge.
class UnitsRounding
{
public:
    // divisor > 0.
    static WideUnits divideHalfUp(WideUnits numerator, WideUnits divisor);
};

} // namespace tarvello
