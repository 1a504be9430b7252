#pragma once

#include "Checked.h"
#include "LineFigures.h"
#include "PriceUnit.h"

#include <cstdint>
#include <optional>

namespace tarvello {

// 金额 of a line by its 计价单位, from the exact decimals of the shown figures with one rounding
// at the end, to 0.01 元 half up (a negative amount as its magnitude):
//   元/kg: 计价重量 × 单价;  元/吨: 计价重量 × 单价 ÷ 1000;
//   元/件: 件数 × 单价;      元/米: 件数 × 长度 × 单价.
class LineAmount
{
public:
    // 计价重量 (1/10000 kg): 过磅重量 where given, else 总重.
    static WideUnits pricingWeight(WideUnits totalWeight, std::optional<WideUnits> weighedWeight);

    // 金额 in 1/100 元. pricingWeight in 1/10000 kg; pieces the line's 件数, 0 on a weight
    // line (目标重量 alone), which prices by weight only (else WeightLineByCount);
    // lengthMillimetres the length used, 0 where the line has none (元/米: MetreWithoutLength);
    // unitPrice the 单价 in 1/10000 元 per unit of the kind.
    static Checked<WideUnits> compute(PriceUnit::Kind unit, WideUnits pricingWeight,
                                      std::int64_t pieces, std::int64_t lengthMillimetres,
                                      std::int64_t unitPrice);
};

} // namespace tarvello
