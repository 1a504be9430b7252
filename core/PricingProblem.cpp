#include "PricingProblem.h"

#include "PriceUnit.h"

namespace tarvello {

std::string pricingProblemText(PricingProblem problem)
{
    switch (problem) {
    case PricingProblem::None:
        return {};
    case PricingProblem::UnknownUnit:
        return "计价单位须为以下之一：" + PriceUnit::acceptedUnits();
    case PricingProblem::WeightLineByCount:
        return "只填目标重量的行按重量计价，计价单位须为元/kg或元/吨";
    case PricingProblem::MetreWithoutLength:
        return "按元/米计价须填写长度";
    case PricingProblem::ChargeByWeight:
        return "费用行按元/件或元/米计价";
    case PricingProblem::ChargeHasDimensions:
        return "费用行不填尺寸";
    case PricingProblem::ChargeHasWeight:
        return "费用行不填目标重量和过磅重量";
    case PricingProblem::WeighedNotPositive:
        return "过磅重量须大于 0";
    case PricingProblem::WeighedTooLarge:
        return "过磅重量不能超过理论重量的 100 倍";
    case PricingProblem::WeighedFarOff:
        return "过磅重量与理论重量相差超过 10 %，请核对";
    case PricingProblem::TotalBelowZero:
        return "负的费用（优惠、抹零）使合计低于 0，合计按 0 计";
    case PricingProblem::UnknownTaxMode:
        return "计税方式须为含税、不含税或不计税（inclusive、exclusive、none）";
    case PricingProblem::RateNotANumber:
        return "税率不是数字（百分数，如 13）";
    case PricingProblem::RateTooManyDecimals:
        return "税率最多 2 位小数";
    case PricingProblem::RateOutOfRange:
        return "税率须在 0 到 100 之间";
    case PricingProblem::UnknownSubtotalKey:
        return "汇总方式须为牌号、截面或牌号,截面";
    case PricingProblem::QuoteNumberNotAFileName:
        return "报价单号不能含有 / \\ : * ? \" < > | 和控制字符（文件以报价单号命名）";
    }
    return {};
}

bool isWarning(PricingProblem problem)
{
    return problem == PricingProblem::WeighedFarOff || problem == PricingProblem::TotalBelowZero;
}

} // namespace tarvello
