#include "LineFigures.h"

#include "ChargeLine.h"
#include "LineAmount.h"
#include "PricedLine.h"
#include "ShapeCatalogue.h"
#include "SizeNotation.h"
#include "TakeoffColumns.h"

#include <array>
#include <utility>

namespace tarvello {

static_assert(sizeof(LineFigures) <= 48, "a list holds a million of them");

namespace {

using Error = LineFigures::Error;

// "尺寸2（壁厚d(mm)）": a dimension with the caption the calculator asks for it under.
std::string label(TakeoffField field, const ShapeLayout *layout)
{
    std::string text(TakeoffColumns::name(field));
    if (layout && TakeoffColumns::isDimension(field)) {
        if (const auto caption = TakeoffColumns::caption(*layout, field))
            text += "（" + std::string(*caption) + "）";
    }
    return text;
}

using Column = TakeoffColumns::Column;

// "10000 m", "25 g/cm³": a bound with the column's unit.
std::string withUnit(std::int64_t value, const Column &column)
{
    std::string text = std::to_string(value);
    if (!column.unit.empty())
        text += " " + std::string(column.unit);
    return text;
}

std::string boundText(TakeoffField field, const ShapeLayout *layout, PriceUnit::Kind priceUnit)
{
    const Column &column = TakeoffColumns::column(field);
    if (field == TakeoffField::UnitPrice)
        return label(field, layout) + "不能大于 " +
               std::to_string(TakeoffColumns::highestPrice(priceUnit)) + " " +
               std::string(PriceUnit::name(priceUnit));
    // A decimal that must reach 1 (密度) has a range; a count only an upper bound.
    if (column.lower == TakeoffColumns::Lower::AtLeastOne &&
        column.reading == TakeoffColumns::Reading::Decimal)
        return label(field, layout) + "须在 1 到 " + withUnit(column.highest, column) + " 之间";
    return label(field, layout) + "不能大于 " + withUnit(column.highest, column);
}

std::string tooSmall(TakeoffField field, const ShapeLayout *layout)
{
    if (TakeoffColumns::column(field).reading == TakeoffColumns::Reading::Whole)
        return label(field, layout) + "至少为 1";
    return boundText(field, layout, PriceUnit::Kind::PerKilogram);
}

// "2000" from whole units of 10^-decimals, trailing zeros dropped.
std::string shortText(WideUnits units, int decimals)
{
    std::string text = DecimalText::format(units, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// "宽度按米填写：2000 是否应为 2？"
std::string plateTooWide(std::int64_t widthUnits)
{
    if (widthUnits < 0)
        return "宽度按米填写：宽度超过 " +
               std::to_string(TakeoffColumns::PlausiblePlateWidthMetres) + " m，是否按毫米填写了？";
    // 1/10000 m as m, and as mm read as m: the same units at three more decimals.
    return "宽度按米填写：" + shortText(widthUnits, 4) + " 是否应为 " + shortText(widthUnits, 7) +
           "？";
}

std::string impossibleSection(const ShapeLayout &layout)
{
    std::string text = label(TakeoffField::Dimension2, &layout) + "须小于";
    for (std::size_t i = 0; i < layout.wallBelow.size(); ++i) {
        if (i > 0)
            text += "和";
        text += label(static_cast<TakeoffField>(TakeoffColumns::index(TakeoffField::Dimension1) +
                                                layout.wallBelow[i]),
                      &layout);
    }
    if (layout.wallTimes == 2)
        text += "的一半";
    return text;
}

std::string unreachable(TakeoffField field)
{
    const Column &column = TakeoffColumns::column(field);
    return "目标重量所需的" + std::string(column.name) + "超过 " + withUnit(column.highest, column);
}

std::string shapeTitles()
{
    std::string titles;
    for (const ShapeLayout &layout : ShapeCatalogue::layouts()) {
        if (!titles.empty())
            titles += "、";
        titles += layout.title;
    }
    return titles;
}

} // namespace

WideUnits LineFigures::totalWeight() const
{
    if (isWeightLine())
        return pieceWeight;
    if (isCharge())
        return 0;
    return static_cast<WideUnits>(pieceWeight) * pieces;
}

WideUnits LineFigures::pricingWeight() const
{
    return LineAmount::pricingWeight(
        totalWeight(), hasWeighedWeight() ? std::optional<WideUnits>(weighedWeight) : std::nullopt);
}

WideUnits LineFigures::amount() const
{
    if (!hasAmount)
        return 0;
    // The evaluation has checked that the unit fits the line, so neither refuses here.
    if (isCharge())
        return ChargeLine::amount(priceUnit,
                                  pieces > 0 ? std::optional<std::int64_t>(pieces) : std::nullopt,
                                  lengthMillimetres, unitPrice)
            .value;
    return LineAmount::compute(priceUnit, pricingWeight(), pieces, lengthMillimetres, unitPrice)
        .value;
}

PricedLine LineFigures::pricedLine() const
{
    PricedLine line;
    line.isCharge = isCharge();
    line.pieces = pieces;
    line.totalWeight = totalWeight();
    if (hasWeighedWeight())
        line.weighedWeight = weighedWeight;
    line.amount = amount();
    return line;
}

std::optional<WideUnits> LineFigures::figure(TakeoffField field) const
{
    if (!isValid())
        return std::nullopt;
    const bool goods = !isCharge();
    switch (field) {
    case TakeoffField::Length:
        if (lengthComputed())
            return lengthMillimetres;
        return std::nullopt;
    case TakeoffField::Pieces:
        if (piecesComputed())
            return pieces;
        return std::nullopt;
    case TakeoffField::UnitWeight:
        if (goods)
            return unitWeight;
        return std::nullopt;
    case TakeoffField::PieceWeight:
        if (goods && !isWeightLine())
            return pieceWeight;
        return std::nullopt;
    case TakeoffField::TotalWeight:
        if (goods)
            return totalWeight();
        return std::nullopt;
    case TakeoffField::Amount:
        if (hasAmount)
            return amount();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool LineFigures::appendFigure(std::string &out, TakeoffField field) const
{
    const std::optional<WideUnits> units = figure(field);
    if (units)
        DecimalText::append(out, *units, TakeoffColumns::decimals(field));
    return units.has_value();
}

std::string LineFigures::reason() const
{
    if (error == Error::None)
        return {};
    const ShapeLayout *layout = ShapeCatalogue::lookup(shape);
    if (std::optional<std::string> text = entryReason(layout))
        return *text;
    if (std::optional<std::string> text = figureReason(layout))
        return *text;
    if (const auto problem = pricingProblem())
        return pricingProblemText(*problem);
    return {};
}

std::optional<std::string> LineFigures::entryReason(const ShapeLayout *layout) const
{
    const std::string field = label(errorField, layout);
    switch (error) {
    case Error::Missing:
        if (errorField == TakeoffField::Grade)
            return "牌号未填写（其他牌号请填写密度）";
        return field + "未填写";
    case Error::UnknownShape:
        return "截面须为以下之一：" + shapeTitles();
    case Error::UnknownClass:
        return "型号类别须为一般型号、a、b、c 之一（留空即一般型号）";
    case Error::NotUsed:
        if (errorField == TakeoffField::SectionClass)
            return "型号类别只用于槽钢和工字钢，" + std::string(layout ? layout->title : "") +
                   "应留空";
        return std::string(layout ? layout->title : "") + "没有" + field + "，应留空";
    case Error::NotANumber:
        return field + "不是数字（小数点用“.”，不加千位分隔符）";
    case Error::NotPositive:
        return field + "须大于 0";
    case Error::Negative:
        return field + "不能是负数";
    case Error::NotWhole:
        return field + "须为整数";
    case Error::TooLarge:
        return boundText(errorField, layout, priceUnit);
    case Error::TooSmall:
        return tooSmall(errorField, layout);
    case Error::TooManyDecimals:
        return field + "最多 " + std::to_string(TakeoffColumns::decimals(errorField)) + " 位小数";
    case Error::GradeNeedsDensity:
        return "牌号不在牌号表中，请填写" +
               std::string(TakeoffColumns::header(TakeoffField::Density));
    default:
        return std::nullopt;
    }
}

std::optional<std::string> LineFigures::figureReason(const ShapeLayout *layout) const
{
    switch (error) {
    case Error::ImpossibleSection:
        return layout ? impossibleSection(*layout) : std::string();
    case Error::LengthAndTargetMissing:
        return "长度和目标重量须填写一项";
    case Error::LengthDisagreesWithTarget:
        return "长度与目标重量不符：目标重量所需的长度为 " +
               DecimalText::format(lengthMillimetres,
                                   TakeoffColumns::decimals(TakeoffField::Length)) +
               " m";
    case Error::TargetUnreachable:
        if (unitWeight == 0)
            return "单重为 0，达不到目标重量";
        if (errorField == TakeoffField::Pieces)
            return "单件重为 0，达不到目标重量";
        return unreachable(TakeoffField::Length);
    case Error::PiecesUnreachable:
        return unreachable(TakeoffField::Pieces);
    case Error::PlateTooWide:
        if (errorField == TakeoffField::SizeText)
            return "规格中的钢板宽度 " + shortText(pieceWeight, 4) + " m 超过 " +
                   std::to_string(TakeoffColumns::PlausiblePlateWidthMetres) + " m";
        return plateTooWide(pieceWeight);
    case Error::SizeTextUnreadable:
        return "规格无法识别，应为 " + std::string(SizeNotation::expectedForm(shape));
    case Error::SizeTextDisagrees:
        return std::string(SizeNotation::message(SizeAgreement::DimensionsDisagree));
    case Error::SizeTextLengthDisagrees:
        return std::string(SizeNotation::message(SizeAgreement::LengthDisagrees));
    default:
        return std::nullopt;
    }
}

TakeoffField LineFigures::warningField() const
{
    switch (warning) {
    case Warning::WeighedFarOff:
        return TakeoffField::WeighedWeight;
    case Warning::HeavyPiece:
        return TakeoffField::PieceWeight;
    case Warning::ShortSizeTextLength:
        return TakeoffField::SizeText;
    case Warning::None:
    case Warning::LongLength:
    case Warning::LongComputedLength:
        break;
    }
    return TakeoffField::Length;
}

std::string LineFigures::warningReason() const
{
    const std::string limit = std::to_string(TakeoffColumns::PlausibleLengthMetres) + " m";
    switch (warning) {
    case Warning::None:
        return {};
    case Warning::WeighedFarOff:
        return pricingProblemText(PricingProblem::WeighedFarOff);
    case Warning::LongLength:
        return "长度超过 " + limit + "，请核对";
    case Warning::LongComputedLength:
        return "由目标重量算出的长度超过 " + limit + "，请核对";
    case Warning::ShortSizeTextLength:
        return SizeNotation::shortLengthWarning(std::to_string(lengthMillimetres));
    case Warning::HeavyPiece:
        return "单件重超过 " + std::to_string(TakeoffColumns::PlausiblePieceKilograms / 1000) +
               " t，请核对尺寸和长度";
    }
    return {};
}

namespace {

constexpr std::array<std::pair<LineFigures::Error, PricingProblem>, 8> PricingErrors{{
    {Error::UnknownUnit, PricingProblem::UnknownUnit},
    {Error::WeightLineByCount, PricingProblem::WeightLineByCount},
    {Error::MetreWithoutLength, PricingProblem::MetreWithoutLength},
    {Error::ChargeByWeight, PricingProblem::ChargeByWeight},
    {Error::ChargeHasDimensions, PricingProblem::ChargeHasDimensions},
    {Error::ChargeHasWeight, PricingProblem::ChargeHasWeight},
    {Error::WeighedNotPositive, PricingProblem::WeighedNotPositive},
    {Error::WeighedTooLarge, PricingProblem::WeighedTooLarge},
}};

} // namespace

std::optional<PricingProblem> LineFigures::pricingProblem() const
{
    for (const auto &[lineError, problem] : PricingErrors) {
        if (lineError == error)
            return problem;
    }
    return std::nullopt;
}

LineFigures::Error LineFigures::errorOf(PricingProblem problem)
{
    for (const auto &[lineError, known] : PricingErrors) {
        if (known == problem)
            return lineError;
    }
    return Error::None;
}

} // namespace tarvello
