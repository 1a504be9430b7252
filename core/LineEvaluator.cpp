#include "LineEvaluator.h"

#include "LineCheckSequence.h"
#include "SizeNotation.h"

namespace tarvello {

LineFigures LineEvaluator::evaluate(const TakeoffLine &line)
{
    return LineCheckSequence(line).run();
}

LineFigures LineEvaluator::evaluateRead(TakeoffLine &line)
{
    const LineFigures figures = evaluate(line);
    // A computed 长度 or 件数 is the line's figure, not a typed field.
    if (figures.lengthComputed())
        line.setField(TakeoffField::Length, {});
    if (figures.piecesComputed())
        line.setField(TakeoffField::Pieces, {});
    return figures;
}

std::string LineEvaluator::reason(const TakeoffLine &line, const LineFigures &figures)
{
    if (figures.error != LineFigures::Error::SpecUnreadable)
        return figures.reason();
    const std::string_view shape = line.field(TakeoffField::Shape);
    const SizeReading reading = SizeNotation::read(
        line.field(TakeoffField::Spec), shape.find_first_not_of(" \t") == std::string_view::npos
                                            ? std::nullopt
                                            : std::optional<int>(figures.shape));
    return reading.ok() ? figures.reason() : reading.error;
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
