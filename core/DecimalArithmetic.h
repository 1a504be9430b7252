#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// Exact arithmetic on numbers in canonical notation (as DecimalText reads them), giving canonical
// texts: "." decimals, no grouping, no leading zeros but one before the point, no trailing
// fraction zeros, no sign on zero ("050" → "50", "3.0" → "3", ".5" → "0.5", "-0" → "0").
// Unit conversions go through here so that no millimetre ever passes through a double.
class DecimalArithmetic
{
public:
    static std::optional<std::string> canonical(std::string_view text);
    // text × 10^places: ("1500", -3) → "1.5", ("2.438", 3) → "2438".
    static std::optional<std::string> shifted(std::string_view text, int places);
    // Below zero, zero or above zero as a < b, a = b or a > b; none where either is no number.
    static std::optional<int> compare(std::string_view a, std::string_view b);
};

} // namespace tarvello
