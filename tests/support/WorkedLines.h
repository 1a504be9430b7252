#pragma once

// The take-off lines worked out by hand, for the tests of the list's figures and its exports:
// 304 圆钢 Ø50, 6 m, 20 件, 25 元/kg → 15.5750 / 93.4500 / 1869.0000 kg / 46725.00 元;
// 2205 钢板 1.5 m × 10 mm at 7.80 g/cm³, 2 m, 1 件 → 117.0000 / 234.0000 / 234.0000;
// 304 圆钢 Ø50, 2 件, 目标重量 500 kg → 长度 16.052 m, 250.0099 / 500.0198.

#include "TakeoffList.h"

#include <initializer_list>
#include <utility>

inline tarvello::TakeoffLine
lineOf(std::initializer_list<std::pair<tarvello::TakeoffField, const char *>> fields)
{
    tarvello::TakeoffLine line;
    for (const auto &[field, text] : fields)
        line.setField(field, text);
    return line;
}

// With a remark, as a quote carries one.
inline tarvello::TakeoffLine workedRoundBar()
{
    using F = tarvello::TakeoffField;
    return lineOf({{F::Shape, "圆钢"},
                   {F::Grade, "304"},
                   {F::Dimension1, "50"},
                   {F::Length, "6"},
                   {F::Pieces, "20"},
                   {F::UnitPrice, "25"},
                   {F::Remark, "急件，周五前发货"}});
}

inline tarvello::TakeoffLine workedPlate()
{
    using F = tarvello::TakeoffField;
    return lineOf({{F::Shape, "钢板"},
                   {F::Grade, "2205"},
                   {F::Density, "7.80"},
                   {F::Dimension1, "1.5"},
                   {F::Dimension2, "10"},
                   {F::Length, "2"},
                   {F::Pieces, "1"}});
}

inline tarvello::TakeoffLine workedTargetWeight()
{
    using F = tarvello::TakeoffField;
    return lineOf({{F::Shape, "圆钢"},
                   {F::Grade, "304"},
                   {F::Dimension1, "50"},
                   {F::Pieces, "2"},
                   {F::TargetWeight, "500"}});
}

// The three in that order.
inline tarvello::TakeoffList workedList()
{
    tarvello::TakeoffList list;
    list.append(workedRoundBar());
    list.append(workedPlate());
    list.append(workedTargetWeight());
    return list;
}
