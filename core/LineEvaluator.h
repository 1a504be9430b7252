#pragma once

#include "LineFigures.h"
#include "TakeoffLine.h"

#include <string>

namespace tarvello {

// Validates a line and computes its figures, each from the figures shown before it, by exact
// decimal arithmetic rounded half up. 单重 is the engine's UnitWeight rounded to four decimals
// exactly as the calculator shows it (with a 密度 ρ: the 304-group UnitWeight × ρ ÷ 7.93).
// With 目标重量, 长度 is the shortest whole millimetre length whose 总重 reaches it; a line that
// has both is valid when 长度 is that same whole millimetre length (then lengthComputed).
class LineEvaluator
{
public:
    static LineFigures evaluate(const TakeoffLine &line);
    // As evaluate, for a line read from a file: a 长度 that is the one its 目标重量 gives is
    // taken off, so the line arrives as a target-weight line, as it was typed.
    static LineFigures evaluateRead(TakeoffLine &line);

    // "16.052": a computed length as the list file and copies write it.
    static std::string lengthText(std::int64_t millimetres);

    // What a cell shows and a file or copy writes: the typed text, a computed 长度, or one of
    // the four figures ("" for blank and bad lines).
    static std::string shownText(const TakeoffLine &line, const LineFigures &figures,
                                 TakeoffField field);
    // The same, appended (no allocation beyond the growth of out).
    static void appendShownText(std::string &out, const TakeoffLine &line,
                                const LineFigures &figures, TakeoffField field);
};

} // namespace tarvello
