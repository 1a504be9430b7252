#include "LineCheckSequence.h"

#include "DecimalText.h"
#include "GradeTable.h"
#include "SectionClassList.h"
#include "ShapeCatalogue.h"
#include "WeightEngine.h"

#include <charconv>

namespace tarvello {

namespace {

using Error = LineFigures::Error;

// The 304 group's density: a typed or a grade's own density scales the engine's 304 weight.
double grade304Density()
{
    static const double density = DecimalText::parse(GradeTable::groupDensity(0))->toDouble();
    return density;
}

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

// A column's upper bound in whole units of its last decimal: 长度's 10000 m in mm.
std::int64_t scaledBound(TakeoffField field)
{
    const TakeoffColumns::Column &column = TakeoffColumns::column(field);
    std::int64_t bound = column.highest;
    for (int i = 0; i < column.decimals; ++i)
        bound *= 10;
    return bound;
}

// What a number breaks of a column's lower rule, if anything.
std::optional<Error> belowLower(const DecimalText &number, TakeoffColumns::Lower lower)
{
    switch (lower) {
    case TakeoffColumns::Lower::AboveZero:
        if (number.negative || number.isZero())
            return Error::NotPositive;
        break;
    case TakeoffColumns::Lower::AtLeastOne:
        // With no leading zeros kept, a value of at least 1 has integer digits.
        if (number.negative || number.integerDigits.empty())
            return Error::TooSmall;
        break;
    case TakeoffColumns::Lower::NotNegative:
        if (number.negative && !number.isZero())
            return Error::Negative;
        break;
    case TakeoffColumns::Lower::None:
        break;
    }
    return std::nullopt;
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
    return length > scaledBound(TakeoffField::Length) ? 0 : static_cast<std::int64_t>(length);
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

    // 牌号 by the grade table: an alias reads as its grade, a grade's own density as a typed
    // 密度, which still wins.
    const std::string_view grade = trimmed(text(TakeoffField::Grade));
    const std::optional<GradeReading> reading = GradeTable::lookup(grade);
    m_grade = reading ? reading->gradeIndex : -1;
    if (!trimmed(text(TakeoffField::Density)).empty()) {
        DecimalText density;
        if (auto failed = checkNumber(TakeoffField::Density, density))
            return failed;
        m_density = density.toDouble();
    } else if (reading && !reading->density.empty()) {
        m_density = DecimalText::parse(reading->density)->toDouble();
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
    const std::size_t count = m_layout->dimensionCount();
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
        DecimalText number;
        if (auto failed = checkNumber(field, number))
            return failed;
        m_dimensions[i] = number.toDouble();
    }
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkSection()
{
    if (!m_layout->sectionPossible(m_dimensions))
        return fail(Error::ImpossibleSection, TakeoffField::Dimension2);
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkNumber(TakeoffField field, DecimalText &number)
{
    const TakeoffColumns::Column &column = TakeoffColumns::column(field);
    const auto parsed = DecimalText::parse(text(field));
    if (!parsed)
        return fail(Error::NotANumber, field);
    number = *parsed;
    if (column.reading == TakeoffColumns::Reading::Whole && number.decimals() > 0)
        return fail(Error::NotWhole, field);
    if (const auto broken = belowLower(number, column.lower))
        return fail(*broken, field);
    if (column.highest > 0 && number.magnitudeExceeds(column.highest))
        return fail(Error::TooLarge, field);
    if (column.decimals != TakeoffColumns::AnyDecimals && number.decimals() > column.decimals)
        return fail(Error::TooManyDecimals, field);
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkScaled(TakeoffField field,
                                                          std::optional<std::int64_t> &value)
{
    if (trimmed(text(field)).empty())
        return std::nullopt;
    DecimalText number;
    if (auto failed = checkNumber(field, number))
        return failed;
    value = number.scaled(TakeoffColumns::decimals(field)); // "-0" is 0
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkQuantities()
{
    if (auto failed = checkScaled(TakeoffField::Length, m_length))
        return failed;

    if (trimmed(text(TakeoffField::Pieces)).empty())
        return fail(Error::Missing, TakeoffField::Pieces);
    std::optional<std::int64_t> pieces;
    if (auto failed = checkScaled(TakeoffField::Pieces, pieces))
        return failed;
    m_figures.pieces = static_cast<std::int32_t>(*pieces);

    return checkScaled(TakeoffField::TargetWeight, m_target);
}

std::optional<LineFigures> LineCheckSequence::checkAmounts()
{
    std::optional<std::int64_t> price;
    if (auto failed = checkScaled(TakeoffField::UnitPrice, price))
        return failed;
    if (price) {
        m_figures.hasAmount = true;
        m_figures.unitPrice = *price;
    }
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::computeFigures()
{
    const int shape = m_layout->kind;
    const double value = m_density
                             ? WeightEngine::UnitWeight(shape, m_dimensions[0], m_dimensions[1],
                                                        m_dimensions[2], m_sectionClass, 0) *
                                   *m_density / grade304Density()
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
