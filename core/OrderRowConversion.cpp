#include "OrderRowConversion.h"

#include "CellUnits.h"
#include "DecimalArithmetic.h"
#include "OrderVocabulary.h"
#include "ShapeCatalogue.h"
#include "SizeNotation.h"

namespace tarvello {

namespace {

using C = OrderColumn;

std::size_t slot(OrderColumn column)
{
    return static_cast<std::size_t>(column);
}

// A converted text where the cell read, else the cell as written.
void convertOrKeep(std::string &text, const std::optional<std::string> &converted)
{
    if (converted)
        text = *converted;
}

// A size in mm, whatever length unit the cell writes: "3", "3mm", "0.003m".
std::optional<std::string> millimetres(std::string_view cell, OrderUnit bareUnit)
{
    const auto metres = CellUnits::lengthMetres(cell, bareUnit);
    return metres ? DecimalArithmetic::shifted(*metres, 3) : std::nullopt;
}

std::string_view titleOf(int shape)
{
    const ShapeLayout *layout = ShapeCatalogue::lookup(shape);
    return layout ? layout->title : std::string_view();
}

} // namespace

OrderRowConversion::OrderRowConversion(const Sources &sources, int sourceRow, int line)
    : m_sources(sources)
    , m_sourceRow(sourceRow)
    , m_line(line)
{
}

std::string &OrderRowConversion::at(Values &values, OrderColumn column) const
{
    return values[slot(column)];
}

void OrderRowConversion::problem(std::vector<OrderProblem> &problems, OrderColumn column,
                                 std::string reason) const
{
    const OrderSourceColumn *source = m_sources[slot(column)];
    problems.push_back(
        {m_sourceRow, m_line, source ? source->name : std::string(), std::move(reason)});
}

OrderUnit OrderRowConversion::headerUnit(OrderColumn column, OrderUnit otherwise) const
{
    const OrderSourceColumn *source = m_sources[slot(column)];
    return source && source->unit != OrderUnit::None ? source->unit : otherwise;
}

void OrderRowConversion::run(Values &values, std::vector<OrderProblem> &problems) const
{
    const std::optional<int> shape = takeShape(values);
    takeDimensions(values, shape);
    for (OrderColumn column : {C::Density, C::Dimension1, C::Dimension2, C::Dimension3})
        convertOrKeep(at(values, column), CellUnits::number(at(values, column)));
    std::string &length = at(values, C::Length);
    if (!length.empty())
        convertOrKeep(length,
                      CellUnits::lengthMetres(length, headerUnit(C::Length, OrderUnit::Metres)));
    for (OrderColumn column : {C::TargetWeight, C::WeighedWeight}) {
        std::string &weight = at(values, column);
        if (!weight.empty())
            convertOrKeep(weight, CellUnits::weightKilograms(
                                      weight, headerUnit(column, OrderUnit::Kilograms)));
    }
    takeQuantity(values, problems);
    takePrice(values);
}

// The 截面 a product name stands for (an angle equal or unequal by its 规格, or by how many 尺寸
// it has), written as the shape's title; a name that is no product is kept as written. The
// shape is also the one a 规格 decides where 截面 is empty, for placing 厚度 and 宽度.
std::optional<int> OrderRowConversion::takeShape(Values &values) const
{
    std::string &name = at(values, C::Shape);
    const std::string &sizeText = at(values, C::SizeText);
    if (name.empty()) {
        if (sizeText.empty())
            return std::nullopt;
        const SizeReading reading = SizeNotation::read(sizeText, std::nullopt);
        return reading.ok() && reading.shapeFound ? std::optional<int>(reading.shape)
                                                  : std::nullopt;
    }
    const auto product = OrderVocabulary::shapeOfProduct(name);
    if (!product)
        return std::nullopt;
    int shape = product->shape;
    if (product->angleBySize) {
        const SizeReading reading = SizeNotation::readAngle(sizeText);
        if (!sizeText.empty() && reading.ok())
            shape = reading.shape;
        else if (sizeText.empty() && !at(values, C::Dimension3).empty())
            shape = UnequalAngle;
    }
    name = std::string(titleOf(shape));
    return shape;
}

// 厚度 and 壁厚 are every shape's second 尺寸; 宽度 and 外径 its first (a plate's width in m, mm
// where the header writes no unit). A 尺寸 column of the list's own wins where both are given.
void OrderRowConversion::takeDimensions(Values &values, std::optional<int> shape) const
{
    auto place = [&](OrderColumn from, OrderColumn to, const std::optional<std::string> &text) {
        std::string &source = at(values, from);
        std::string &target = at(values, to);
        if (!source.empty() && target.empty())
            target = text ? *text : source;
        source.clear();
    };
    const OrderUnit thicknessUnit = headerUnit(C::Thickness, OrderUnit::Millimetres);
    place(C::Thickness, C::Dimension2, millimetres(at(values, C::Thickness), thicknessUnit));
    const OrderUnit wallUnit = headerUnit(C::Wall, OrderUnit::Millimetres);
    place(C::Wall, C::Dimension2, millimetres(at(values, C::Wall), wallUnit));
    const std::string &width = at(values, C::Width);
    const OrderUnit widthUnit = headerUnit(C::Width, OrderUnit::Millimetres);
    place(C::Width, C::Dimension1,
          shape == Plate ? CellUnits::plateWidthMetres(width, widthUnit)
                         : millimetres(width, widthUnit));
    place(C::OuterDiameter, C::Dimension1,
          CellUnits::roundBarDiameter(at(values, C::OuterDiameter)));
}

// 数量 counts what 单位 (or the 数量 header's unit) says: a weight, pieces or a total length.
void OrderRowConversion::takeQuantity(Values &values, std::vector<OrderProblem> &problems) const
{
    std::string &quantity = at(values, C::Pieces);
    const std::string &unitText = at(values, C::Unit);
    if (quantity.empty())
        return;
    OrderUnit unit = headerUnit(C::Pieces, OrderUnit::Pieces);
    if (!unitText.empty()) {
        const auto counted = OrderVocabulary::countUnit(unitText);
        if (!counted) {
            problem(problems, C::Unit,
                    "单位“" + unitText +
                        "”无法识别（应为 吨、kg、支、根、件、张、块 或 米），数量按件数读入");
        }
        unit = counted.value_or(OrderUnit::Pieces);
    }
    switch (unit) {
    case OrderUnit::Tonnes:
    case OrderUnit::Kilograms:
        takeWeightQuantity(values, problems, unit);
        break;
    case OrderUnit::Metres:
        takeTotalLength(values, problems);
        break;
    default:
        convertOrKeep(quantity, CellUnits::pieces(quantity));
        break;
    }
}

void OrderRowConversion::takeWeightQuantity(Values &values, std::vector<OrderProblem> &problems,
                                            OrderUnit unit) const
{
    std::string &quantity = at(values, C::Pieces);
    std::string &weight = at(values, C::TargetWeight);
    const auto kilograms = CellUnits::weightKilograms(quantity, unit);
    if (!weight.empty()) {
        if (!kilograms || DecimalArithmetic::compare(*kilograms, weight) != 0)
            problem(problems, C::Pieces, "数量是重量，与另填的目标重量不同，数量未读入");
    } else if (!kilograms) {
        problem(problems, C::Pieces, "数量“" + quantity + "”不是重量");
        weight = quantity;
    } else {
        weight = *kilograms;
    }
    quantity.clear();
}

// A total length: the line's 长度 where it has none (one piece), else so many pieces of it.
void OrderRowConversion::takeTotalLength(Values &values, std::vector<OrderProblem> &problems) const
{
    std::string &quantity = at(values, C::Pieces);
    std::string &length = at(values, C::Length);
    const auto metres = CellUnits::lengthMetres(quantity, OrderUnit::Metres);
    if (!metres) {
        problem(problems, C::Pieces, "数量“" + quantity + "”不是长度");
        return;
    }
    if (length.empty()) {
        length = *metres;
        quantity = "1";
        return;
    }
    const auto pieces = OrderVocabulary::piecesOfTotalLength(*metres, length);
    if (pieces) {
        quantity = *pieces;
    } else {
        problem(problems, C::Pieces, OrderVocabulary::totalLengthRefusal(*metres, length));
        quantity.clear();
    }
}

// A 单价's 计价单位: the line's own, else the 单价 header's, else the one 单位 suggests.
void OrderRowConversion::takePrice(Values &values) const
{
    std::string &price = at(values, C::UnitPrice);
    if (price.empty())
        return;
    convertOrKeep(price, CellUnits::number(price));
    std::string &priceUnit = at(values, C::PriceUnit);
    if (!priceUnit.empty())
        return;
    const OrderSourceColumn *source = m_sources[slot(C::UnitPrice)];
    if (source && !source->priceUnit.empty())
        priceUnit = source->priceUnit;
    else
        priceUnit = suggestedPriceUnit(values);
}

std::string OrderRowConversion::suggestedPriceUnit(const Values &values) const
{
    const std::string &unitText = values[slot(C::Unit)];
    if (!unitText.empty())
        return OrderVocabulary::suggestedPriceUnit(unitText);
    const OrderSourceColumn *quantity = m_sources[slot(C::Pieces)];
    return quantity && !quantity->unitText.empty()
               ? OrderVocabulary::suggestedPriceUnit(quantity->unitText)
               : std::string();
}

} // namespace tarvello
