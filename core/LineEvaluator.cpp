#include "LineEvaluator.h"

#include "LineCheckSequence.h"

namespace tarvello {

LineFigures LineEvaluator::evaluate(const TakeoffLine &line)
{
    return LineCheckSequence(line).run();
}

LineFigures LineEvaluator::evaluateRead(TakeoffLine &line)
{
    const LineFigures figures = evaluate(line);
    if (figures.isValid() && figures.lengthComputed && !line.field(TakeoffField::Length).empty())
        line.setField(TakeoffField::Length, {});
    return figures;
}

std::string LineEvaluator::lengthText(std::int64_t millimetres)
{
    return DecimalText::format(millimetres, TakeoffColumns::decimals(TakeoffField::Length));
}

void LineEvaluator::appendShownText(std::string &out, const TakeoffLine &line,
                                    const LineFigures &figures, TakeoffField field)
{
    if (!figures.appendFigure(out, field))
        out += line.field(field); // "" for a computed field
}

std::string LineEvaluator::shownText(const TakeoffLine &line, const LineFigures &figures,
                                     TakeoffField field)
{
    std::string text;
    appendShownText(text, line, figures, field);
    return text;
}

} // namespace tarvello
