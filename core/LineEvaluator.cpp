#include "LineEvaluator.h"

#include "LineCheckSequence.h"

#include <array>
#include <cstdint>

namespace tarvello {

LineFigures LineEvaluator::evaluate(const TakeoffLine &line)
{
    return LineCheckSequence(line).run();
}

std::string LineEvaluator::lengthText(std::int64_t millimetres)
{
    return formatUnits(millimetres, 3);
}

void LineEvaluator::appendShownText(std::string &out, const TakeoffLine &line,
                                    const LineFigures &figures, TakeoffField field)
{
    switch (field) {
    case TakeoffField::Length:
        if (figures.isValid() && figures.lengthComputed)
            appendUnits(out, figures.lengthMillimetres, 3);
        else
            out += line.field(field);
        return;
    case TakeoffField::UnitWeight:
        if (figures.isValid())
            appendUnits(out, figures.unitWeight, 4);
        return;
    case TakeoffField::PieceWeight:
        if (figures.isValid())
            appendUnits(out, figures.pieceWeight, 4);
        return;
    case TakeoffField::TotalWeight:
        if (figures.isValid())
            appendUnits(out, figures.totalWeight(), 4);
        return;
    case TakeoffField::Amount:
        if (figures.isValid() && figures.hasAmount)
            appendUnits(out, figures.amount(), 2);
        return;
    default:
        out += line.field(field);
        return;
    }
}

std::string LineEvaluator::shownText(const TakeoffLine &line, const LineFigures &figures,
                                     TakeoffField field)
{
    std::string text;
    appendShownText(text, line, figures, field);
    return text;
}

void appendUnits(std::string &out, WideUnits units, int decimals)
{
    const bool negative = units < 0;
    unsigned __int128 magnitude =
        negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    // Written right to left into a buffer, then appended at once; 64-bit division while the
    // value fits, as it nearly always does.
    std::array<char, 48> text;
    char *const end = text.data() + text.size();
    char *at = end;
    auto put = [&at](unsigned digit) {
        *--at = static_cast<char>('0' + digit);
    };
    int written = 0;
    while (magnitude > UINT64_MAX) {
        put(static_cast<unsigned>(magnitude % 10));
        magnitude /= 10;
        if (++written == decimals)
            *--at = '.';
    }
    auto small = static_cast<std::uint64_t>(magnitude);
    while (small != 0 || written <= decimals) {
        put(static_cast<unsigned>(small % 10));
        small /= 10;
        if (++written == decimals)
            *--at = '.';
    }
    if (negative)
        *--at = '-';
    out.append(at, static_cast<std::size_t>(end - at));
}

std::string formatUnits(WideUnits units, int decimals)
{
    std::string text;
    appendUnits(text, units, decimals);
    return text;
}

} // namespace tarvello
