#pragma once

#include "Checked.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// 计价单位: what a line's 单价 is a price of. The line keeps the unit as written (元/支 stays
// 元/支); the kind decides how 金额 is computed.
class PriceUnit
{
public:
    enum class Kind : std::uint8_t { PerKilogram, PerTonne, PerPiece, PerMetre };

    // The kind a bare 计价单位 text names (no brackets): empty, 元/kg, 元/公斤, 元/千克 → per kg;
    // 元/吨, 元/t → per tonne; 元/件, 元/支, 元/根, 元/张, 元/块 → per piece (元/张 on any shape);
    // 元/米, 元/m → per metre. Blanks around and beside the slash, a full-width slash and
    // capital ASCII letters are forgiven. Anything else: PricingProblem::UnknownUnit.
    static Checked<Kind> parse(std::string_view text);

    // "元/kg", "元/吨", "元/件", "元/米": how the kind is named where one name is needed.
    static std::string_view name(Kind kind);
    // The accepted spellings, for a message: "元/kg（或留空）、元/公斤、…、元/m".
    static std::string acceptedUnits();
    // The accepted spellings one by one, for an editor to complete on.
    static std::vector<std::string_view> spellingTexts();

    static bool pricesByWeight(Kind kind)
    {
        return kind == Kind::PerKilogram || kind == Kind::PerTonne;
    }
};

} // namespace tarvello
