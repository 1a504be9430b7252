#include "XlsxExport.h"

#include "AtomicFile.h"
#include "DecimalText.h"
#include "StderrSilencer.h"
#include "TakeoffColumns.h"
#include "WorkbookText.h"
#include "XlsxFailure.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

using namespace tarvello;

namespace {

constexpr int RemarkColumn = static_cast<int>(TakeoffField::Remark);
constexpr int TotalWeightColumn = static_cast<int>(TakeoffField::TotalWeight);

WideUnits powerOfTen(int exponent)
{
    WideUnits power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// The number a figure stands for, as the nearest double: below 2^53 units both operands are
// exact and the division rounds once; beyond, the exact decimal text is parsed.
double unitsValue(WideUnits units, int decimals)
{
    constexpr WideUnits Exact = WideUnits(1) << 53;
    if (units < Exact && units > -Exact)
        return static_cast<double>(static_cast<long long>(units)) /
               static_cast<double>(static_cast<long long>(powerOfTen(decimals)));
    const std::string text = DecimalText::format(units, decimals);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int digitCount(WideUnits value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

// Characters a number shows with digit grouping: 1869.0000 is "1,869.0000", ten.
int groupedWidth(int integerDigits, int decimals, bool negative)
{
    return (negative ? 1 : 0) + integerDigits + (integerDigits - 1) / 3 +
           (decimals > 0 ? decimals + 1 : 0);
}

int unitsWidth(WideUnits units, int decimals)
{
    const bool negative = units < 0;
    const WideUnits whole = (negative ? -units : units) / powerOfTen(decimals);
    return groupedWidth(digitCount(whole), decimals, negative);
}

// A typed field's number when the whole text is one ("." decimals, no grouping, as the list
// holds numbers), and its count of decimals.
bool parseTyped(std::string_view text, double &value, int &decimals, int &integerDigits)
{
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end)
        return false;
    const std::size_t point = text.find('.');
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    decimals = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
    integerDigits =
        static_cast<int>((point == std::string_view::npos ? text.size() : point) - sign);
    return true;
}

std::string decimalPattern(int decimals)
{
    std::string pattern = "#,##0";
    if (decimals > 0)
        pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return pattern;
}

} // namespace

bool XlsxExport::write(const std::string &path, const TakeoffList &list, std::string &error)
{
    if (list.totals().validLines() > MaxLines) {
        error = tooManyLines(list.totals().validLines());
        return false;
    }
    AtomicFile file(path);
    if (!file.open()) {
        error = file.error();
        return false;
    }
    XlsxExport xlsx(file.asidePath(), list.extraColumns());
    for (int row = 0; row < list.size(); ++row) {
        if (list.figures(row).isValid() && !xlsx.writeLine(list.line(row), list.figures(row))) {
            error = xlsx.error();
            return false;
        }
    }
    if (!xlsx.finish(list.totals())) {
        error = xlsx.error();
        return false;
    }
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}

std::string XlsxExport::tooManyLines(long long lines)
{
    return "清单有 " + std::to_string(lines) + " 行，超过 Excel 一个工作表能容纳的 " +
           std::to_string(MaxLines) + " 行；请把清单分成几个文件，或导出为 .csv";
}

XlsxExport::XlsxExport(const std::string &path, const std::vector<std::string> &extraColumns)
    : m_widths(TakeoffColumns::Count + static_cast<int>(extraColumns.size()))
    , m_columns(TakeoffColumns::Count + static_cast<int>(extraColumns.size()))
{
    if (m_columns > MaxColumns) {
        m_error = "清单有 " + std::to_string(m_columns) + " 列，超过 Excel 一个工作表能容纳的 " +
                  std::to_string(MaxColumns) + " 列";
        return;
    }
    const StderrSilencer quiet;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(path.c_str(), &options);
    if (!m_workbook) {
        m_error = "无法创建 Excel 文件";
        return;
    }
    m_sheet = workbook_add_worksheet(m_workbook, "重量清单");
    m_header = workbook_add_format(m_workbook);
    format_set_bold(m_header);
    format_set_bottom(m_header, LXW_BORDER_THIN);
    format_set_align(m_header, LXW_ALIGN_CENTER);
    m_totalLabel = workbook_add_format(m_workbook);
    format_set_bold(m_totalLabel);
    format_set_top(m_totalLabel, LXW_BORDER_THIN);
    writeHeader(extraColumns);
}

XlsxExport::~XlsxExport()
{
    // An unfinished workbook is dropped unwritten; what its path holds is the caller's.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

lxw_format *XlsxExport::numberFormat(const std::string &pattern, bool bold)
{
    lxw_format *format = workbook_add_format(m_workbook);
    format_set_num_format(format, pattern.c_str());
    if (bold) {
        format_set_bold(format);
        format_set_top(format, LXW_BORDER_THIN);
    }
    return format;
}

lxw_format *XlsxExport::decimalFormat(int decimals)
{
    const std::size_t index = static_cast<std::size_t>(std::min(decimals, MaxDecimals));
    if (!m_decimalFormats[index])
        m_decimalFormats[index] = numberFormat(decimalPattern(static_cast<int>(index)), false);
    return m_decimalFormats[index];
}

bool XlsxExport::check(int result)
{
    if (result == LXW_NO_ERROR)
        return true;
    if (m_error.empty())
        m_error = "写入 Excel 文件失败：" + XlsxFailure::reason(result, errno);
    return false;
}

void XlsxExport::writeHeader(const std::vector<std::string> &extraColumns)
{
    if (!m_sheet)
        return;
    for (int column = 0; column < TakeoffColumns::Count; ++column)
        writeText(0, column, TakeoffColumns::headers()[static_cast<std::size_t>(column)], m_header);
    for (std::size_t i = 0; i < extraColumns.size(); ++i)
        writeText(0, TakeoffColumns::Count + static_cast<int>(i), extraColumns[i], m_header);
    worksheet_freeze_panes(m_sheet, 1, 0);
}

void XlsxExport::writeText(unsigned row, int column, std::string_view text, lxw_format *format)
{
    if (text.empty())
        return;
    WorkbookText::assignEscaped(m_cellText, text);
    check(worksheet_write_string(m_sheet, row, static_cast<lxw_col_t>(column), m_cellText.c_str(),
                                 format));
    m_widths.fit(column, text);
}

void XlsxExport::writeTypedField(int column, std::string_view text, bool numeric)
{
    double value = 0;
    int decimals = 0;
    int integerDigits = 0;
    if (numeric && parseTyped(text, value, decimals, integerDigits)) {
        check(worksheet_write_number(m_sheet, lineRow(), static_cast<lxw_col_t>(column), value,
                                     decimalFormat(decimals)));
        m_widths.fitWidth(column, groupedWidth(integerDigits, decimals, value < 0));
        return;
    }
    writeText(lineRow(), column, text, nullptr);
}

void XlsxExport::writeUnits(int column, WideUnits units, int decimals)
{
    check(worksheet_write_number(m_sheet, lineRow(), static_cast<lxw_col_t>(column),
                                 unitsValue(units, decimals), decimalFormat(decimals)));
    m_widths.fitWidth(column, unitsWidth(units, decimals));
}

bool XlsxExport::writeLine(const TakeoffLine &line, const LineFigures &figures)
{
    if (!m_sheet || !m_error.empty())
        return false;
    if (m_lines >= MaxLines) {
        m_error = "清单超过 Excel 工作表能容纳的 " + std::to_string(MaxLines) + " 行";
        return false;
    }
    for (int column = 0; column < TakeoffColumns::TypedCount; ++column) {
        const auto field = static_cast<TakeoffField>(column);
        writeTypedField(column, line.field(field), TakeoffColumns::isNumeric(field));
    }
    // The figures after the typed fields: a computed 长度 takes the place of the typed one.
    for (int column = 0; column < TakeoffColumns::Count; ++column) {
        const auto field = static_cast<TakeoffField>(column);
        if (const auto units = figures.figure(field))
            writeUnits(column, *units, TakeoffColumns::decimals(field));
    }
    line.extras(m_extras);
    for (std::size_t i = 0; i < m_extras.size(); ++i)
        writeText(lineRow(), TakeoffColumns::Count + static_cast<int>(i), m_extras[i], nullptr);
    ++m_lines;
    return m_error.empty();
}

void XlsxExport::writeTotals(const TakeoffTotals &totals)
{
    const lxw_row_t row = lineRow();
    for (int column = 0; column < m_columns; ++column)
        check(worksheet_write_blank(m_sheet, row, static_cast<lxw_col_t>(column), m_totalLabel));
    check(worksheet_write_string(m_sheet, row, 0, "合计", m_totalLabel));

    // Each sum is a formula over the lines above and stores the exact sum of their shown
    // figures, which is what viewers that do not recalculate show.
    const auto writeSum = [&](int column, WideUnits units, int decimals) {
        lxw_format *format = numberFormat(decimalPattern(decimals), true);
        const double value = unitsValue(units, decimals);
        if (m_lines == 0) {
            check(worksheet_write_number(m_sheet, row, static_cast<lxw_col_t>(column), value,
                                         format));
        } else {
            char range[32];
            lxw_rowcol_to_range(range, 1, static_cast<lxw_col_t>(column),
                                static_cast<lxw_row_t>(m_lines), static_cast<lxw_col_t>(column));
            const std::string formula = std::string("=SUM(") + range + ")";
            check(worksheet_write_formula_num(m_sheet, row, static_cast<lxw_col_t>(column),
                                              formula.c_str(), format, value));
        }
        m_widths.fitWidth(column, unitsWidth(units, decimals));
    };
    const auto sumOf = [&](TakeoffField field, WideUnits units) {
        writeSum(static_cast<int>(field), units, TakeoffColumns::decimals(field));
    };
    sumOf(TakeoffField::Pieces, totals.pieces());
    sumOf(TakeoffField::TotalWeight, totals.totalWeight());
    sumOf(TakeoffField::Amount, totals.amount());

    // The total in tonnes, half up from the kg sum, where the total row has room: under 备注.
    char kilograms[16];
    lxw_rowcol_to_cell(kilograms, row, TotalWeightColumn);
    constexpr int Tonnes = TakeoffTotals::TonnesDecimals;
    const std::string tonnes =
        std::string("=ROUND(") + kilograms + "/1000," + std::to_string(Tonnes) + ")";
    lxw_format *tonnesFormat = numberFormat(decimalPattern(Tonnes) + "\" t\"", true);
    check(worksheet_write_formula_num(m_sheet, row, RemarkColumn, tonnes.c_str(), tonnesFormat,
                                      unitsValue(totals.totalTonnes(), Tonnes)));
    m_widths.fitWidth(RemarkColumn, unitsWidth(totals.totalTonnes(), Tonnes) + 2);
}

bool XlsxExport::finish(const TakeoffTotals &totals)
{
    if (!m_sheet)
        return false;
    if (m_error.empty())
        writeTotals(totals);
    for (int column = 0; column < m_columns; ++column)
        worksheet_set_column(m_sheet, static_cast<lxw_col_t>(column),
                             static_cast<lxw_col_t>(column), m_widths.width(column), nullptr);
    lxw_workbook *workbook = m_workbook;
    m_workbook = nullptr;
    m_sheet = nullptr;
    const StderrSilencer quiet;
    errno = 0;
    const int result = workbook_close(workbook);
    return check(result) && m_error.empty();
}
