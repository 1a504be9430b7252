#include "UnitsRounding.h"

namespace tarvello {

WideUnits UnitsRounding::divideHalfUp(WideUnits numerator, WideUnits divisor)
{
    const WideUnits magnitude = numerator < 0 ? -numerator : numerator;
    // floor(m / d + 1/2) without a fraction: also right for odd divisors.
    const WideUnits rounded = (2 * magnitude + divisor) / (2 * divisor);
    return numerator < 0 ? -rounded : rounded;
}

} // namespace tarvello
