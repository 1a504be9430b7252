#pragma once

#include "LineFigures.h"
#include "QuoteTotals.h"

namespace tarvello {

// 合计 of a list, kept in step one line at a time: add a line's figures, subtract its old ones.
// Exact sums of the shown line figures; blank lines count for nothing, charges for 金额 alone.
// The quote's totals (理论重量, 过磅重量, 计价重量, 磅差, goods and charges) are kept beside.
class TakeoffTotals
{
public:
    // totalTonnes() is shown with three decimals, whole kilograms.
    static constexpr int TonnesDecimals = 3;

    void add(const LineFigures &figures);
    void subtract(const LineFigures &figures);

    WideUnits pieces() const { return m_pieces; } // 件数 of goods lines
    // 总重 of goods lines (理论重量), 1/10000 kg.
    WideUnits totalWeight() const { return m_quote.theoreticalWeight(); }
    WideUnits totalTonnes() const; // 1/1000 t, half up from the kg sum
    // 合计 金额: goods and charges, never below 0, 1/100 元.
    WideUnits amount() const { return m_quote.total(); }
    const QuoteTotals &quote() const { return m_quote; }
    long long validLines() const { return m_validLines; } // with or without a warning
    long long warningLines() const { return m_warningLines; }
    long long errorLines() const { return m_errorLines; }

private:
    void accumulate(const LineFigures &figures, int sign);

    WideUnits m_pieces = 0;
    QuoteTotals m_quote;
    long long m_validLines = 0;
    long long m_warningLines = 0;
    long long m_errorLines = 0;
};

} // namespace tarvello
