#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvello {

struct ShapeLayout;

// The columns of a take-off list, in the list file's order: twelve typed fields, then the four
// figures computed from them.
enum class TakeoffField : std::uint8_t {
    Shape,        // 截面: a shape title of the catalogue
    Grade,        // 牌号: one of the grade list, or any other name (then 密度 is needed)
    Density,      // 密度 g/cm³, optional
    SectionClass, // 型号类别: channel and I-beam only; empty means 一般型号
    Dimension1,   // 尺寸1..3: in the order and units of the shape's captions
    Dimension2,
    Dimension3,
    Length,       // 长度 m
    Pieces,       // 件数
    TargetWeight, // 目标重量 kg, optional
    UnitPrice,    // 单价 元/kg, optional
    Remark,       // 备注
    UnitWeight,   // 单重 kg/m (computed)
    PieceWeight,  // 单件重 kg (computed)
    TotalWeight,  // 总重 kg (computed)
    Amount,       // 金额 元 (computed)
};

class TakeoffColumns
{
public:
    static constexpr int TypedCount = 12;
    static constexpr int Count = 16;

    // The header names the list file writes, e.g. "密度(g/cm³)".
    static const std::array<std::string_view, Count> &headers();
    // The name before the unit, e.g. "密度": what a header is recognised by.
    static const std::array<std::string_view, Count> &names();

    static std::string_view header(TakeoffField field) { return headers()[index(field)]; }
    static std::string_view name(TakeoffField field) { return names()[index(field)]; }
    static std::size_t index(TakeoffField field) { return static_cast<std::size_t>(field); }

    // The column a header typed by hand names: its name before the unit, with ASCII or
    // full-width brackets and any unit ("密度（g/cm3）", " 长度 (米)"); full-width letters and
    // digits count as ASCII ones. None for any other name.
    static std::optional<TakeoffField> recognise(std::string_view header);

    // What the calculator's caption calls a typed field on a shape ("壁厚d(mm)"): its dimension
    // captions and its section-class caption; none where the shape takes no such input.
    static std::optional<std::string_view> caption(const ShapeLayout &layout, TakeoffField field);

    static bool isComputed(TakeoffField field) { return static_cast<int>(field) >= TypedCount; }
    static bool isDimension(TakeoffField field)
    {
        return field >= TakeoffField::Dimension1 && field <= TakeoffField::Dimension3;
    }
    // Typed fields read as numbers: 密度, 尺寸1-3, 长度, 件数, 目标重量, 单价.
    static bool isNumeric(TakeoffField field);
};

} // namespace tarvello
