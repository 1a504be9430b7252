#include "WeighedWeightCheck.h"

#include "UnitsRounding.h"

namespace tarvello {

PricingProblem WeighedWeightCheck::check(WideUnits weighedWeight, WideUnits theoreticalWeight)
{
    if (weighedWeight <= 0)
        return PricingProblem::WeighedNotPositive;
    if (weighedWeight > 100 * theoreticalWeight)
        return PricingProblem::WeighedTooLarge;
    const WideUnits off = weighedWeight > theoreticalWeight ? weighedWeight - theoreticalWeight
                                                            : theoreticalWeight - weighedWeight;
    if (off * 10 > theoreticalWeight)
        return PricingProblem::WeighedFarOff;
    return PricingProblem::None;
}

std::optional<WideUnits> WeighedWeightCheck::difference(WideUnits weighedWeight,
                                                        WideUnits theoreticalWeight)
{
    if (theoreticalWeight <= 0)
        return std::nullopt;
    // 100 % in 1/100 % is 10000.
    return UnitsRounding::divideHalfUp((weighedWeight - theoreticalWeight) * 10'000,
                                       theoreticalWeight);
}

} // namespace tarvello
