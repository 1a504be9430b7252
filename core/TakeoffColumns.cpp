#include "TakeoffColumns.h"

#include "FullWidthForms.h"
#include "ShapeLayout.h"

#include <algorithm>
#include <string>

namespace tarvello {

namespace {

// Full-width forms as ASCII, so "尺寸１" is "尺寸1"; blanks dropped.
std::string folded(std::string_view text)
{
    std::string out = FullWidthForms::asAscii(text);
    out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == ' ' || c == '\t'; }),
              out.end());
    return out;
}

using HeaderUnit = TakeoffColumns::HeaderUnit;

// The units a header may give a column, the list's own first. 尺寸 are in the shape's own
// units (mm, the plate's width m); "(mm)" over them is taken as that. A price unit in the 单价
// header is the 计价单位 of the lines that name none.
struct HeaderUnitLists
{
    std::vector<HeaderUnit> none;
    std::vector<HeaderUnit> density{{"g/cm³", 0, ""}, {"g/cm3", 0, ""}, {"克/立方厘米", 0, ""}};
    std::vector<HeaderUnit> dimension{{"mm", 0, ""}, {"毫米", 0, ""}};
    std::vector<HeaderUnit> length{{"m", 0, ""}, {"米", 0, ""}, {"mm", -3, ""}, {"毫米", -3, ""}};
    std::vector<HeaderUnit> weight{
        {"kg", 0, ""}, {"公斤", 0, ""}, {"千克", 0, ""}, {"t", 3, ""}, {"吨", 3, ""}};
    std::vector<HeaderUnit> price{
        {"元/kg", 0, ""},      {"元/公斤", 0, ""},    {"元/千克", 0, ""},    {"元", 0, ""},
        {"元/吨", 0, "元/吨"}, {"元/t", 0, "元/t"},   {"元/支", 0, "元/支"}, {"元/件", 0, "元/件"},
        {"元/根", 0, "元/根"}, {"元/张", 0, "元/张"}, {"元/块", 0, "元/块"}, {"元/米", 0, "元/米"},
        {"元/m", 0, "元/m"}};
    // Computed columns: their own unit only.
    std::vector<HeaderUnit> unitWeight{{"kg/m", 0, ""}};
    std::vector<HeaderUnit> kilograms{{"kg", 0, ""}};
    std::vector<HeaderUnit> yuan{{"元", 0, ""}};
};

} // namespace

const std::array<TakeoffColumns::Column, TakeoffColumns::Count> &TakeoffColumns::columns()
{
    using F = TakeoffField;
    constexpr Kind In = Kind::Input;
    constexpr Kind Out = Kind::Computed;
    constexpr Reading Text = Reading::Text;
    constexpr Reading Decimal = Reading::Decimal;
    constexpr int Any = AnyDecimals;
    static const std::array<Column, Count> columns = [] {
        const HeaderUnitLists units;
        // field, name, unit, synonyms, kind, reading, lower rule, upper bound, decimals,
        // header units
        // clang-format off
        return std::array<Column, Count>{{
            {F::Shape,         "截面",     "",      {}, In,  Text,           Lower::None,        0,           Any, units.none},
            {F::Grade,         "牌号",     "",      {}, In,  Text,           Lower::None,        0,           Any, units.none},
            {F::Density,       "密度",     "g/cm³", {}, In,  Decimal,        Lower::AtLeastOne,  25,          Any, units.density},
            {F::SectionClass,  "型号类别", "",      {}, In,  Text,           Lower::None,        0,           Any, units.none},
            {F::SizeText,          "规格",     "",      {}, In,  Text,           Lower::None,        0,           Any, units.none},
            {F::Dimension1,    "尺寸1",    "",      {}, In,  Decimal,        Lower::AboveZero,   10'000,      Any, units.dimension},
            {F::Dimension2,    "尺寸2",    "",      {}, In,  Decimal,        Lower::AboveZero,   10'000,      Any, units.dimension},
            {F::Dimension3,    "尺寸3",    "",      {}, In,  Decimal,        Lower::AboveZero,   10'000,      Any, units.dimension},
            {F::Length,        "长度",     "m",     {}, In,  Decimal,        Lower::AboveZero,   10'000,      3,   units.length},
            {F::Pieces,        "件数",     "",      {}, In,  Reading::Whole, Lower::AtLeastOne,  1'000'000,   0,   units.none},
            {F::TargetWeight,  "目标重量", "kg",    {}, In,  Decimal,        Lower::AboveZero,   100'000'000, 4,   units.weight},
            // The bound is per kg; highestPrice() scales it to the line's 计价单位.
            {F::UnitPrice,     "单价",     "",      {}, In,  Decimal,        Lower::NotNegative, 1'000'000,   4,   units.price},
            {F::PriceUnit,     "计价单位", "",      {}, In,  Text,           Lower::None,        0,           Any, units.none},
            // 0 and below are the weighing check's (WeighedWeightCheck), with its message.
            {F::WeighedWeight, "过磅重量", "kg",    {}, In,  Decimal,        Lower::None,        100'000'000, 4,   units.weight},
            {F::Finish,        "表面",     "",      {}, In,  Text,           Lower::None,        0,           Any, units.none},
            {F::Remark,        "备注",     "",      {}, In,  Text,           Lower::None,        0,           Any, units.none},
            {F::UnitWeight,    "单重",     "kg/m",  {}, Out, Decimal,        Lower::None,        0,           4,   units.unitWeight},
            {F::PieceWeight,   "单件重",   "kg",    {}, Out, Decimal,        Lower::None,        0,           4,   units.kilograms},
            {F::TotalWeight,   "总重",     "kg",    {}, Out, Decimal,        Lower::None,        0,           4,   units.kilograms},
            {F::Amount,        "金额",     "元",    {}, Out, Decimal,        Lower::None,        0,           2,   units.yuan},
        }};
        // clang-format on
    }();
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
    const std::optional<HeaderReading> reading = readHeader(header);
    if (!reading)
        return std::nullopt;
    return reading->field;
}

std::optional<TakeoffColumns::HeaderReading> TakeoffColumns::readHeader(std::string_view header)
{
    std::string name = folded(header);
    // "（" was folded to "(" with the other full-width forms; a BOM is no part of a name.
    if (name.rfind("\xEF\xBB\xBF", 0) == 0)
        name.erase(0, 3);
    std::string unit;
    bool closed = true; // a unit ends the header: "长度(m)x" names no unit a column takes
    const std::size_t bracket = name.find('(');
    if (bracket != std::string::npos) {
        unit = name.substr(bracket + 1);
        closed = !unit.empty() && unit.back() == ')';
        if (closed)
            unit.pop_back();
        name.resize(bracket);
    }
    const Column *found = nullptr;
    for (const Column &column : columns()) {
        if (column.name == name)
            found = &column;
        for (std::string_view synonym : column.synonyms) {
            if (synonym == name)
                found = &column;
        }
    }
    if (!found)
        return std::nullopt;
    HeaderReading reading{found->field, HeaderUnit{"", 0, ""}, {}};
    if (!found->headerUnits.empty())
        reading.unit = found->headerUnits.front();
    if (unit.empty() && closed)
        return reading;
    for (char &c : unit) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    reading.unit.reset();
    for (const HeaderUnit &accepted : found->headerUnits) {
        if (closed && accepted.spelling == unit)
            reading.unit = accepted;
    }
    if (!reading.unit)
        reading.unitText = unit;
    return reading;
}

std::string TakeoffColumns::unknownUnitText(std::string_view header, const HeaderReading &reading)
{
    const Column &known = column(reading.field);
    std::string text = "表头“" + std::string(header) + "”中的单位“" + reading.unitText +
                       "”不能用于" + std::string(known.name);
    if (known.headerUnits.empty())
        return text + "（这一列不写单位）";
    text += "，可用的单位：";
    for (std::size_t i = 0; i < known.headerUnits.size(); ++i) {
        if (i > 0)
            text += "、";
        text += known.headerUnits[i].spelling;
    }
    return text;
}

std::int64_t TakeoffColumns::highestPrice(PriceUnit::Kind unit)
{
    const std::int64_t perKilogram = column(TakeoffField::UnitPrice).highest;
    switch (unit) {
    case PriceUnit::Kind::PerKilogram:
        return perKilogram;
    case PriceUnit::Kind::PerTonne:
        return perKilogram * 1000;
    case PriceUnit::Kind::PerPiece:
    case PriceUnit::Kind::PerMetre:
        return 100'000'000;
    }
    return perKilogram;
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
