#include "LineCheckSequence.h"

#include "CellUnits.h"
#include "ChargeLine.h"
#include "DecimalText.h"
#include "GradeList.h"
#include "GradeTable.h"
#include "LineAmount.h"
#include "SectionClassList.h"
#include "ShapeCatalogue.h"
#include "SizeNotation.h"
#include "WeighedWeightCheck.h"
#include "WeightEngine.h"

#include <charconv>

namespace tarvello {

namespace {

using Error = LineFigures::Error;
using Quantities = LineFigures::Quantities;
using Warning = LineFigures::Warning;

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

// 单件重 of a length: round(unitWeight × L / 1000), from the shown 单重.
std::int64_t pieceWeightAt(std::int64_t unitWeight, std::int64_t lengthMillimetres)
{
    return static_cast<std::int64_t>(
        roundedQuotient(static_cast<WideUnits>(unitWeight) * lengthMillimetres, 1000));
}

// The fewest whole pieces of pieceWeight whose 总重 reaches target: ⌈target / pieceWeight⌉.
WideUnits piecesReaching(std::int64_t pieceWeight, std::int64_t target)
{
    return (static_cast<WideUnits>(target) + pieceWeight - 1) / pieceWeight;
}

// What a 费用 line may not have, in column order, and the refusal each makes.
constexpr std::array<std::pair<TakeoffField, PricingProblem>, 8> NotOnACharge{{
    {TakeoffField::Density, PricingProblem::ChargeHasWeight},
    {TakeoffField::SectionClass, PricingProblem::ChargeHasDimensions},
    {TakeoffField::SizeText, PricingProblem::ChargeHasDimensions},
    {TakeoffField::Dimension1, PricingProblem::ChargeHasDimensions},
    {TakeoffField::Dimension2, PricingProblem::ChargeHasDimensions},
    {TakeoffField::Dimension3, PricingProblem::ChargeHasDimensions},
    {TakeoffField::TargetWeight, PricingProblem::ChargeHasWeight},
    {TakeoffField::WeighedWeight, PricingProblem::ChargeHasWeight},
}};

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

std::optional<LineFigures> LineCheckSequence::failPricing(PricingProblem problem,
                                                          TakeoffField field)
{
    return fail(LineFigures::errorOf(problem), field);
}

bool LineCheckSequence::typed(TakeoffField field) const
{
    return !trimmed(text(field)).empty();
}

void LineCheckSequence::substitute(TakeoffField field, std::string text)
{
    const std::size_t index = TakeoffColumns::index(field);
    m_substitutes[index] = std::move(text);
    m_typed[index] = m_substitutes[index];
}

// 截面, or where it is empty the shape a 规格 decides (Φ57×3.5 a pipe, L50×5 an angle).
std::optional<LineFigures> LineCheckSequence::checkShape()
{
    const std::string_view shape = trimmed(text(TakeoffField::Shape));
    if (shape.empty()) {
        const std::string_view sizeText = trimmed(text(TakeoffField::SizeText));
        if (sizeText.empty())
            return fail(Error::Missing, TakeoffField::Shape);
        m_sizeText = SizeNotation::read(sizeText, std::nullopt);
        if (!m_sizeText->ok() || !m_sizeText->shapeFound)
            return fail(Error::Missing, TakeoffField::Shape);
        m_figures.shape = static_cast<std::int8_t>(m_sizeText->shape);
    } else {
        m_figures.shape = static_cast<std::int8_t>(shapeOf(shape));
    }
    m_layout = ShapeCatalogue::lookup(m_figures.shape);
    if (!m_layout)
        return fail(Error::UnknownShape, TakeoffField::Shape);
    readCellUnits();
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkShapeAndGrade()
{
    if (auto failed = checkShape())
        return failed;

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

void LineCheckSequence::readCellUnits()
{
    using F = TakeoffField;
    for (F field : {F::Density, F::Dimension1, F::Dimension2, F::Dimension3, F::Length, F::Pieces,
                    F::TargetWeight, F::UnitPrice, F::WeighedWeight}) {
        const std::string_view typedText = trimmed(text(field));
        if (typedText.empty() || DecimalText::parse(typedText))
            continue;
        std::optional<std::string> read;
        if (field == F::Length)
            read = CellUnits::lengthMetres(typedText);
        else if (field == F::Pieces)
            read = CellUnits::pieces(typedText);
        else if (field == F::Dimension1 && m_layout->kind == Plate)
            read = CellUnits::plateWidthMetres(typedText);
        else if (field == F::Dimension1 &&
                 (m_layout->kind == RoundBar || m_layout->kind == SeamlessPipe))
            read = CellUnits::roundBarDiameter(typedText);
        else
            read = CellUnits::number(typedText);
        if (read)
            substitute(field, std::move(*read));
    }
}

// 规格 read by the line's shape: where the three 尺寸 are empty it gives them (and 型号类别 and
// 长度 where those are empty); otherwise it must agree with what is typed.
std::optional<LineFigures> LineCheckSequence::checkSizeText()
{
    const std::string_view sizeText = trimmed(text(TakeoffField::SizeText));
    if (sizeText.empty())
        return std::nullopt;
    if (!m_sizeText)
        m_sizeText = SizeNotation::read(sizeText, m_layout->kind);
    if (!m_sizeText->ok())
        return fail(Error::SizeTextUnreadable, TakeoffField::SizeText);
    using F = TakeoffField;
    const SizeAgreement agreement =
        SizeNotation::agreement(*m_sizeText, text(F::Dimension1), text(F::Dimension2),
                                text(F::Dimension3), text(F::SectionClass), text(F::Length));
    if (agreement == SizeAgreement::DimensionsDisagree)
        return fail(Error::SizeTextDisagrees, TakeoffField::SizeText);
    if (agreement == SizeAgreement::LengthDisagrees)
        return fail(Error::SizeTextLengthDisagrees, TakeoffField::SizeText);
    takeSizeText(*m_sizeText);
    return std::nullopt;
}

void LineCheckSequence::takeSizeText(const SizeReading &reading)
{
    using F = TakeoffField;
    if (!typed(F::Dimension1) && !typed(F::Dimension2) && !typed(F::Dimension3)) {
        const F fields[] = {F::Dimension1, F::Dimension2, F::Dimension3};
        for (std::size_t i = 0; i < reading.dimensions.size(); ++i) {
            if (!reading.dimensions[i].empty())
                substitute(fields[i], reading.dimensions[i]);
        }
        if (!typed(F::SectionClass) && !reading.sectionClass.empty()) {
            for (std::string_view known : SectionClassList::texts()) {
                if (known == reading.sectionClass)
                    m_sectionClass = known;
            }
        }
    }
    if (!typed(F::Length) && !reading.lengthMillimetres.empty())
        substitute(F::Length, reading.lengthMetres());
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
        // A plate's width is in metres; a trader's habit is millimetres.
        if (m_layout->kind == Plate && i == 0 &&
            number.magnitudeExceeds(TakeoffColumns::PlausiblePlateWidthMetres)) {
            m_figures.pieceWeight = number.scaled(4).value_or(-1);
            const bool fromSizeText = trimmed(m_line.field(field)).empty();
            return fail(Error::PlateTooWide, fromSizeText ? TakeoffField::SizeText : field);
        }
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
    return checkNumberWithin(field, number, column.lower, column.highest);
}

std::optional<LineFigures> LineCheckSequence::checkNumberWithin(TakeoffField field,
                                                                DecimalText &number,
                                                                TakeoffColumns::Lower lower,
                                                                std::int64_t highest)
{
    const TakeoffColumns::Column &column = TakeoffColumns::column(field);
    const auto parsed = DecimalText::parse(text(field));
    if (!parsed)
        return fail(Error::NotANumber, field);
    number = *parsed;
    if (column.reading == TakeoffColumns::Reading::Whole && number.decimals() > 0)
        return fail(Error::NotWhole, field);
    if (const auto broken = belowLower(number, lower))
        return fail(*broken, field);
    if (highest > 0 && number.magnitudeExceeds(highest))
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
    if (auto failed = checkScaled(TakeoffField::Pieces, m_pieces))
        return failed;
    if (auto failed = checkScaled(TakeoffField::TargetWeight, m_target))
        return failed;
    // Without 目标重量 the pieces are counted, not computed.
    if (!m_pieces && !m_target)
        return fail(Error::Missing, TakeoffField::Pieces);
    return std::nullopt;
}

// The unit decides the price's bound, so it is read first.
std::optional<LineFigures> LineCheckSequence::checkAmounts()
{
    Checked<PriceUnit::Kind> unit = PriceUnit::parse(text(TakeoffField::PriceUnit));
    if (!unit.ok())
        return failPricing(unit.problem, TakeoffField::PriceUnit);
    // A charge is never priced by weight: without a unit it is one per piece.
    if (m_figures.isCharge() && !typed(TakeoffField::PriceUnit))
        unit.value = PriceUnit::Kind::PerPiece;
    m_figures.priceUnit = unit.value;
    if (!typed(TakeoffField::UnitPrice))
        return std::nullopt;
    // A discount is a charge of its own: a goods line's price is never below 0.
    const TakeoffColumns::Lower lower = m_figures.isCharge()
                                            ? TakeoffColumns::Lower::None
                                            : TakeoffColumns::column(TakeoffField::UnitPrice).lower;
    DecimalText number;
    if (auto failed = checkNumberWithin(TakeoffField::UnitPrice, number, lower,
                                        TakeoffColumns::highestPrice(unit.value)))
        return failed;
    m_figures.hasAmount = true;
    m_figures.unitPrice = *number.scaled(TakeoffColumns::decimals(TakeoffField::UnitPrice));
    return std::nullopt;
}

std::optional<LineFigures> LineCheckSequence::checkWeighedWeight()
{
    return checkScaled(TakeoffField::WeighedWeight, m_weighed);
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
    if (auto failed = computeQuantities())
        return failed;
    if (!m_figures.isWeightLine())
        m_figures.pieceWeight = pieceWeightAt(m_figures.unitWeight, m_figures.lengthMillimetres);
    m_figures.state = LineFigures::State::Valid;
    return std::nullopt;
}

// Which of 长度, 件数 and 目标重量 were given decides which is computed. All three (as a file
// holds a computed one beside the others): 长度 if it is the length the pieces need, else
// 件数 if it is the fewest pieces of that length. Where both hold, a 长度 written as a computed
// one is (three decimals, LineEvaluator::lengthText) is the computed one, so that a line read
// back is the line written.
std::optional<LineFigures> LineCheckSequence::computeQuantities()
{
    LineFigures &figures = m_figures;
    if (!m_length && !m_target)
        return fail(Error::LengthAndTargetMissing, TakeoffField::Length);
    if (!m_target) {
        figures.lengthMillimetres = static_cast<std::int32_t>(*m_length);
        figures.pieces = static_cast<std::int32_t>(*m_pieces);
        return std::nullopt;
    }
    if (!m_length && !m_pieces) {
        figures.quantities = Quantities::WeightOnly;
        figures.pieceWeight = *m_target;
        return std::nullopt;
    }
    const std::int64_t reaching =
        m_pieces ? targetLength(figures.unitWeight, *m_target, *m_pieces) : 0;
    const std::int64_t pieceWeight = m_length ? pieceWeightAt(figures.unitWeight, *m_length) : 0;
    const WideUnits fewest = pieceWeight > 0 ? piecesReaching(pieceWeight, *m_target) : 0;
    const bool lengthNeeded = m_pieces && reaching != 0 && (!m_length || *m_length == reaching);
    const bool piecesFewest = m_pieces && m_length && fewest == *m_pieces;
    if (lengthNeeded &&
        !(piecesFewest &&
          trimmed(text(TakeoffField::Length)) !=
              DecimalText::format(reaching, TakeoffColumns::decimals(TakeoffField::Length)))) {
        figures.quantities = Quantities::LengthFromTarget;
        figures.lengthMillimetres = static_cast<std::int32_t>(reaching);
        figures.pieces = static_cast<std::int32_t>(*m_pieces);
        return std::nullopt;
    }
    if (!m_length)
        return fail(Error::TargetUnreachable, TakeoffField::TargetWeight);
    if (!m_pieces) {
        if (fewest == 0)
            return fail(Error::TargetUnreachable, TakeoffField::Pieces);
        if (fewest > TakeoffColumns::column(TakeoffField::Pieces).highest)
            return fail(Error::PiecesUnreachable, TakeoffField::Pieces);
    } else if (!piecesFewest) {
        if (reaching == 0)
            return fail(Error::TargetUnreachable, TakeoffField::TargetWeight);
        figures.lengthMillimetres = static_cast<std::int32_t>(reaching);
        return fail(Error::LengthDisagreesWithTarget, TakeoffField::Length);
    }
    figures.quantities = Quantities::PiecesFromTarget;
    figures.lengthMillimetres = static_cast<std::int32_t>(*m_length);
    figures.pieces = static_cast<std::int32_t>(fewest);
    return std::nullopt;
}

// 过磅重量 against the theoretical 总重, and the 计价单位 against the line (a weight line is
// priced by weight), both as the money module rules.
std::optional<LineFigures> LineCheckSequence::checkPricing()
{
    if (m_weighed) {
        const PricingProblem problem =
            WeighedWeightCheck::check(*m_weighed, m_figures.totalWeight());
        if (problem != PricingProblem::None && !isWarning(problem))
            return failPricing(problem, TakeoffField::WeighedWeight);
        m_figures.weighedWeight = *m_weighed;
    }
    const Checked<WideUnits> amount =
        LineAmount::compute(m_figures.priceUnit, m_figures.pricingWeight(), m_figures.pieces,
                            m_figures.lengthMillimetres, m_figures.unitPrice);
    if (!amount.ok())
        return failPricing(amount.problem, TakeoffField::PriceUnit);
    return std::nullopt;
}

// The first of what a valid line should be checked for, in column order.
void LineCheckSequence::checkPlausible()
{
    LineFigures &figures = m_figures;
    constexpr std::int64_t longest = TakeoffColumns::PlausibleLengthMetres * 1000;
    constexpr std::int64_t heaviest = TakeoffColumns::PlausiblePieceKilograms * 10'000;
    if (figures.lengthMillimetres > longest)
        figures.warning =
            figures.lengthComputed() ? Warning::LongComputedLength : Warning::LongLength;
    else if (m_weighed &&
             WeighedWeightCheck::check(*m_weighed, figures.totalWeight()) != PricingProblem::None)
        figures.warning = Warning::WeighedFarOff;
    else if (!figures.isWeightLine() && figures.pieceWeight > heaviest)
        figures.warning = Warning::HeavyPiece;
}

std::optional<LineFigures> LineCheckSequence::checkCharge()
{
    LineFigures &figures = m_figures;
    figures.quantities = Quantities::Charge;
    for (const auto &[field, problem] : NotOnACharge) {
        if (typed(field))
            return failPricing(problem, field);
    }
    if (auto failed = checkScaled(TakeoffField::Length, m_length))
        return failed;
    if (auto failed = checkScaled(TakeoffField::Pieces, m_pieces))
        return failed;
    if (auto failed = checkAmounts())
        return failed;
    if (m_length && figures.priceUnit == PriceUnit::Kind::PerPiece)
        return failPricing(PricingProblem::ChargeHasDimensions, TakeoffField::Length);
    figures.pieces = static_cast<std::int32_t>(m_pieces.value_or(0));
    figures.lengthMillimetres = static_cast<std::int32_t>(m_length.value_or(0));
    const Checked<WideUnits> amount = ChargeLine::amount(
        figures.priceUnit, m_pieces, figures.lengthMillimetres, figures.unitPrice);
    if (!amount.ok())
        return failPricing(amount.problem, amount.problem == PricingProblem::MetreWithoutLength
                                               ? TakeoffField::Length
                                               : TakeoffField::PriceUnit);
    figures.state = LineFigures::State::Valid;
    return std::nullopt;
}

LineFigures LineCheckSequence::run()
{
    if (m_line.isBlank())
        return m_figures;
    if (ChargeLine::isCharge(text(TakeoffField::Shape))) {
        if (auto failed = checkCharge())
            return *failed;
        return m_figures;
    }
    for (auto step : {&LineCheckSequence::checkShapeAndGrade, &LineCheckSequence::checkSizeText,
                      &LineCheckSequence::checkDimensions, &LineCheckSequence::checkSection,
                      &LineCheckSequence::checkQuantities, &LineCheckSequence::checkAmounts,
                      &LineCheckSequence::checkWeighedWeight, &LineCheckSequence::computeFigures,
                      &LineCheckSequence::checkPricing}) {
        if (auto failed = (this->*step)())
            return *failed;
    }
    checkPlausible();
    if (m_figures.warning == Warning::None && m_sizeText && !m_sizeText->warnings.empty())
        m_figures.warning = Warning::ShortSizeTextLength;
    return m_figures;
}

} // namespace tarvello
