#include "LineEvaluator.h"

#include "LineCheckSequence.h"
#include "SizeNotation.h"

#include <array>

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
    if (figures.error != LineFigures::Error::SizeTextUnreadable)
        return figures.reason();
    const std::string_view shape = line.field(TakeoffField::Shape);
    const SizeReading reading = SizeNotation::read(
        line.field(TakeoffField::SizeText), shape.find_first_not_of(" \t") == std::string_view::npos
                                                ? std::nullopt
                                                : std::optional<int>(figures.shape));
    return reading.ok() ? figures.reason() : reading.error;
}

std::string LineEvaluator::lengthText(std::int64_t millimetres)
{
    return DecimalText::format(millimetres, TakeoffColumns::decimals(TakeoffField::Length));
}

std::string LineEvaluator::canonicalSizeText(const TakeoffLine &line, const LineFigures &figures)
{
    using F = TakeoffField;
    if (!figures.isValid() || figures.isCharge())
        return {};
    std::array<std::string, 3> dimensions{std::string(line.field(F::Dimension1)),
                                          std::string(line.field(F::Dimension2)),
                                          std::string(line.field(F::Dimension3))};
    std::string sectionClass(line.field(F::SectionClass));
    if (dimensions[0].empty() && dimensions[1].empty() && dimensions[2].empty()) {
        // The section came from 规格: its numbers as it was read.
        const SizeReading reading = SizeNotation::read(line.field(F::SizeText), figures.shape);
        dimensions = reading.dimensions;
        if (sectionClass.empty())
            sectionClass = reading.sectionClass;
    }
    return SizeNotation::write(figures.shape, dimensions[0], dimensions[1], dimensions[2],
                               sectionClass)
        .value_or(std::string());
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
