#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvello {

// What a column of a customer's order holds, as the list will take it: the list's own columns,
// and the customer's ways of giving a section (thickness, width, outer diameter, wall) and a
// quantity's unit, which the line's 尺寸 and 计价单位 are made from.
enum class OrderColumn : std::uint8_t {
    Shape,         // 截面, 品名
    Grade,         // 牌号, 材质
    Density,       // 密度
    SectionClass,  // 型号类别
    SizeText,      // 规格
    Dimension1,    // 尺寸1
    Dimension2,    // 尺寸2
    Dimension3,    // 尺寸3
    Thickness,     // 厚度 (plate, flat bar)
    Width,         // 宽度 (plate, flat bar)
    OuterDiameter, // 外径 (pipe)
    Wall,          // 壁厚 (pipe)
    Length,        // 长度
    Pieces,        // 件数, 数量: what it counts may be a weight or a length (单位)
    TargetWeight,  // 目标重量, 重量
    UnitPrice,     // 单价
    PriceUnit,     // 计价单位
    WeighedWeight, // 过磅重量
    Finish,        // 表面
    Remark,        // 备注
    Unit,          // 单位: what 数量 counts
    UnitWeight,    // the list's computed columns, so its own header reads back
    PieceWeight,
    TotalWeight,
    Amount,
};

// How many OrderColumn values there are, for tables indexed by them.
inline constexpr std::size_t OrderColumnCount = static_cast<std::size_t>(OrderColumn::Amount) + 1;

} // namespace tarvello
