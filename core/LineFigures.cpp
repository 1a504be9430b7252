#include "LineFigures.h"

#include "ShapeCatalogue.h"
#include "TakeoffColumns.h"

namespace tarvello {

static_assert(sizeof(LineFigures) <= 40, "a list holds a million of them");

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

std::string boundText(TakeoffField field, const ShapeLayout *layout)
{
    const Column &column = TakeoffColumns::column(field);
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
    return boundText(field, layout);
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

std::string unreachable()
{
    const Column &length = TakeoffColumns::column(TakeoffField::Length);
    return "目标重量所需的" + std::string(length.name) + "超过 " + withUnit(length.highest, length);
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

WideUnits LineFigures::amount() const
{
    if (!hasAmount)
        return 0;
    // 1/10000 kg × 1/10000 元/kg = 1/10^8 元, shown in 1/100 元.
    return (totalWeight() * unitPrice + 500'000) / 1'000'000;
}

std::optional<WideUnits> LineFigures::figure(TakeoffField field) const
{
    if (!isValid())
        return std::nullopt;
    switch (field) {
    case TakeoffField::Length:
        if (lengthComputed)
            return lengthMillimetres;
        return std::nullopt;
    case TakeoffField::UnitWeight:
        return unitWeight;
    case TakeoffField::PieceWeight:
        return pieceWeight;
    case TakeoffField::TotalWeight:
        return totalWeight();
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
    const ShapeLayout *layout = ShapeCatalogue::lookup(shape);
    const std::string field = label(errorField, layout);
    switch (error) {
    case Error::None:
        return {};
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
        return boundText(errorField, layout);
    case Error::TooSmall:
        return tooSmall(errorField, layout);
    case Error::TooManyDecimals:
        return field + "最多 " + std::to_string(TakeoffColumns::decimals(errorField)) + " 位小数";
    case Error::GradeNeedsDensity:
        return "牌号不在牌号表中，请填写" +
               std::string(TakeoffColumns::header(TakeoffField::Density));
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
        return unreachable();
    }
    return {};
}

} // namespace tarvello
