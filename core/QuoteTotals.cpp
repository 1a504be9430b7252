#include "QuoteTotals.h"

#include "WeighedWeightCheck.h"

namespace tarvello {

void QuoteTotals::add(const PricedLine &line)
{
    accumulate(line, 1);
}

void QuoteTotals::subtract(const PricedLine &line)
{
    accumulate(line, -1);
}

void QuoteTotals::accumulate(const PricedLine &line, int sign)
{
    if (line.isCharge) {
        m_chargesAmount += sign * line.amount;
        return;
    }
    m_goodsAmount += sign * line.amount;
    m_theoreticalWeight += sign * line.totalWeight;
    m_pricingWeight += sign * line.pricingWeight();
    if (line.weighedWeight) {
        m_weighedWeight += sign * *line.weighedWeight;
        m_weighedLinesTheoreticalWeight += sign * line.totalWeight;
        m_weighedLines += sign;
    }
}

std::optional<WideUnits> QuoteTotals::weighingDifference() const
{
    if (m_weighedLines == 0)
        return std::nullopt;
    return WeighedWeightCheck::difference(m_weighedWeight, m_weighedLinesTheoreticalWeight);
}

WideUnits QuoteTotals::total() const
{
    const WideUnits sum = m_goodsAmount + m_chargesAmount;
    return sum < 0 ? 0 : sum;
}

} // namespace tarvello
