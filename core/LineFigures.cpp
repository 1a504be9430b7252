#include "LineFigures.h"

#include "LineEvaluator.h"
#include "ShapeCatalogue.h"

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

std::string boundText(TakeoffField field, const ShapeLayout *layout)
{
    switch (field) {
    case TakeoffField::Dimension1:
    case TakeoffField::Dimension2:
    case TakeoffField::Dimension3:
        return label(field, layout) + "不能大于 10000";
    case TakeoffField::Length:
        return "长度不能大于 10000 m";
    case TakeoffField::Pieces:
        return "件数不能大于 1000000";
    case TakeoffField::TargetWeight:
        return "目标重量不能大于 100000000 kg";
    case TakeoffField::UnitPrice:
        return "单价不能大于 1000000 元/kg";
    default:
        return "密度须在 1 到 25 g/cm³ 之间";
    }
}

std::string impossibleSection(const ShapeLayout &layout)
{
    const std::string first = label(TakeoffField::Dimension1, &layout);
    const std::string second = label(TakeoffField::Dimension2, &layout);
    const std::string third = label(TakeoffField::Dimension3, &layout);
    switch (layout.kind) {
    case SeamlessPipe:
        return second + "须小于" + first + "的一半";
    case EqualAngle:
        return second + "须小于" + first;
    case UnequalAngle:
        return second + "须小于" + first + "和" + third;
    case RectangularTube:
        return second + "须小于" + first + "和" + third + "的一半";
    default:
        return second + "须小于" + third + "和" + first;
    }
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
        return "单价不能是负数";
    case Error::NotWhole:
        return "件数须为整数";
    case Error::TooLarge:
        return boundText(errorField, layout);
    case Error::TooSmall:
        if (errorField == TakeoffField::Pieces)
            return "件数至少为 1";
        return boundText(errorField, layout);
    case Error::TooManyDecimals:
        return field + (errorField == TakeoffField::Length ? "最多 3 位小数" : "最多 4 位小数");
    case Error::GradeNeedsDensity:
        return "牌号不在牌号表中，请填写密度(g/cm³)";
    case Error::ImpossibleSection:
        return layout ? impossibleSection(*layout) : std::string();
    case Error::LengthAndTargetMissing:
        return "长度和目标重量须填写一项";
    case Error::LengthDisagreesWithTarget:
        return "长度与目标重量不符：目标重量所需的长度为 " +
               LineEvaluator::lengthText(lengthMillimetres) + " m";
    case Error::TargetUnreachable:
        if (unitWeight == 0)
            return "单重为 0，达不到目标重量";
        return "目标重量所需的长度超过 10000 m";
    }
    return {};
}

} // namespace tarvello
