#pragma once

#include "LineFigures.h"
#include "PricingProblem.h"

#include <optional>

namespace tarvello {

// 过磅重量 against the theoretical weight (总重) of the same line or lines, in 1/10000 kg.
class WeighedWeightCheck
{
public:
    // WeighedNotPositive (≤ 0) and WeighedTooLarge (> 100 × theoretical) are errors;
    // WeighedFarOff (off by more than 10 % of theoretical, either way) is a warning; exactly
    // 10 % off is None.
    static PricingProblem check(WideUnits weighedWeight, WideUnits theoreticalWeight);

    // 磅差: (过磅 − 理论) ÷ 理论 in 1/100 %, half up, the sign kept (+1.25 % → 125); none
    // without a positive theoretical weight.
    static std::optional<WideUnits> difference(WideUnits weighedWeight,
                                               WideUnits theoreticalWeight);
};

} // namespace tarvello
