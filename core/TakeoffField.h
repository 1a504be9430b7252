#pragma once

#include <cstdint>

namespace tarvello {

// The columns of a take-off list, in the list file's order: sixteen typed fields, then the
// four figures computed from them. What each column is and how it is read: TakeoffColumns.
enum class TakeoffField : std::uint8_t {
    Shape,        // 截面: a shape title of the catalogue
    Grade,        // 牌号: one of the grade list, or any other name (then 密度 is needed)
    Density,      // 密度 g/cm³, optional
    SectionClass, // 型号类别: channel and I-beam only; empty means 一般型号
    SizeText,     // 规格: the section in the trade's notation, kept as typed
    Dimension1,   // 尺寸1..3: in the order and units of the shape's captions
    Dimension2,
    Dimension3,
    Length,        // 长度 m
    Pieces,        // 件数, or computed from 长度 and 目标重量
    TargetWeight,  // 目标重量 kg, optional
    UnitPrice,     // 单价 per 计价单位, optional
    PriceUnit,     // 计价单位: 元/kg (also empty), 元/吨, 元/件 …, 元/米
    WeighedWeight, // 过磅重量 kg, optional: the weighed weight of the whole line
    Finish,        // 表面: free text (2B, BA, No.4 …)
    Remark,        // 备注
    UnitWeight,    // 单重 kg/m (computed)
    PieceWeight,   // 单件重 kg (computed)
    TotalWeight,   // 总重 kg (computed)
    Amount,        // 金额 元 (computed)
};

} // namespace tarvello
