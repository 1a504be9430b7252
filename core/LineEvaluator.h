#pragma once

#include "LineFigures.h"
#include "TakeoffLine.h"

#include <string>

namespace tarvello {

// Validates a line and computes its figures, each from the figures shown before it, by exact
// decimal arithmetic rounded half up. 单重 is the engine's UnitWeight rounded to four decimals
// exactly as the calculator shows it (with a 密度 ρ: the 304-group UnitWeight × ρ ÷ 7.93).
class LineEvaluator
{
public:
    static LineFigures evaluate(const TakeoffLine &line);

    // "16.052": a computed length as the list file and copies write it.
    static std::string lengthText(std::int64_t millimetres);
};

// Exact figures as canonical text: formatUnits(186900000, 4) == "18690.0000".
std::string formatUnits(WideUnits units, int decimals);

} // namespace tarvello
