#include "XlsxSummarySheet.h"

#include "XlsxCellWriter.h"
#include "XlsxFormats.h"
#include "XlsxNumbers.h"
#include "XlsxReference.h"

#include <xlsxwriter.h>

#include <array>

using namespace tarvello;

namespace {

constexpr int WeightDecimals = 4;
constexpr int TonnesDecimals = 3;
constexpr int AmountDecimals = 2;

using Key = SubtotalGroups::Key;
using Group = SubtotalGroups::Group;

// The quote's sheet name as a formula quotes it.
constexpr std::string_view QuoteSheet = "'报价单'";

struct KeyColumn
{
    int quoteColumn; // what 报价单 holds for each line
    int column;      // where 汇总 shows the group's key
};

std::vector<KeyColumn> keyColumns(Key key)
{
    switch (key) {
    case Key::Grade:
        return {{XlsxQuoteSheet::GroupGrade, 0}};
    case Key::Shape:
        return {{XlsxQuoteSheet::Shape, 0}};
    case Key::GradeAndShape:
        return {{XlsxQuoteSheet::GroupGrade, 0}, {XlsxQuoteSheet::Shape, 1}};
    case Key::None:
        break;
    }
    return {};
}

// SUMPRODUCT(EXACT('报价单'!$Q$12:$Q$40,$A2)*…*'报价单'!$G$12:$G$40)
std::string groupSum(const std::vector<KeyColumn> &keys, int quoteColumn,
                     XlsxQuoteSheet::GoodsRows rows, unsigned row)
{
    std::string formula = "=SUMPRODUCT(";
    for (const KeyColumn &key : keys) {
        formula += "EXACT(";
        XlsxReference::appendRange(formula, key.quoteColumn, rows.first, rows.last, QuoteSheet);
        formula += ",$";
        XlsxReference::appendColumn(formula, key.column);
        XlsxReference::appendRow(formula, row);
        formula += ")*";
    }
    XlsxReference::appendRange(formula, quoteColumn, rows.first, rows.last, QuoteSheet);
    formula += ')';
    return formula;
}

void writeHeader(XlsxCellWriter &cells, XlsxFormats &formats, Key key, int keys)
{
    if (key != Key::Shape)
        cells.text(0, 0, "牌号", formats.header());
    if (key != Key::Grade)
        cells.text(0, keys - 1, "截面", formats.header());
    const std::array<const char *, 4> titles{"件数", "计价重量(kg)", "计价重量(t)", "金额(元)"};
    for (std::size_t i = 0; i < titles.size(); ++i)
        cells.text(0, keys + static_cast<int>(i), titles[i], formats.header());
}

void writeGroup(XlsxCellWriter &cells, XlsxFormats &formats, const std::vector<KeyColumn> &keys,
                const Group &group, XlsxQuoteSheet::GoodsRows rows, unsigned row)
{
    const int first = static_cast<int>(keys.size());
    for (const KeyColumn &key : keys) {
        const bool grade = key.quoteColumn == XlsxQuoteSheet::GroupGrade;
        cells.text(row, key.column, grade ? group.grade : group.shape, formats.text());
    }
    const auto figure = [&](int column, int quoteColumn, WideUnits units, int decimals) {
        cells.formula(row, column, groupSum(keys, quoteColumn, rows, row), formats.number(decimals),
                      XlsxNumbers::value(units, decimals), XlsxNumbers::width(units, decimals));
    };
    figure(first, XlsxQuoteSheet::Pieces, group.pieces, 0);
    figure(first + 1, XlsxQuoteSheet::PricingWeight, group.weight, WeightDecimals);
    std::string tonnes = "=ROUND(";
    XlsxReference::appendCell(tonnes, first + 1, row);
    tonnes += "/1000,3)";
    cells.formula(row, first + 2, tonnes, formats.number(TonnesDecimals),
                  XlsxNumbers::value(group.tonnes(), TonnesDecimals),
                  XlsxNumbers::width(group.tonnes(), TonnesDecimals));
    figure(first + 3, XlsxQuoteSheet::Amount, group.amount, AmountDecimals);
}

} // namespace

void XlsxSummarySheet::write(lxw_workbook *workbook, XlsxFormats &formats, Key key,
                             const std::vector<Group> &groups, XlsxQuoteSheet::GoodsRows rows,
                             std::string &error)
{
    const std::vector<KeyColumn> keys = keyColumns(key);
    const int columns = static_cast<int>(keys.size()) + 4;
    XlsxCellWriter cells(workbook_add_worksheet(workbook, Name), columns, error);
    writeHeader(cells, formats, key, static_cast<int>(keys.size()));
    unsigned row = 1;
    for (const Group &group : groups)
        writeGroup(cells, formats, keys, group, rows, row++);
    worksheet_freeze_panes(cells.sheet(), 1, 0);
    cells.applyWidths();
}
