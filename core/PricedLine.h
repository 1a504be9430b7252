#pragma once

#include "LineAmount.h"
#include "LineFigures.h"

#include <cstdint>
#include <optional>

namespace tarvello {

// A valid line as a quote's totals and subtotals count it: a goods line's weights and 金额, or
// a charge's 金额 alone. Built by the caller from the line's figures; blank and bad lines are
// not priced lines.
struct PricedLine
{
    bool isCharge = false;
    std::int64_t pieces = 0;                // 件数; 0 on a weight line
    WideUnits totalWeight = 0;              // 总重, 1/10000 kg; 0 on a charge
    std::optional<WideUnits> weighedWeight; // 过磅重量, 1/10000 kg, where given
    WideUnits amount = 0;                   // 金额, 1/100 元; 0 without 单价

    WideUnits pricingWeight() const
    {
        return LineAmount::pricingWeight(totalWeight, weighedWeight);
    }
};

} // namespace tarvello
