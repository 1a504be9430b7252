#pragma once

#include "PricedLine.h"

#include <optional>

namespace tarvello {

// 合计 of a quote, kept in step one line at a time (add a line's figures, subtract its old
// ones): exact sums of the shown line figures. Charges count for 金额 alone.
class QuoteTotals
{
public:
    void add(const PricedLine &line);
    void subtract(const PricedLine &line);

    WideUnits theoreticalWeight() const { return m_theoreticalWeight; } // Σ 总重 of goods
    WideUnits weighedWeight() const { return m_weighedWeight; } // Σ 过磅重量 where given
    // Σ 总重 of the lines that have a 过磅重量: what their weighed weight is compared with.
    WideUnits weighedLinesTheoreticalWeight() const { return m_weighedLinesTheoreticalWeight; }
    WideUnits pricingWeight() const { return m_pricingWeight; } // Σ 计价重量 of goods
    long long weighedLines() const { return m_weighedLines; }
    // 磅差 of the weighed lines, 1/100 % (see WeighedWeightCheck::difference); none without
    // weighed lines.
    std::optional<WideUnits> weighingDifference() const;

    WideUnits goodsAmount() const { return m_goodsAmount; }     // 1/100 元
    WideUnits chargesAmount() const { return m_chargesAmount; } // 1/100 元, may be < 0
    // 合计 = goods + charges, never below 0; isClamped() says when charges took it below.
    WideUnits total() const;
    bool isClamped() const { return m_goodsAmount + m_chargesAmount < 0; }

private:
    void accumulate(const PricedLine &line, int sign);

    WideUnits m_theoreticalWeight = 0;
    WideUnits m_weighedWeight = 0;
    WideUnits m_weighedLinesTheoreticalWeight = 0;
    WideUnits m_pricingWeight = 0;
    WideUnits m_goodsAmount = 0;
    WideUnits m_chargesAmount = 0;
    long long m_weighedLines = 0;
};

} // namespace tarvello
