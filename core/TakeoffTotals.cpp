#include "TakeoffTotals.h"

namespace tarvello {

namespace {

void accumulate(const LineFigures &figures, int sign, WideUnits &pieces, WideUnits &totalWeight,
                WideUnits &amount, long long &validLines, long long &errorLines)
{
    if (figures.isError()) {
        errorLines += sign;
    } else if (figures.isValid()) {
        validLines += sign;
        pieces += sign * static_cast<WideUnits>(figures.pieces);
        totalWeight += sign * figures.totalWeight();
        amount += sign * figures.amount();
    }
}

} // namespace

void TakeoffTotals::add(const LineFigures &figures)
{
    accumulate(figures, 1, m_pieces, m_totalWeight, m_amount, m_validLines, m_errorLines);
}

void TakeoffTotals::subtract(const LineFigures &figures)
{
    accumulate(figures, -1, m_pieces, m_totalWeight, m_amount, m_validLines, m_errorLines);
}

WideUnits TakeoffTotals::totalTonnes() const
{
    // 1/10000 kg to 1/1000 t is a factor of 10000; half up, away from zero.
    const WideUnits magnitude = m_totalWeight < 0 ? -m_totalWeight : m_totalWeight;
    const WideUnits rounded = (magnitude + 5000) / 10000;
    return m_totalWeight < 0 ? -rounded : rounded;
}

} // namespace tarvello
