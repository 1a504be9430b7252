#include "LineCheckSequence.h"

#include "DecimalText.h"
#include "GradeList.h"
#include "SectionClassList.h"
#include "ShapeCatalogue.h"
#include "WeightEngine.h"

#include <charconv>

namespace tarvello {

namespace {

using Error = LineFigures::Error;

constexpr std::int64_t DimensionBound = 10'000;
constexpr std::int64_t LengthBound = 10'000; // m
constexpr std::int64_t LengthBoundMillimetres = 10'000'000;
constexpr std::int64_t PiecesBound = 1'000'000;
constexpr std::int64_t TargetBound = 100'000'000; // kg
constexpr std::int64_t PriceBound = 1'000'000;    // 元/kg
constexpr std::int64_t DensityHighest = 25;
constexpr double Grade304Density = 7.93;

constexpr std::array<TakeoffField, 3> DimensionFields{
    TakeoffField::Dimension1, TakeoffField::Dimension2, TakeoffField::Dimension3};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

int shapeOf(std::string_view title)
{
    for (const ShapeLayout &layout : ShapeCatalogue::layouts()) {
        if (layout.title == title)
            return layout.kind;
    }
    return -1;
}

int gradeOf(std::string_view text)
{
    const auto &grades = GradeList::texts();
    for (std::size_t i = 0; i < grades.size(); ++i) {
        if (grades[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

std::size_t dimensionCount(const ShapeLayout &layout)
{
    return 1 + (layout.secondCaption ? 1 : 0) + (layout.thirdCaption ? 1 : 0);
}

// value / divisor rounded half up, for value ≥ 0.
WideUnits roundedQuotient(WideUnits value, WideUnits divisor)
{
    return (value + divisor / 2) / divisor;
}

// The shown four decimals of a unit weight, as whole units: the digits std::to_chars writes
// are the ones the calculator shows.
std::int64_t shownUnits(double value)
{
    std::array<char, 64> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 4);
    std::int64_t units = 0;
    for (const char *c = buffer.data(); c != result.ptr; ++c) {
        if (*c >= '0' && *c <= '9')
            units = units * 10 + (*c - '0');
    }
    return units;
}

// The shortest whole-millimetre length whose 总重 reaches target, or 0 when none within the
// bound does. 单件重 = round(unitWeight × L / 1000) reaches ⌈target / pieces⌉ = P exactly when
// unitWeight × L ≥ 1000 P − 500.
std::int64_t targetLength(std::int64_t unitWeight, std::int64_t target, std::int64_t pieces)
{
    if (unitWeight <= 0)
        return 0;
    const WideUnits perPiece = (static_cast<WideUnits>(target) + pieces - 1) / pieces;
    const WideUnits needed = perPiece * 1000 - 500;
    WideUnits length = (needed + unitWeight - 1) / unitWeight;
    if (length < 1)
        length = 1;
    return length > LengthBoundMillimetres ? 0 : static_cast<std::int64_t>(length);
}

} // namespace

LineCheckSequence::LineCheckSequence(const TakeoffLine &line)
    : m_line(line)
    , m_typed(line.typedFields())
{
}

std::optional<LineFigures> LineCheckSequence::fail(Error error, TakeoffField field)
{
    m_figures.state = LineFigures::State::Error;
    m_figures.error = error;
    m_figures.errorField = field;
    return m_figures;
}

std::optional<LineFigures> LineCheckSequence::checkShapeAndGrade()
{
    const std::string_view shape = trimmed(text(TakeoffField::Shape));
    if (shape.empty())
        return fail(Error::Missing, TakeoffField::Shape);
    m_figures.shape = static_cast<std::int8_t>(shapeOf(shape));
    m_layout = ShapeCatalogue::lookup(m_figures.shape);
    if (!m_layout)
        return fail(Error::UnknownShape, TakeoffField::Shape);

    const std::string_view grade = trimmed(text(TakeoffField::Grade));
    m_grade = gradeOf(grade);
    if (!trimmed(text(TakeoffField::Density)).empty()) {
        const auto density = DecimalText::parse(text(TakeoffField::Density));
        if (!density)
            return fail(Error::NotANumber, TakeoffField::Density);
        // With no leading zeros kept, a value of at least 1 has integer digits.
        if (density->negative || density->integerDigits.empty())
            return fail(Error::TooSmall, TakeoffField::Density);
        if (density->magnitudeExceeds(DensityHighest))
            return fail(Error::TooLarge, TakeoffField::Density);
        m_density = density->toDouble();
    } else if (m_grade < 0) {
        return fail(grade.empty() ? Error::Missing : Error::GradeNeedsDensity,
                    grade.empty() ? TakeoffField::Grade : TakeoffField::Density);
    }

    const std::string_view sectionClass = trimmed(text(TakeoffField::SectionClass));
    const bool takesClass = m_layout->classCaption.has_value();
    if (!takesClass) {
        if (!sectionClass.empty())
            return fail(Error::NotUsed, TakeoffField::SectionClass);
    } else if (sectionClass.empty()) {
        m_sectionClass = SectionClassList::General;
    } else {
        for (std::string_view known : SectionClassList::texts()) {
            if (known == sectionClass)
                m_sectionClass = known;
        }
        if (m_sectionClass.empty())
            return fail(Error::UnknownClass, TakeoffField::SectionClass);
    }
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkDimensions()
{
    const std::size_t count = dimensionCount(*m_layout);
    for (std::size_t i = 0; i < DimensionFields.size(); ++i) {
        const TakeoffField field = DimensionFields[i];
        const std::string_view typed = text(field);
        if (i >= count) {
            if (!trimmed(typed).empty())
                return fail(Error::NotUsed, field);
            continue;
        }
        if (trimmed(typed).empty())
            return fail(Error::Missing, field);
        const auto number = DecimalText::parse(typed);
        if (!number)
            return fail(Error::NotANumber, field);
        if (number->negative || number->isZero())
            return fail(Error::NotPositive, field);
        if (number->magnitudeExceeds(DimensionBound))
            return fail(Error::TooLarge, field);
        m_dimensions[i] = number->toDouble();
    }
    return std::nullopt;
}

// Strictly: a section whose wall, thickness or web reaches what the shape allows cannot exist.
std::optional<LineFigures> LineCheckSequence::checkSection()
{
    const double first = m_dimensions[0];
    const double second = m_dimensions[1];
    const double third = m_dimensions[2];
    bool possible = true;
    switch (m_layout->kind) {
    case SeamlessPipe:
        possible = 2 * second < first;
        break;
    case EqualAngle:
        possible = second < first;
        break;
    case UnequalAngle:
        possible = second < first && second < third;
        break;
    case RectangularTube:
        possible = 2 * second < first && 2 * second < third;
        break;
    case Channel:
    case IBeam:
        possible = second < third && second < first;
        break;
    default:
        break;
    }
    if (!possible)
        return fail(Error::ImpossibleSection, TakeoffField::Dimension2);
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkPositive(TakeoffField field, std::int64_t bound,
                                                         int decimals,
                                                         std::optional<std::int64_t> &value)
{
    if (trimmed(text(field)).empty())
        return std::nullopt;
    const auto number = DecimalText::parse(text(field));
    if (!number)
        return fail(Error::NotANumber, field);
    if (number->negative || number->isZero())
        return fail(Error::NotPositive, field);
    if (number->magnitudeExceeds(bound))
        return fail(Error::TooLarge, field);
    if (number->decimals() > decimals)
        return fail(Error::TooManyDecimals, field);
    value = number->scaled(decimals);
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkQuantities()
{
    if (auto failed = checkPositive(TakeoffField::Length, LengthBound, 3, m_length))
        return failed;

    const std::string_view piecesText = text(TakeoffField::Pieces);
    if (trimmed(piecesText).empty())
        return fail(Error::Missing, TakeoffField::Pieces);
    const auto pieces = DecimalText::parse(piecesText);
    if (!pieces)
        return fail(Error::NotANumber, TakeoffField::Pieces);
    if (pieces->decimals() > 0)
        return fail(Error::NotWhole, TakeoffField::Pieces);
    if (pieces->negative || pieces->isZero())
        return fail(Error::TooSmall, TakeoffField::Pieces);
    if (pieces->magnitudeExceeds(PiecesBound))
        return fail(Error::TooLarge, TakeoffField::Pieces);
    m_figures.pieces = static_cast<std::int32_t>(*pieces->scaled(0));

    return checkPositive(TakeoffField::TargetWeight, TargetBound, 4, m_target);
}

std::optional<LineFigures> LineCheckSequence::checkAmounts()
{
    if (trimmed(text(TakeoffField::UnitPrice)).empty())
        return std::nullopt;
    const auto price = DecimalText::parse(text(TakeoffField::UnitPrice));
    if (!price)
        return fail(Error::NotANumber, TakeoffField::UnitPrice);
    if (price->negative && !price->isZero())
        return fail(Error::Negative, TakeoffField::UnitPrice);
    if (price->magnitudeExceeds(PriceBound))
        return fail(Error::TooLarge, TakeoffField::UnitPrice);
    if (price->decimals() > 4)
        return fail(Error::TooManyDecimals, TakeoffField::UnitPrice);
    m_figures.hasAmount = true;
    m_figures.unitPrice = *price->scaled(4); // "-0" is 0

    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::computeFigures()
{
    const int shape = m_layout->kind;
    const double value = m_density
                             ? WeightEngine::UnitWeight(shape, m_dimensions[0], m_dimensions[1],
                                                        m_dimensions[2], m_sectionClass, 0) *
                                   *m_density / Grade304Density
                             : WeightEngine::UnitWeight(shape, m_dimensions[0], m_dimensions[1],
                                                        m_dimensions[2], m_sectionClass, m_grade);
    m_figures.unitWeight = shownUnits(value);

    if (!m_length && !m_target)
        return fail(Error::LengthAndTargetMissing, TakeoffField::Length);
    std::int64_t length = m_length.value_or(0);
    if (m_target) {
        const std::int64_t reaching =
            targetLength(m_figures.unitWeight, *m_target, m_figures.pieces);
        if (reaching == 0)
            return fail(Error::TargetUnreachable, TakeoffField::TargetWeight);
        if (m_length && *m_length != reaching) {
            m_figures.lengthMillimetres = static_cast<std::int32_t>(reaching);
            return fail(Error::LengthDisagreesWithTarget, TakeoffField::Length);
        }
        length = reaching;
        m_figures.lengthComputed = true;
    }
    m_figures.lengthMillimetres = static_cast<std::int32_t>(length);
    m_figures.pieceWeight = static_cast<std::int64_t>(
        roundedQuotient(static_cast<WideUnits>(m_figures.unitWeight) * length, 1000));
    m_figures.state = LineFigures::State::Valid;
    return std::nullopt;
}

LineFigures LineCheckSequence::run()
{
    if (m_line.isBlank())
        return m_figures;
    for (auto step : {&LineCheckSequence::checkShapeAndGrade, &LineCheckSequence::checkDimensions,
                      &LineCheckSequence::checkSection, &LineCheckSequence::checkQuantities,
                      &LineCheckSequence::checkAmounts, &LineCheckSequence::computeFigures}) {
        if (auto failed = (this->*step)())
            return *failed;
    }
    return m_figures;
}

} // namespace tarvello
