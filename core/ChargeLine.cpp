#include "ChargeLine.h"

#include "LineAmount.h"

namespace tarvello {

const std::array<std::string_view, 7> &ChargeLine::names()
{
    static constexpr std::array<std::string_view, 7> list{"费用",   "加工费", "运费", "切割费",
                                                          "包装费", "优惠",   "抹零"};
    return list;
}

bool ChargeLine::isCharge(std::string_view shapeText)
{
    while (!shapeText.empty() && (shapeText.front() == ' ' || shapeText.front() == '\t'))
        shapeText.remove_prefix(1);
    while (!shapeText.empty() && (shapeText.back() == ' ' || shapeText.back() == '\t'))
        shapeText.remove_suffix(1);
    for (std::string_view name : names()) {
        if (shapeText == name)
            return true;
    }
    return false;
}

Checked<WideUnits> ChargeLine::amount(PriceUnit::Kind unit, std::optional<std::int64_t> pieces,
                                      std::int64_t lengthMillimetres, std::int64_t unitPrice)
{
    if (PriceUnit::pricesByWeight(unit))
        return Checked<WideUnits>::refused(PricingProblem::ChargeByWeight);
    return LineAmount::compute(unit, 0, pieces.value_or(1), lengthMillimetres, unitPrice);
}

} // namespace tarvello
