#pragma once

#include "Checked.h"
#include "LineFigures.h"

#include <cstdint>
#include <string_view>

namespace tarvello {

// VAT of a quote, computed once on its 合计 Σ (never per line), with r = rate ÷ 100:
//   含税 (prices include VAT): 不含税金额 = round(Σ ÷ (1 + r), 0.01), 税额 = Σ − 不含税金额,
//                             价税合计 = Σ;
//   不含税 (VAT is added):      税额 = round(Σ × r, 0.01), 不含税金额 = Σ, 价税合计 = Σ + 税额;
//   不计税:                     only 合计 (价税合计 = Σ, the amount due).
// Rounding half up on the exact quotients.
class QuoteTax
{
public:
    enum class Mode : std::uint8_t { Inclusive, Exclusive, None };

    struct Figures
    {
        WideUnits amountExcludingTax = 0; // 不含税金额, 1/100 元
        WideUnits taxAmount = 0;          // 税额, 1/100 元
        WideUnits amountIncludingTax = 0; // 价税合计, 1/100 元: the amount due
    };

    // Rates in 1/100 % (13 % → 1300).
    static constexpr std::int32_t defaultRate = 1300;
    static constexpr std::int32_t maximumRate = 10'000;

    // 含税, 不含税, 不计税, or inclusive, exclusive, none (any case); blanks around ignored.
    static Checked<Mode> parseMode(std::string_view text);
    // A percentage "13", "6.5", "13 %": 0 to 100 with at most two decimals, in 1/100 %.
    static Checked<std::int32_t> parseRate(std::string_view text);

    // total: the 合计 in 1/100 元 (≥ 0); rate in 1/100 %, 0 to maximumRate (else
    // RateOutOfRange). With Mode::None the rate is not looked at.
    static Checked<Figures> compute(Mode mode, WideUnits total, std::int32_t rate);
};

} // namespace tarvello
