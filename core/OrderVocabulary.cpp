#include "OrderVocabulary.h"

#include "CellUnits.h"
#include "DecimalText.h"
#include "ShapeCatalogue.h"

#include <algorithm>
#include <array>

namespace tarvello {

namespace {

using C = OrderColumn;
using U = OrderUnit;

// Which spellings of a unit a column accepts.
enum class UnitFamily : std::uint8_t {
    None,
    Length,
    Millimetre,
    Weight,
    Price,
    Density,
    Count,
    PerMetreWeight,
    Money
};

struct HeaderName
{
    std::string_view name;
    OrderColumn column;
    UnitFamily units;
    TaxHint tax = TaxHint::None;
};

constexpr std::array<HeaderName, 55> HeaderNames{{
    {"截面", C::Shape, UnitFamily::None},
    {"品名", C::Shape, UnitFamily::None},
    {"名称", C::Shape, UnitFamily::None},
    {"产品名称", C::Shape, UnitFamily::None},
    {"品种", C::Shape, UnitFamily::None},
    {"货物名称", C::Shape, UnitFamily::None},
    {"牌号", C::Grade, UnitFamily::None},
    {"材质", C::Grade, UnitFamily::None},
    {"材料", C::Grade, UnitFamily::None},
    {"钢种", C::Grade, UnitFamily::None},
    {"钢号", C::Grade, UnitFamily::None},
    {"密度", C::Density, UnitFamily::Density},
    {"型号类别", C::SectionClass, UnitFamily::None},
    {"规格", C::SizeText, UnitFamily::Millimetre},
    {"规格型号", C::SizeText, UnitFamily::Millimetre},
    {"型号规格", C::SizeText, UnitFamily::Millimetre},
    {"尺寸规格", C::SizeText, UnitFamily::Millimetre},
    {"型号", C::SizeText, UnitFamily::Millimetre},
    {"尺寸1", C::Dimension1, UnitFamily::None},
    {"尺寸一", C::Dimension1, UnitFamily::None},
    {"尺寸2", C::Dimension2, UnitFamily::None},
    {"尺寸二", C::Dimension2, UnitFamily::None},
    {"尺寸3", C::Dimension3, UnitFamily::None},
    {"尺寸三", C::Dimension3, UnitFamily::None},
    {"厚", C::Thickness, UnitFamily::Millimetre},
    {"厚度", C::Thickness, UnitFamily::Millimetre},
    {"宽", C::Width, UnitFamily::Length},
    {"宽度", C::Width, UnitFamily::Length},
    {"外径", C::OuterDiameter, UnitFamily::Millimetre},
    {"壁厚", C::Wall, UnitFamily::Millimetre},
    {"件数", C::Pieces, UnitFamily::Count},
    {"数量", C::Pieces, UnitFamily::Count},
    {"支数", C::Pieces, UnitFamily::Count},
    {"根数", C::Pieces, UnitFamily::Count},
    {"张数", C::Pieces, UnitFamily::Count},
    {"块数", C::Pieces, UnitFamily::Count},
    {"长度", C::Length, UnitFamily::Length},
    {"定尺", C::Length, UnitFamily::Length},
    {"长", C::Length, UnitFamily::Length},
    {"目标重量", C::TargetWeight, UnitFamily::Weight},
    {"重量", C::TargetWeight, UnitFamily::Weight},
    {"需求重量", C::TargetWeight, UnitFamily::Weight},
    {"订货重量", C::TargetWeight, UnitFamily::Weight},
    {"单价", C::UnitPrice, UnitFamily::Price},
    {"价格", C::UnitPrice, UnitFamily::Price},
    {"含税单价", C::UnitPrice, UnitFamily::Price, TaxHint::Included},
    {"不含税单价", C::UnitPrice, UnitFamily::Price, TaxHint::Excluded},
    {"计价单位", C::PriceUnit, UnitFamily::None},
    {"过磅重量", C::WeighedWeight, UnitFamily::Weight},
    {"表面", C::Finish, UnitFamily::None},
    {"表面处理", C::Finish, UnitFamily::None},
    {"表面颜色", C::Finish, UnitFamily::None},
    {"备注", C::Remark, UnitFamily::None},
    {"说明", C::Remark, UnitFamily::None},
    {"单位", C::Unit, UnitFamily::None},
}};

constexpr std::array<HeaderName, 4> ComputedNames{{
    {"单重", C::UnitWeight, UnitFamily::PerMetreWeight},
    {"单件重", C::PieceWeight, UnitFamily::Weight},
    {"总重", C::TotalWeight, UnitFamily::Weight},
    {"金额", C::Amount, UnitFamily::Money},
}};

struct UnitSpelling
{
    UnitFamily family;
    std::string_view spelling; // ASCII letters in lower case
    OrderUnit unit;
    std::string_view priceUnit = {};
};

constexpr std::array<UnitSpelling, 39> UnitSpellings{{
    {UnitFamily::Length, "m", U::Metres},
    {UnitFamily::Length, "米", U::Metres},
    {UnitFamily::Length, "mm", U::Millimetres},
    {UnitFamily::Length, "毫米", U::Millimetres},
    {UnitFamily::Millimetre, "mm", U::Millimetres},
    {UnitFamily::Millimetre, "毫米", U::Millimetres},
    {UnitFamily::Weight, "kg", U::Kilograms},
    {UnitFamily::Weight, "公斤", U::Kilograms},
    {UnitFamily::Weight, "千克", U::Kilograms},
    {UnitFamily::Weight, "t", U::Tonnes},
    {UnitFamily::Weight, "吨", U::Tonnes},
    {UnitFamily::Price, "元/kg", U::PerKilogram, "元/kg"},
    {UnitFamily::Price, "元/公斤", U::PerKilogram, "元/kg"},
    {UnitFamily::Price, "元/千克", U::PerKilogram, "元/kg"},
    {UnitFamily::Price, "元", U::PerKilogram, "元/kg"},
    {UnitFamily::Price, "元/吨", U::PerTonne, "元/吨"},
    {UnitFamily::Price, "元/t", U::PerTonne, "元/吨"},
    {UnitFamily::Price, "元/支", U::PerPiece, "元/支"},
    {UnitFamily::Price, "元/件", U::PerPiece, "元/件"},
    {UnitFamily::Price, "元/根", U::PerPiece, "元/根"},
    {UnitFamily::Price, "元/张", U::PerPiece, "元/张"},
    {UnitFamily::Price, "元/块", U::PerPiece, "元/块"},
    {UnitFamily::Price, "元/米", U::PerMetre, "元/米"},
    {UnitFamily::Price, "元/m", U::PerMetre, "元/米"},
    {UnitFamily::Density, "g/cm³", U::GramsPerCubicCentimetre},
    {UnitFamily::Density, "g/cm3", U::GramsPerCubicCentimetre},
    {UnitFamily::Density, "克/立方厘米", U::GramsPerCubicCentimetre},
    {UnitFamily::Count, "支", U::Pieces, "元/支"},
    {UnitFamily::Count, "根", U::Pieces, "元/根"},
    {UnitFamily::Count, "件", U::Pieces, "元/件"},
    {UnitFamily::Count, "张", U::Pieces, "元/张"},
    {UnitFamily::Count, "块", U::Pieces, "元/块"},
    {UnitFamily::Count, "吨", U::Tonnes, "元/吨"},
    {UnitFamily::Count, "t", U::Tonnes, "元/吨"},
    {UnitFamily::Count, "kg", U::Kilograms, "元/kg"},
    {UnitFamily::Count, "公斤", U::Kilograms, "元/kg"},
    {UnitFamily::Count, "米", U::Metres, "元/米"},
    {UnitFamily::Count, "m", U::Metres, "元/米"},
    {UnitFamily::PerMetreWeight, "kg/m", U::KilogramsPerMetre},
}};

constexpr UnitSpelling MoneyUnit{UnitFamily::Money, "元", U::Yuan};

struct ProductName
{
    std::string_view name;
    ShapeKind shape;
    bool angleBySize = false;
};

constexpr std::array<ProductName, 23> ProductNames{{
    {"圆棒", RoundBar},
    {"棒材", RoundBar},
    {"光圆", RoundBar},
    {"研磨棒", RoundBar},
    {"方棒", SquareBar},
    {"六角棒", HexagonBar},
    {"八角棒", OctagonBar},
    {"扁条", FlatBar},
    {"扁铁", FlatBar},
    {"角钢", EqualAngle, true},
    {"角铁", EqualAngle, true},
    {"无缝管", SeamlessPipe},
    {"工业管", SeamlessPipe},
    {"不锈钢管", SeamlessPipe},
    {"板", Plate},
    {"钢板", Plate},
    {"冷轧板", Plate},
    {"热轧板", Plate},
    {"中厚板", Plate},
    {"卷板", Plate},
    {"方管", RectangularTube},
    {"矩形管", RectangularTube},
    {"方通", RectangularTube},
}};

constexpr std::array<std::string_view, 3> TotalWords{"合计", "小计", "总计"};

// Full-width forms as ASCII (so "（" is "("), blanks and a BOM dropped, ASCII letters in lower
// case.
std::string folded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xEF && i + 2 < text.size()) {
            const unsigned code = ((c & 0x0Fu) << 12) |
                                  ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                  (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            if (code == 0xFEFF) {
                i += 2;
                continue;
            }
            if (code >= 0xFF01 && code <= 0xFF5E) {
                c = static_cast<unsigned char>(code - 0xFF01 + 0x21);
                i += 2;
            }
        } else if (text.substr(i, 3) == "\xE3\x80\x80") {
            i += 2;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

const HeaderName *headerNamed(std::string_view name)
{
    for (const HeaderName &known : HeaderNames) {
        if (known.name == name)
            return &known;
    }
    for (const HeaderName &known : ComputedNames) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

const UnitSpelling *unitSpelled(UnitFamily family, std::string_view spelling)
{
    if (family == UnitFamily::Money)
        return spelling == MoneyUnit.spelling ? &MoneyUnit : nullptr;
    for (const UnitSpelling &unit : UnitSpellings) {
        if (unit.family == family && unit.spelling == spelling)
            return &unit;
    }
    return nullptr;
}

// A folded header split into its name and the unit in its brackets; open is npos where it
// writes no unit.
struct HeaderParts
{
    std::string_view name;
    std::string_view unit;
    std::size_t open = std::string_view::npos;
};

HeaderParts headerParts(std::string_view text)
{
    HeaderParts parts{text, {}, text.find('(')};
    if (parts.open != std::string_view::npos && text.back() == ')') {
        parts.unit = text.substr(parts.open + 1, text.size() - parts.open - 2);
        parts.name = text.substr(0, parts.open);
    } else {
        parts.open = std::string_view::npos;
    }
    return parts;
}

} // namespace

std::string OrderVocabulary::headerUnit(std::string_view header)
{
    const std::string text = folded(header);
    return std::string(headerParts(text).unit);
}

OrderHeader OrderVocabulary::readHeader(std::string_view header)
{
    const std::string text = folded(header);
    const HeaderParts parts = headerParts(text);
    const std::string_view name = parts.name;
    const std::string_view unit = parts.unit;
    const std::size_t open = parts.open;
    OrderHeader result;
    const HeaderName *known = headerNamed(name);
    if (!known)
        return result;
    result.column = known->column;
    result.tax = known->tax;
    if (open == std::string_view::npos)
        return result;
    const UnitSpelling *spelling = unitSpelled(known->units, unit);
    if (!spelling) {
        result.error = "列“" + std::string(name) + "”的单位“" + std::string(unit) + "”无法识别";
        return result;
    }
    result.unit = spelling->unit;
    if (known->units == UnitFamily::Price)
        result.priceUnit = spelling->priceUnit;
    return result;
}

std::optional<ProductShape> OrderVocabulary::shapeOfProduct(std::string_view name)
{
    const std::string text = folded(name);
    std::string_view rest = text;
    for (int pass = 0; pass < 2; ++pass) {
        for (const ShapeLayout &layout : ShapeCatalogue::layouts()) {
            if (layout.title == rest)
                return ProductShape{layout.kind, false};
        }
        for (const ProductName &product : ProductNames) {
            if (product.name == rest)
                return ProductShape{product.shape, product.angleBySize};
        }
        // The material is no part of the name: 不锈钢板 is 板.
        for (std::string_view material : {std::string_view("不锈钢"), std::string_view("不锈")}) {
            if (rest.substr(0, material.size()) == material) {
                rest.remove_prefix(material.size());
                break;
            }
        }
    }
    return std::nullopt;
}

std::optional<OrderUnit> OrderVocabulary::countUnit(std::string_view unit)
{
    const UnitSpelling *spelling = unitSpelled(UnitFamily::Count, folded(unit));
    if (!spelling)
        return std::nullopt;
    return spelling->unit;
}

std::string OrderVocabulary::suggestedPriceUnit(std::string_view unit)
{
    const UnitSpelling *spelling = unitSpelled(UnitFamily::Count, folded(unit));
    return spelling ? std::string(spelling->priceUnit) : std::string();
}

std::optional<std::string> OrderVocabulary::piecesOfTotalLength(std::string_view totalMetres,
                                                                std::string_view lengthMetres)
{
    const auto total = DecimalText::parse(totalMetres);
    const auto length = DecimalText::parse(lengthMetres);
    if (!total || !length || total->negative || length->negative || length->isZero() ||
        total->isZero())
        return std::nullopt;
    const int decimals = std::max(total->decimals(), length->decimals());
    const auto totalUnits = total->scaled(decimals);
    const auto lengthUnits = length->scaled(decimals);
    if (!totalUnits || !lengthUnits || *totalUnits % *lengthUnits != 0)
        return std::nullopt;
    return std::to_string(*totalUnits / *lengthUnits);
}

std::string OrderVocabulary::totalLengthRefusal(std::string_view totalMetres,
                                                std::string_view lengthMetres)
{
    return "数量 " + std::string(totalMetres) + " 米不是长度 " + std::string(lengthMetres) +
           " 米的整数倍";
}

bool OrderVocabulary::isTotalRow(const std::vector<std::string_view> &cells, int sizeColumn)
{
    bool totalWord = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string text = folded(cells[i]);
        if (text.empty())
            continue;
        if (static_cast<int>(i) == sizeColumn)
            return false;
        while (!text.empty() && (text.back() == ':'))
            text.pop_back();
        const bool word = std::find(TotalWords.begin(), TotalWords.end(), text) != TotalWords.end();
        if (word) {
            totalWord = true;
            continue;
        }
        if (!CellUnits::number(cells[i]))
            return false;
    }
    return totalWord;
}

} // namespace tarvello
