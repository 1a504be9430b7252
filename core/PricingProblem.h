#pragma once

#include <cstdint>
#include <string>

namespace tarvello {

// What keeps a quote's figure from being computed (an error), or what it should be checked
// for (a warning); pricingProblemText says it in Chinese, naming the field.
enum class PricingProblem : std::uint8_t {
    None,
    UnknownUnit,             // 计价单位 not one of the accepted spellings
    WeightLineByCount,       // 元/件 or 元/米 on a line ordered by weight alone
    MetreWithoutLength,      // 元/米 on a line without a length
    ChargeByWeight,          // a 费用 line priced per kg or tonne
    ChargeHasDimensions,     // a 费用 line with 尺寸
    ChargeHasWeight,         // a 费用 line with 目标重量 or 过磅重量
    WeighedNotPositive,      // 过磅重量 ≤ 0
    WeighedTooLarge,         // 过磅重量 above 100 × the theoretical weight
    WeighedFarOff,           // warning: 过磅重量 off the theoretical weight by more than 10 %
    TotalBelowZero,          // warning: charges take the 合计 below 0; it is shown as 0
    UnknownTaxMode,          // not 含税, 不含税, 不计税 (inclusive, exclusive, none)
    RateNotANumber,          // 税率 not a number
    RateTooManyDecimals,     // 税率 with more than two decimals
    RateOutOfRange,          // 税率 outside 0–100
    UnknownSubtotalKey,      // not 牌号, 截面 or 牌号,截面
    QuoteNumberNotAFileName, // 报价单号 with a character a file name cannot hold
};

std::string pricingProblemText(PricingProblem problem);
// Warnings leave the figures standing; every other problem but None is an error.
bool isWarning(PricingProblem problem);

} // namespace tarvello
