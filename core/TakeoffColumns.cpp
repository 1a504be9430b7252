#include "TakeoffColumns.h"

#include "ShapeLayout.h"

#include <string>

namespace tarvello {

namespace {

constexpr std::string_view FullWidthSpace = "\xE3\x80\x80"; // U+3000

// Full-width forms U+FF01..U+FF5E (three UTF-8 bytes EF BC 81 .. EF BD 9E) as ASCII, so
// "尺寸１" is "尺寸1"; blanks dropped.
std::string folded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xEF && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            const unsigned code = ((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 2;
                continue;
            }
        }
        if (text.substr(i, FullWidthSpace.size()) == FullWidthSpace) {
            i += FullWidthSpace.size() - 1;
            continue;
        }
        if (c == ' ' || c == '\t')
            continue;
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace

const std::array<TakeoffColumns::Column, TakeoffColumns::Count> &TakeoffColumns::columns()
{
    using F = TakeoffField;
    constexpr Kind In = Kind::Input;
    constexpr Kind Out = Kind::Computed;
    constexpr Reading Text = Reading::Text;
    constexpr Reading Decimal = Reading::Decimal;
    constexpr int Any = AnyDecimals;
    // field, name, unit, synonyms, kind, reading, lower rule, upper bound, decimals
    // clang-format off
    static const std::array<Column, Count> columns{{
        {F::Shape,        "截面",     "",      {}, In,  Text,           Lower::None,        0,           Any},
        {F::Grade,        "牌号",     "",      {}, In,  Text,           Lower::None,        0,           Any},
        {F::Density,      "密度",     "g/cm³", {}, In,  Decimal,        Lower::AtLeastOne,  25,          Any},
        {F::SectionClass, "型号类别", "",      {}, In,  Text,           Lower::None,        0,           Any},
        {F::Dimension1,   "尺寸1",    "",      {}, In,  Decimal,        Lower::AboveZero,   10'000,      Any},
        {F::Dimension2,   "尺寸2",    "",      {}, In,  Decimal,        Lower::AboveZero,   10'000,      Any},
        {F::Dimension3,   "尺寸3",    "",      {}, In,  Decimal,        Lower::AboveZero,   10'000,      Any},
        {F::Length,       "长度",     "m",     {}, In,  Decimal,        Lower::AboveZero,   10'000,      3},
        {F::Pieces,       "件数",     "",      {}, In,  Reading::Whole, Lower::AtLeastOne,  1'000'000,   0},
        {F::TargetWeight, "目标重量", "kg",    {}, In,  Decimal,        Lower::AboveZero,   100'000'000, 4},
        {F::UnitPrice,    "单价",     "元/kg", {}, In,  Decimal,        Lower::NotNegative, 1'000'000,   4},
        {F::Remark,       "备注",     "",      {}, In,  Text,           Lower::None,        0,           Any},
        {F::UnitWeight,   "单重",     "kg/m",  {}, Out, Decimal,        Lower::None,        0,           4},
        {F::PieceWeight,  "单件重",   "kg",    {}, Out, Decimal,        Lower::None,        0,           4},
        {F::TotalWeight,  "总重",     "kg",    {}, Out, Decimal,        Lower::None,        0,           4},
        {F::Amount,       "金额",     "元",    {}, Out, Decimal,        Lower::None,        0,           2},
    }};
    // clang-format on
    return columns;
}

const std::array<std::string_view, TakeoffColumns::Count> &TakeoffColumns::headers()
{
    static const std::array<std::string, Count> texts = [] {
        std::array<std::string, Count> built;
        for (std::size_t i = 0; i < built.size(); ++i) {
            const Column &column = columns()[i];
            built[i] = std::string(column.name);
            if (!column.unit.empty())
                built[i] += "(" + std::string(column.unit) + ")";
        }
        return built;
    }();
    static const std::array<std::string_view, Count> headers = [] {
        std::array<std::string_view, Count> views;
        for (std::size_t i = 0; i < views.size(); ++i)
            views[i] = texts[i];
        return views;
    }();
    return headers;
}

std::optional<TakeoffField> TakeoffColumns::recognise(std::string_view header)
{
    std::string name = folded(header);
    // "（" was folded to "(" with the other full-width forms; a BOM is no part of a name.
    if (name.rfind("\xEF\xBB\xBF", 0) == 0)
        name.erase(0, 3);
    const std::size_t unit = name.find('(');
    if (unit != std::string::npos)
        name.resize(unit);
    for (const Column &column : columns()) {
        if (column.name == name)
            return column.field;
        for (std::string_view synonym : column.synonyms) {
            if (synonym == name)
                return column.field;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> TakeoffColumns::caption(const ShapeLayout &layout,
                                                        TakeoffField field)
{
    switch (field) {
    case TakeoffField::Dimension1:
        return layout.firstCaption;
    case TakeoffField::Dimension2:
        return layout.secondCaption;
    case TakeoffField::Dimension3:
        return layout.thirdCaption;
    case TakeoffField::SectionClass:
        return layout.classCaption;
    default:
        return std::nullopt;
    }
}

} // namespace tarvello
