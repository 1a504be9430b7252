#include "LineAmount.h"

#include "UnitsRounding.h"

namespace tarvello {

WideUnits LineAmount::pricingWeight(WideUnits totalWeight, std::optional<WideUnits> weighedWeight)
{
    return weighedWeight ? *weighedWeight : totalWeight;
}

Checked<WideUnits> LineAmount::compute(PriceUnit::Kind unit, WideUnits pricingWeight,
                                       std::int64_t pieces, std::int64_t lengthMillimetres,
                                       std::int64_t unitPrice)
{
    using Kind = PriceUnit::Kind;
    if (pieces == 0 && !PriceUnit::pricesByWeight(unit))
        return Checked<WideUnits>::refused(PricingProblem::WeightLineByCount);
    const WideUnits price = unitPrice;
    switch (unit) {
    case Kind::PerKilogram:
        // 1/10000 kg × 1/10000 元/kg = 1/10^8 元.
        return {UnitsRounding::divideHalfUp(pricingWeight * price, 1'000'000)};
    case Kind::PerTonne:
        // 1/10000 kg × 1/10000 元/t ÷ 1000 kg/t = 1/10^11 元.
        return {UnitsRounding::divideHalfUp(pricingWeight * price, 1'000'000'000)};
    case Kind::PerPiece:
        // pieces × 1/10000 元.
        return {UnitsRounding::divideHalfUp(pieces * price, 100)};
    case Kind::PerMetre:
        if (lengthMillimetres <= 0)
            return Checked<WideUnits>::refused(PricingProblem::MetreWithoutLength);
        // pieces × 1/1000 m × 1/10000 元/m = 1/10^7 元.
        return {UnitsRounding::divideHalfUp(
            static_cast<WideUnits>(pieces) * lengthMillimetres * price, 100'000)};
    }
    return Checked<WideUnits>::refused(PricingProblem::UnknownUnit);
}

} // namespace tarvello
