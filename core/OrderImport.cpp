#include "OrderImport.h"

#include "CellUnits.h"
#include "OrderRowConversion.h"
#include "OrderVocabulary.h"
#include "TakeoffColumns.h"

#include <algorithm>
#include <array>

namespace tarvello {

namespace {

using C = OrderColumn;

constexpr std::string_view FullWidthSpace = "\xE3\x80\x80";

std::string_view trimmed(std::string_view text)
{
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                              text.front() == '\n'))
            text.remove_prefix(1);
        else if (text.substr(0, FullWidthSpace.size()) == FullWidthSpace)
            text.remove_prefix(FullWidthSpace.size());
        else
            break;
    }
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                              text.back() == '\n'))
            text.remove_suffix(1);
        else if (text.size() >= FullWidthSpace.size() &&
                 text.substr(text.size() - FullWidthSpace.size()) == FullWidthSpace)
            text.remove_suffix(FullWidthSpace.size());
        else
            break;
    }
    return text;
}

std::string_view cellAt(const OrderRow &row, std::size_t column)
{
    return column < row.cells.size() ? trimmed(row.cells[column]) : std::string_view();
}

bool isBlankRow(const OrderRow &row)
{
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const std::string &cell) { return trimmed(cell).empty(); });
}

// The list's field an order column fills, computed ones included.
std::optional<TakeoffField> listField(OrderColumn column)
{
    using F = TakeoffField;
    switch (column) {
    case C::Shape:
        return F::Shape;
    case C::Grade:
        return F::Grade;
    case C::Density:
        return F::Density;
    case C::SectionClass:
        return F::SectionClass;
    case C::SizeText:
        return F::SizeText;
    case C::Dimension1:
        return F::Dimension1;
    case C::Dimension2:
        return F::Dimension2;
    case C::Dimension3:
        return F::Dimension3;
    case C::Length:
        return F::Length;
    case C::Pieces:
        return F::Pieces;
    case C::TargetWeight:
        return F::TargetWeight;
    case C::UnitPrice:
        return F::UnitPrice;
    case C::PriceUnit:
        return F::PriceUnit;
    case C::WeighedWeight:
        return F::WeighedWeight;
    case C::Finish:
        return F::Finish;
    case C::Remark:
        return F::Remark;
    case C::UnitWeight:
        return F::UnitWeight;
    case C::PieceWeight:
        return F::PieceWeight;
    case C::TotalWeight:
        return F::TotalWeight;
    case C::Amount:
        return F::Amount;
    default:
        return std::nullopt;
    }
}

// How many of a row's cells name a list column.
int headerScore(const OrderRow &row)
{
    int score = 0;
    for (const std::string &cell : row.cells) {
        if (!trimmed(cell).empty() && OrderVocabulary::readHeader(trimmed(cell)).column)
            ++score;
    }
    return score;
}

OrderSourceColumn readColumn(std::string_view header)
{
    const OrderHeader read = OrderVocabulary::readHeader(header);
    OrderSourceColumn column;
    column.name = std::string(header);
    column.column = read.column;
    column.unit = read.unit;
    column.unitText = OrderVocabulary::headerUnit(header);
    column.priceUnit = std::string(read.priceUnit);
    column.tax = read.tax;
    column.error = read.error;
    return column;
}

// A row right under the header whose every cell names a list column (厚度, 宽度 under a
// merged 规格) is part of the header.
bool isSubHeader(const OrderRow &row)
{
    bool any = false;
    for (const std::string &cell : row.cells) {
        const std::string_view text = trimmed(cell);
        if (text.empty())
            continue;
        if (!OrderVocabulary::readHeader(text).column)
            return false;
        any = true;
    }
    return any;
}

// The name of a column kept aside that the source names after another (a merged header's
// continuation, a second 品名): never a name the list reads as one of its columns.
std::string asideName(std::size_t index, std::string_view after)
{
    std::string name = "第 " + std::to_string(index + 1) + " 列";
    if (!after.empty())
        name += "（" + std::string(after) + "）";
    return name;
}

void nameColumns(const OrderTable &table, OrderLayout &layout, std::size_t count)
{
    const OrderRow &header = table.rows[static_cast<std::size_t>(layout.headerRow)];
    std::string merged;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = cellAt(header, i);
        if (!text.empty()) {
            layout.columns.push_back(readColumn(text));
            merged = std::string(text);
        } else {
            OrderSourceColumn column;
            column.merged = !merged.empty();
            column.name = asideName(i, merged);
            layout.columns.push_back(column);
        }
    }
    const auto next = static_cast<std::size_t>(layout.headerRow) + 1;
    if (next < table.rows.size() && isSubHeader(table.rows[next])) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!cellAt(table.rows[next], i).empty())
                layout.columns[i] = readColumn(cellAt(table.rows[next], i));
        }
        layout.firstDataRow = layout.headerRow + 2;
    }
}

// Which columns hold text under the header; a column continuing a merged header whose every
// cell is a unit (数量 over the number and its 单位) is the 单位 column.
void judgeColumnsByData(const OrderTable &table, OrderLayout &layout)
{
    const bool haveUnit =
        std::any_of(layout.columns.begin(), layout.columns.end(),
                    [](const OrderSourceColumn &c) { return c.column == C::Unit; });
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        OrderSourceColumn &column = layout.columns[i];
        bool any = false;
        bool allUnits = true;
        for (std::size_t r = static_cast<std::size_t>(layout.firstDataRow); r < table.rows.size();
             ++r) {
            const std::string_view cell = cellAt(table.rows[r], i);
            if (cell.empty())
                continue;
            any = true;
            allUnits = allUnits && OrderVocabulary::countUnit(cell).has_value();
        }
        column.empty = !any;
        if (column.merged && !column.column && any && allUnits && !haveUnit)
            column.column = C::Unit;
    }
}

// A second column filling what an earlier one fills is kept as an extra column.
void keepDuplicatesAsExtras(OrderLayout &layout)
{
    std::vector<bool> taken(OrderColumnCount, false);
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        OrderSourceColumn &column = layout.columns[i];
        if (!column.column)
            continue;
        const auto index = static_cast<std::size_t>(*column.column);
        if (taken[index]) {
            column.column.reset();
            column.error.clear();
            column.name = asideName(i, column.name);
        }
        taken[index] = true;
    }
}

std::string firstError(const OrderLayout &layout)
{
    for (const OrderSourceColumn &column : layout.columns) {
        if (!column.error.empty())
            return column.error;
    }
    return {};
}

// What each source column goes to for one conversion.
struct ImportPlan
{
    OrderRowConversion::Sources sources{};           // per order column
    std::array<int, OrderColumnCount> sourceIndex{}; // per order column; -1 for none
    std::vector<int> extraOf;                        // per source column; -1 for none
    std::vector<std::string> extraNames;             // the source columns kept, by name
    int sizeTextColumn = -1;
};

ImportPlan planColumns(const OrderLayout &layout, OrderImportResult &result)
{
    ImportPlan plan;
    plan.sourceIndex.fill(-1);
    plan.extraOf.assign(layout.columns.size(), -1);
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        const OrderSourceColumn &column = layout.columns[i];
        const auto index = column.column ? static_cast<std::size_t>(*column.column) : 0;
        if (column.column && plan.sourceIndex[index] < 0) {
            plan.sourceIndex[index] = static_cast<int>(i);
            plan.sources[index] = &column;
        } else if (!column.empty) {
            // A second column matched to what another fills, or one whose name the list file
            // would read as its own ("长度(灏"), is kept aside under a name it cannot.
            const bool aside = column.column || TakeoffColumns::recognise(column.name);
            const std::string name = aside ? asideName(i, column.name) : column.name;
            plan.extraOf[i] = static_cast<int>(result.extraColumns.size());
            result.extraColumns.push_back(name);
            plan.extraNames.push_back(name);
        }
    }
    plan.sizeTextColumn = plan.sourceIndex[static_cast<std::size_t>(C::SizeText)];
    return plan;
}

TakeoffLine lineOf(const OrderRowConversion::Values &values, const OrderRow &row,
                   const ImportPlan &plan)
{
    TakeoffLine line;
    for (std::size_t c = 0; c < OrderColumnCount; ++c) {
        if (values[c].empty())
            continue;
        const auto column = static_cast<OrderColumn>(c);
        if (const auto field = OrderImport::fieldOf(column))
            line.setField(*field, values[c]);
    }
    for (std::size_t i = 0; i < plan.extraOf.size(); ++i) {
        if (plan.extraOf[i] >= 0)
            line.setExtra(plan.extraOf[i], cellAt(row, i));
    }
    return line;
}

void convertRow(const OrderRow &row, ImportPlan &plan, OrderImportResult &result)
{
    OrderRowConversion::Values values;
    for (std::size_t c = 0; c < OrderColumnCount; ++c) {
        if (plan.sourceIndex[c] >= 0)
            values[c] = std::string(cellAt(row, static_cast<std::size_t>(plan.sourceIndex[c])));
    }
    const int line = static_cast<int>(result.lines.size());
    std::vector<OrderProblem> problems;
    OrderRowConversion(plan.sources, row.sourceRow, line).run(values, problems);
    TakeoffLine taken = lineOf(values, row, plan);
    if (taken.isBlank())
        return; // only computed figures: nothing the list takes
    result.problems.insert(result.problems.end(), problems.begin(), problems.end());
    result.lines.push_back(std::move(taken));
    result.sourceRows.push_back(row.sourceRow);
}

bool isTotalRow(const OrderRow &row, const ImportPlan &plan)
{
    std::vector<std::string_view> cells(row.cells.begin(), row.cells.end());
    return OrderVocabulary::isTotalRow(cells, plan.sizeTextColumn);
}

std::string joined(const std::vector<std::string> &parts, std::string_view separator)
{
    std::string text;
    for (const std::string &part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

void addNotices(const ImportPlan &plan, const std::vector<std::string> &totalRows,
                OrderImportResult &result)
{
    if (!plan.extraNames.empty())
        result.notices.push_back("未识别的列，保留为附加列：" + joined(plan.extraNames, "、"));
    if (!totalRows.empty())
        result.notices.push_back("第 " + joined(totalRows, "、") + " 行是订单自带的合计，未导入");
    const OrderSourceColumn *price = plan.sources[static_cast<std::size_t>(C::UnitPrice)];
    result.tax = price ? price->tax : TaxHint::None;
    if (result.tax == TaxHint::Included)
        result.notices.push_back("单价列为含税单价：报价可设为含税");
    else if (result.tax == TaxHint::Excluded)
        result.notices.push_back("单价列为不含税单价：报价可设为不含税");
}

} // namespace

OrderLayout OrderImport::findLayout(const OrderTable &table)
{
    OrderLayout layout;
    int best = 1;
    const int searched = std::min<int>(HeaderSearchRows, static_cast<int>(table.rows.size()));
    for (int r = 0; r < searched; ++r) {
        const int score = headerScore(table.rows[static_cast<std::size_t>(r)]);
        if (score > best) {
            best = score;
            layout.headerRow = r;
        }
    }
    if (layout.headerRow < 0) {
        layout.error = "前 " + std::to_string(HeaderSearchRows) +
                       " 行中找不到表头（应有 品名、材质、规格、数量 等列名）";
        return layout;
    }
    layout.firstDataRow = layout.headerRow + 1;
    std::size_t count = 0;
    for (std::size_t r = static_cast<std::size_t>(layout.headerRow); r < table.rows.size(); ++r)
        count = std::max(count, table.rows[r].cells.size());
    nameColumns(table, layout, count);
    judgeColumnsByData(table, layout);
    keepDuplicatesAsExtras(layout);
    layout.error = firstError(layout);
    return layout;
}

void OrderImport::match(OrderLayout &layout,
                        const std::vector<std::optional<OrderColumn>> &matching)
{
    const std::size_t count = std::min(matching.size(), layout.columns.size());
    for (std::size_t i = 0; i < count; ++i) {
        OrderSourceColumn &column = layout.columns[i];
        if (matching[i] == column.column)
            continue;
        const std::string name = column.name;
        const bool empty = column.empty;
        const bool merged = column.merged;
        const std::string unitText = column.unitText;
        if (matching[i]) {
            // The header's unit read as the unit of what the column now fills.
            std::string header(columnName(*matching[i]));
            if (!column.unitText.empty())
                header += "(" + column.unitText + ")";
            column = readColumn(header);
        } else {
            column = OrderSourceColumn();
        }
        column.name = name;
        column.empty = empty;
        column.merged = merged;
        column.unitText = unitText;
    }
    layout.error = layout.headerRow < 0 ? layout.error : firstError(layout);
}

OrderImportResult OrderImport::convert(const OrderTable &table, const OrderLayout &layout)
{
    OrderImportResult result;
    if (!layout.ok() || layout.headerRow < 0) {
        result.error = layout.error.empty() ? std::string("找不到表头") : layout.error;
        return result;
    }
    ImportPlan plan = planColumns(layout, result);
    std::vector<std::string> totalRows;
    for (std::size_t r = static_cast<std::size_t>(layout.firstDataRow); r < table.rows.size();
         ++r) {
        const OrderRow &row = table.rows[r];
        if (isBlankRow(row))
            continue;
        if (isTotalRow(row, plan)) {
            totalRows.push_back(std::to_string(row.sourceRow));
            continue;
        }
        convertRow(row, plan, result);
    }
    addNotices(plan, totalRows, result);
    return result;
}

std::optional<TakeoffField> OrderImport::fieldOf(OrderColumn column)
{
    const auto field = listField(column);
    return field && !TakeoffColumns::isComputed(*field) ? field : std::nullopt;
}

std::string_view OrderImport::columnName(OrderColumn column)
{
    if (const auto field = listField(column))
        return TakeoffColumns::name(*field);
    switch (column) {
    case C::Thickness:
        return "厚度";
    case C::Width:
        return "宽度";
    case C::OuterDiameter:
        return "外径";
    case C::Wall:
        return "壁厚";
    case C::Unit:
        return "单位";
    default:
        return {};
    }
}

const std::vector<OrderColumn> &OrderImport::matchableColumns()
{
    static const std::vector<OrderColumn> columns = [] {
        std::vector<OrderColumn> all;
        for (std::size_t c = 0; c < static_cast<std::size_t>(C::UnitWeight); ++c)
            all.push_back(static_cast<OrderColumn>(c));
        return all;
    }();
    return columns;
}

} // namespace tarvello
