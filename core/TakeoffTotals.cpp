#include "TakeoffTotals.h"

#include "PricedLine.h"

namespace tarvello {

void TakeoffTotals::accumulate(const LineFigures &figures, int sign)
{
    if (figures.isError()) {
        m_errorLines += sign;
    } else if (figures.isValid()) {
        m_validLines += sign;
        m_warningLines += figures.hasWarning() ? sign : 0;
        if (!figures.isCharge())
            m_pieces += sign * static_cast<WideUnits>(figures.pieces);
        const PricedLine priced = figures.pricedLine();
        if (sign > 0)
            m_quote.add(priced);
        else
            m_quote.subtract(priced);
    }
}

void TakeoffTotals::add(const LineFigures &figures)
{
    accumulate(figures, 1);
}

void TakeoffTotals::subtract(const LineFigures &figures)
{
    accumulate(figures, -1);
}

WideUnits TakeoffTotals::totalTonnes() const
{
    // 1/10000 kg to 1/1000 t is a factor of 10000; half up, away from zero.
    const WideUnits total = totalWeight();
    const WideUnits magnitude = total < 0 ? -total : total;
    const WideUnits rounded = (magnitude + 5000) / 10000;
    return total < 0 ? -rounded : rounded;
}

} // namespace tarvello
