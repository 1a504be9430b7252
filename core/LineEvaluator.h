#pragma once

#include "LineFigures.h"
#include "TakeoffLine.h"

#include <string>

namespace tarvello {

// Validates a line and computes its figures, each from the figures shown before it, by exact
// decimal arithmetic rounded half up. 单重 is the engine's UnitWeight rounded to four decimals
// exactly as the calculator shows it (with a 密度 ρ: the 304-group UnitWeight × ρ ÷ 7.93).
// With 件数 and 目标重量, 长度 is the shortest whole millimetre length whose 总重 reaches it;
// with 长度 and 目标重量, 件数 the fewest whole pieces; 目标重量 alone is a weight line. A line
// with all three is valid when one of them is what the others give (then lengthComputed() or
// piecesComputed()). 金额 follows 计价单位; a 费用 line has 金额 alone. Warnings: see
// LineFigures::Warning.
class LineEvaluator
{
public:
    static LineFigures evaluate(const TakeoffLine &line);
    // As evaluate, for a line read from a file: a 长度 or 件数 that is the one its 目标重量
    // gives is taken off, so the line arrives as it was typed.
    static LineFigures evaluateRead(TakeoffLine &line);
    // Why a bad line is bad, as figures.reason() says it, but for a 规格 that fits no form:
    // then exactly what the notation found ("[14 只有 [14a、[14b，请写明型号类别").
    static std::string reason(const TakeoffLine &line, const LineFigures &figures);

    // "16.052": a computed length as the list file and copies write it.
    static std::string lengthText(std::int64_t millimetres);

    // A valid line's section in the canonical notation ("Φ50", "50×5", "10×1500"), from its
    // typed 尺寸 or, where those are empty, from its 规格 as read; empty for a charge or a bad
    // line (and where a typed 尺寸 is written with its unit).
    static std::string canonicalSizeText(const TakeoffLine &line, const LineFigures &figures);

    // What a cell shows and a file or copy writes: the typed text, a computed 长度 or 件数, or
    // one of the figures ("" for blank and bad lines).
    static std::string shownText(const TakeoffLine &line, const LineFigures &figures,
                                 TakeoffField field);
    // The same, appended (no allocation beyond the growth of out).
    static void appendShownText(std::string &out, const TakeoffLine &line,
                                const LineFigures &figures, TakeoffField field);
};

} // namespace tarvello
