#pragma once

#include "Checked.h"
#include "LineFigures.h"
#include "PriceUnit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvello {

// A 费用 line: a charge (or, negative, a discount) of its own, with no dimensions and no weight;
// its 金额 adds to the quote's 金额 and to nothing else.
class ChargeLine
{
public:
    // The 截面 names that make a line a charge, each kept as written.
    static const std::array<std::string_view, 7> &names();
    // Whether a 截面 text (blanks around it ignored) names a charge.
    static bool isCharge(std::string_view shapeText);

    // 金额 in 1/100 元, by 元/件 (件数 × 单价) or 元/米 (件数 × 长度 × 单价); a per-kg or
    // per-tonne unit is ChargeByWeight. pieces: the 件数 typed (≥ 1), none where it was left
    // empty, which is one charge. unitPrice in 1/10000 元, negative for a discount.
    static Checked<WideUnits> amount(PriceUnit::Kind unit, std::optional<std::int64_t> pieces,
                                     std::int64_t lengthMillimetres, std::int64_t unitPrice);
};

} // namespace tarvello
