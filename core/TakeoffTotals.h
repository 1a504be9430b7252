#pragma once

#include "LineFigures.h"

namespace tarvello {

// 合计 of a list, kept in step one line at a time: add a line's figures, subtract its old ones.
// Exact sums of the shown line figures; blank lines count for nothing.
class TakeoffTotals
{
public:
    // totalTonnes() is shown with three decimals, whole kilograms.
    static constexpr int TonnesDecimals = 3;

    void add(const LineFigures &figures);
    void subtract(const LineFigures &figures);

    WideUnits pieces() const { return m_pieces; }
    WideUnits totalWeight() const { return m_totalWeight; } // 1/10000 kg
    WideUnits totalTonnes() const;                          // 1/1000 t, half up from the kg sum
    WideUnits amount() const { return m_amount; }           // 1/100 元
    long long validLines() const { return m_validLines; }
    long long errorLines() const { return m_errorLines; }

private:
    WideUnits m_pieces = 0;
    WideUnits m_totalWeight = 0;
    WideUnits m_amount = 0;
    long long m_validLines = 0;
    long long m_errorLines = 0;
};

} // namespace tarvello
