#pragma once

// An order a trader prices by hand, per tonne, per piece and per metre with a cutting charge
// typed before the goods it cuts (weights as in WorkedLines.h):
//  1. 304 圆钢 Φ50, 6 m × 20, 1869.0000 kg, weighed 1880.5 kg, 16800 元/吨, 酸洗:
//     1880.5 × 16800 ÷ 1000 = 31592.40;
//  2. 切割费 20 件 × 5 元 = 100.00;
//  3. 2205 钢板 10×1500 (7.80), 2 m × 1, 234.0000 kg, 9500 元/张, 2B: 9500.00;
//  4. 316L 无缝钢管 Φ89×4, 6 m × 10, 511.3680 kg, 85.5 元/米: 10 × 6 × 85.5 = 5130.00.
// 合计 46322.40 元; 总重 2614.3680 kg, 过磅 1880.5000, 计价 2625.8680, 磅差 +0.62 %.

#include "WorkedLines.h"

inline tarvello::TakeoffList mixedOrder()
{
    using F = tarvello::TakeoffField;
    tarvello::TakeoffList list;
    tarvello::TakeoffLine bar = workedRoundBar();
    bar.setField(F::UnitPrice, "16800");
    bar.setField(F::PriceUnit, "元/吨");
    bar.setField(F::WeighedWeight, "1880.5");
    bar.setField(F::Finish, "酸洗");
    bar.setField(F::Remark, "");
    list.append(bar);
    list.append(lineOf({{F::Shape, "切割费"}, {F::Pieces, "20"}, {F::UnitPrice, "5"}}));
    tarvello::TakeoffLine plate = workedPlate();
    plate.setField(F::UnitPrice, "9500");
    plate.setField(F::PriceUnit, "元/张");
    plate.setField(F::Finish, "2B");
    list.append(plate);
    list.append(lineOf({{F::Shape, "无缝钢管"},
                        {F::Grade, "316L"},
                        {F::Dimension1, "89"},
                        {F::Dimension2, "4"},
                        {F::Length, "6"},
                        {F::Pieces, "10"},
                        {F::UnitPrice, "85.5"},
                        {F::PriceUnit, "元/米"}}));
    return list;
}
