#include "XlsxListSheet.h"

#include "TakeoffColumns.h"
#include "XlsxFormats.h"
#include "XlsxNumbers.h"
#include "XlsxReference.h"

#include <xlsxwriter.h>

using namespace tarvello;

namespace {

constexpr int RemarkColumn = static_cast<int>(TakeoffField::Remark);
constexpr int TotalWeightColumn = static_cast<int>(TakeoffField::TotalWeight);

} // namespace

XlsxListSheet::XlsxListSheet(lxw_workbook *workbook, XlsxFormats &formats,
                             const std::vector<std::string> &extraColumns, std::string &error)
    : m_formats(formats)
    , m_cells(workbook_add_worksheet(workbook, Name),
              TakeoffColumns::Count + static_cast<int>(extraColumns.size()), error)
    , m_columns(TakeoffColumns::Count + static_cast<int>(extraColumns.size()))
{
    writeHeader(extraColumns);
}

void XlsxListSheet::writeHeader(const std::vector<std::string> &extraColumns)
{
    for (int column = 0; column < TakeoffColumns::Count; ++column)
        m_cells.text(0, column, TakeoffColumns::headers()[static_cast<std::size_t>(column)],
                     m_formats.header());
    for (std::size_t i = 0; i < extraColumns.size(); ++i)
        m_cells.text(0, TakeoffColumns::Count + static_cast<int>(i), extraColumns[i],
                     m_formats.header());
    worksheet_freeze_panes(m_cells.sheet(), 1, 0);
}

void XlsxListSheet::writeTypedField(int column, std::string_view text, bool numeric)
{
    XlsxNumbers::Typed typed;
    if (numeric && XlsxNumbers::parseTyped(text, typed)) {
        m_cells.number(
            lineRow(), column, typed.value, m_formats.number(typed.decimals),
            XlsxNumbers::groupedWidth(typed.integerDigits, typed.decimals, typed.value < 0));
        return;
    }
    m_cells.text(lineRow(), column, text, nullptr);
}

void XlsxListSheet::writeLine(const TakeoffLine &line, const LineFigures &figures)
{
    for (int column = 0; column < TakeoffColumns::TypedCount; ++column) {
        const auto field = static_cast<TakeoffField>(column);
        writeTypedField(column, line.field(field), TakeoffColumns::isNumeric(field));
    }
    // The figures after the typed fields: a computed 长度 takes the place of the typed one.
    for (int column = 0; column < TakeoffColumns::Count; ++column) {
        const auto field = static_cast<TakeoffField>(column);
        if (const auto units = figures.figure(field)) {
            const int decimals = TakeoffColumns::decimals(field);
            m_cells.number(lineRow(), column, XlsxNumbers::value(*units, decimals),
                           m_formats.number(decimals), XlsxNumbers::width(*units, decimals));
        }
    }
    line.extras(m_extras);
    for (std::size_t i = 0; i < m_extras.size(); ++i)
        m_cells.text(lineRow(), TakeoffColumns::Count + static_cast<int>(i), m_extras[i], nullptr);
    ++m_lines;
}

void XlsxListSheet::writeSum(int column, WideUnits units, int decimals)
{
    // A formula over the lines above that stores the exact sum of their shown figures.
    const unsigned row = lineRow();
    lxw_format *format = m_formats.totalNumber(decimals);
    const double value = XlsxNumbers::value(units, decimals);
    const int width = XlsxNumbers::width(units, decimals);
    if (m_lines == 0) {
        m_cells.number(row, column, value, format, width);
        return;
    }
    // 件数 of the goods alone: a charge's 件数 counts for its 金额 only, and a charge has no 总重.
    // 金额 never below 0, whatever the discounts.
    const bool pieces = column == static_cast<int>(TakeoffField::Pieces);
    const bool amount = column == static_cast<int>(TakeoffField::Amount);
    m_formula = pieces ? "=SUMIF(" : amount ? "=MAX(0,SUM(" : "=SUM(";
    if (pieces) {
        XlsxReference::appendCell(m_formula, TotalWeightColumn, 1);
        m_formula += ':';
        XlsxReference::appendCell(m_formula, TotalWeightColumn, row - 1);
        m_formula += ",\"<>\",";
    }
    XlsxReference::appendCell(m_formula, column, 1);
    m_formula += ':';
    XlsxReference::appendCell(m_formula, column, row - 1);
    m_formula += amount ? "))" : ")";
    m_cells.formula(row, column, m_formula, format, value, width);
}

void XlsxListSheet::finish(const TakeoffTotals &totals)
{
    const unsigned row = lineRow();
    for (int column = 0; column < m_columns; ++column)
        m_cells.blank(row, column, m_formats.totalLabel());
    m_cells.text(row, 0, "合计", m_formats.totalLabel());
    for (const auto &[field, units] : {std::pair{TakeoffField::Pieces, totals.pieces()},
                                       std::pair{TakeoffField::TotalWeight, totals.totalWeight()},
                                       std::pair{TakeoffField::Amount, totals.amount()}})
        writeSum(static_cast<int>(field), units, TakeoffColumns::decimals(field));

    // The total in tonnes, half up from the kg sum, where the total row has room: under 备注.
    constexpr int Tonnes = TakeoffTotals::TonnesDecimals;
    m_formula = "=ROUND(";
    XlsxReference::appendCell(m_formula, TotalWeightColumn, row);
    m_formula += "/1000," + std::to_string(Tonnes) + ")";
    m_cells.formula(row, RemarkColumn, m_formula,
                    m_formats.custom(XlsxNumbers::pattern(Tonnes) + "\" t\"", true),
                    XlsxNumbers::value(totals.totalTonnes(), Tonnes),
                    XlsxNumbers::width(totals.totalTonnes(), Tonnes) + 2);
    m_cells.applyWidths();
}
