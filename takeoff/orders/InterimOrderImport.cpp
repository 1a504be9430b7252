#include "InterimOrderImport.h"

#include "CellUnits.h"
#include "OrderVocabulary.h"
#include "ShapeCatalogue.h"
#include "SizeNotation.h"
#include "TakeoffList.h"

#include <algorithm>

using namespace tarvello;

namespace {

bool blank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string cellOf(const OrderSourceRow &row, std::size_t column)
{
    return column < row.cells.size() ? row.cells[column] : std::string();
}

// The cells of one row by what they fill, read in the header's units.
struct RowCells
{
    std::string product, spec, quantity, unit;
    OrderUnit quantityUnit = OrderUnit::None;
};

std::string inMetres(const std::string &text, OrderUnit unit)
{
    const auto metres = CellUnits::lengthMetres(
        text, unit == OrderUnit::Millimetres ? OrderUnit::Millimetres : OrderUnit::Metres);
    return metres ? *metres : text;
}

void fillSize(TakeoffLine &line, const std::string &product, const std::string &spec)
{
    std::optional<int> shape;
    bool angle = false;
    if (const auto named = OrderVocabulary::shapeOfProduct(product)) {
        shape = named->shape;
        angle = named->angleBySize;
    }
    if (!product.empty() && !shape)
        line.setField(TakeoffField::Shape, product);
    if (spec.empty()) {
        if (shape)
            line.setField(TakeoffField::Shape, ShapeCatalogue::lookup(*shape)->title);
        return;
    }
    const SizeReading reading = angle ? SizeNotation::readAngle(spec)
                                      : SizeNotation::read(spec, angle ? std::nullopt : shape);
    if (!reading.ok()) {
        line.setField(TakeoffField::Remark, "规格：" + reading.error);
        return;
    }
    line.setField(TakeoffField::Shape, ShapeCatalogue::lookup(reading.shape)->title);
    const TakeoffField dimensions[] = {TakeoffField::Dimension1, TakeoffField::Dimension2,
                                       TakeoffField::Dimension3};
    for (std::size_t i = 0; i < 3; ++i)
        line.setField(dimensions[i], reading.dimensions[i]);
    line.setField(TakeoffField::SectionClass, reading.sectionClass);
    if (line.field(TakeoffField::Length).empty())
        line.setField(TakeoffField::Length, reading.lengthMetres());
}

void fillQuantity(TakeoffLine &line, const RowCells &cells)
{
    if (cells.quantity.empty())
        return;
    const auto counted = OrderVocabulary::countUnit(cells.unit);
    const OrderUnit unit = counted ? *counted : cells.quantityUnit;
    if (unit == OrderUnit::Tonnes || unit == OrderUnit::Kilograms) {
        const auto kg = CellUnits::weightKilograms(cells.quantity, unit);
        line.setField(TakeoffField::TargetWeight, kg ? *kg : cells.quantity);
        return;
    }
    if (unit == OrderUnit::Metres && line.field(TakeoffField::Length).empty()) {
        line.setField(TakeoffField::Length, cells.quantity);
        line.setField(TakeoffField::Pieces, "1");
        return;
    }
    const auto pieces = CellUnits::pieces(cells.quantity);
    line.setField(TakeoffField::Pieces, pieces ? *pieces : cells.quantity);
}

std::optional<TakeoffField> plainField(OrderColumn column)
{
    switch (column) {
    case OrderColumn::Grade:
        return TakeoffField::Grade;
    case OrderColumn::Density:
        return TakeoffField::Density;
    case OrderColumn::SectionClass:
        return TakeoffField::SectionClass;
    case OrderColumn::Dimension1:
        return TakeoffField::Dimension1;
    case OrderColumn::Dimension2:
        return TakeoffField::Dimension2;
    case OrderColumn::Dimension3:
        return TakeoffField::Dimension3;
    case OrderColumn::Remark:
        return TakeoffField::Remark;
    default:
        return std::nullopt;
    }
}

OrderUnit unitOf(const OrderSheetLayout &layout, std::size_t column)
{
    const OrderHeader &reading = layout.readings[column];
    return reading.column == layout.choices[column] ? reading.unit : OrderUnit::None;
}

// Sets one cell's text where it goes; the cells that combine with others go to cells.
void takeCell(TakeoffLine &line, RowCells &cells, const OrderSheetLayout &layout,
              std::size_t column, const std::string &text)
{
    const OrderColumn choice = *layout.choices[column];
    if (const auto field = plainField(choice)) {
        line.setField(*field, text);
        return;
    }
    const OrderUnit unit = unitOf(layout, column);
    switch (choice) {
    case OrderColumn::Shape:
        cells.product = text;
        break;
    case OrderColumn::Spec:
        cells.spec = text;
        break;
    case OrderColumn::Unit:
        cells.unit = text;
        break;
    case OrderColumn::Pieces:
        cells.quantity = text;
        cells.quantityUnit = unit;
        break;
    case OrderColumn::Length:
        line.setField(TakeoffField::Length, inMetres(text, unit));
        break;
    case OrderColumn::TargetWeight: {
        const auto kg = CellUnits::weightKilograms(
            text, unit == OrderUnit::Tonnes ? OrderUnit::Tonnes : OrderUnit::Kilograms);
        line.setField(TakeoffField::TargetWeight, kg ? *kg : text);
        break;
    }
    case OrderColumn::UnitPrice: {
        const auto number = CellUnits::number(text);
        line.setField(TakeoffField::UnitPrice, number ? *number : text);
        break;
    }
    default:
        break; // computed columns are computed again
    }
}

TakeoffLine lineOf(const OrderSourceRow &row, const OrderSheetLayout &layout,
                   const std::vector<std::size_t> &extras)
{
    TakeoffLine line;
    RowCells cells;
    for (std::size_t column = 0; column < layout.choices.size(); ++column) {
        const std::string text = cellOf(row, column);
        if (!layout.choices[column] || blank(text))
            continue;
        takeCell(line, cells, layout, column, text);
    }
    fillSize(line, cells.product, cells.spec);
    fillQuantity(line, cells);
    for (std::size_t i = 0; i < extras.size(); ++i)
        line.setExtra(static_cast<int>(i), cellOf(row, extras[i]));
    return line;
}

bool isTotal(const OrderSourceRow &row, const OrderSheetLayout &layout)
{
    std::vector<std::string_view> views(row.cells.begin(), row.cells.end());
    const auto spec =
        std::find(layout.choices.begin(), layout.choices.end(), ColumnChoice(OrderColumn::Spec));
    const int sizeColumn =
        spec == layout.choices.end() ? -1 : static_cast<int>(spec - layout.choices.begin());
    return OrderVocabulary::isTotalRow(views, sizeColumn);
}

} // namespace

bool InterimOrderImport::isHeader(const std::vector<std::string> &cells)
{
    int known = 0;
    for (const std::string &cell : cells) {
        if (!blank(cell) && OrderVocabulary::readHeader(cell).column)
            ++known;
    }
    return known >= 2;
}

OrderSheetLayout InterimOrderImport::layout(const std::vector<OrderSourceRow> &rows)
{
    OrderSheetLayout layout;
    const std::size_t probed = std::min(rows.size(), HeaderRows);
    std::size_t index = 0;
    while (index < probed && !isHeader(rows[index].cells))
        ++index;
    if (index == probed) {
        layout.error = "前 20 行中没有可识别的表头（如 品名、材质、规格、数量）";
        return layout;
    }
    layout.headerIndex = index;
    layout.headers = rows[index].cells;
    for (const std::string &header : layout.headers) {
        OrderHeader reading = OrderVocabulary::readHeader(header);
        if (!reading.ok() && layout.error.empty())
            layout.error = reading.error;
        layout.choices.push_back(reading.column);
        layout.readings.push_back(std::move(reading));
    }
    return layout;
}

OrderConversion InterimOrderImport::convert(const std::vector<OrderSourceRow> &rows,
                                            const OrderSheetLayout &layout)
{
    OrderConversion result;
    std::vector<std::size_t> extras;
    for (std::size_t column = 0; column < layout.choices.size(); ++column) {
        if (!layout.choices[column] && !blank(layout.headers[column])) {
            extras.push_back(column);
            result.extraColumns.push_back(layout.headers[column]);
        }
    }
    int totals = 0;
    for (std::size_t i = layout.headerIndex + 1; i < rows.size(); ++i) {
        const OrderSourceRow &row = rows[i];
        if (std::all_of(row.cells.begin(), row.cells.end(), blank) || row.cells == layout.headers)
            continue;
        if (isTotal(row, layout)) {
            ++totals;
            continue;
        }
        result.lines.push_back(lineOf(row, layout, extras));
        result.sourceRows.push_back(row.number);
    }
    if (totals > 0)
        result.notices.push_back("客户的合计行未计入清单（" + std::to_string(totals) + " 行）");
    return result;
}
