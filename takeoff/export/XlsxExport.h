#pragma once

#include "ColumnWidths.h"
#include "LineFigures.h"
#include "TakeoffLine.h"
#include "TakeoffList.h"
#include "TakeoffTotals.h"

#include <array>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes a list as an .xlsx workbook row by row (libxlsxwriter's constant-memory mode, so a
// million lines cost a few megabytes): the list file's Chinese header, each line's typed fields
// and its four figures, numbers as numbers shown with their decimals, extra columns last, and
// a 合计 row of formulas that also store their exact results. Columns are sized to their
// contents. Texts are escaped as the XML needs (WorkbookText); the library's failures are
// ours, in Chinese, and its own lines on stderr are silenced. The file at path is complete only
// after finish() succeeded.
class XlsxExport
{
public:
    // The rows of an Excel sheet, one of them the header and one 合计.
    static constexpr long long SheetRows = 1'048'576;
    static constexpr long long MaxLines = SheetRows - 2;
    static constexpr int MaxColumns = 16384;

    // A whole list (its lines with figures), atomically: an existing file is replaced only by
    // a complete one. False with error set when the list is too long or the file could not be
    // written.
    static bool write(const std::string &path, const tarvello::TakeoffList &list,
                      std::string &error);
    // Why a list with that many lines is refused.
    static std::string tooManyLines(long long lines);

    XlsxExport(const std::string &path, const std::vector<std::string> &extraColumns);
    ~XlsxExport();
    XlsxExport(const XlsxExport &) = delete;
    XlsxExport &operator=(const XlsxExport &) = delete;

    // A line with figures (blank and bad lines are not exported). False when the sheet is full
    // or the write failed; error() says which.
    bool writeLine(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures);
    // Writes 合计 and the column widths and closes the workbook.
    bool finish(const tarvello::TakeoffTotals &totals);

    long long lines() const { return m_lines; }
    const std::string &error() const { return m_error; }

private:
    // Number formats by count of decimals, made when first needed.
    static constexpr int MaxDecimals = 15;

    void writeHeader(const std::vector<std::string> &extraColumns);
    void writeTypedField(int column, std::string_view text, bool numeric);
    void writeUnits(int column, tarvello::WideUnits units, int decimals);
    void writeText(unsigned row, int column, std::string_view text, lxw_format *format);
    // The sheet row of the next line (the header is row 0); also that of 合计 after the last.
    unsigned lineRow() const { return static_cast<unsigned>(m_lines + 1); }
    void writeTotals(const tarvello::TakeoffTotals &totals);
    bool check(int result);
    lxw_format *numberFormat(const std::string &pattern, bool bold);
    lxw_format *decimalFormat(int decimals);

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_header = nullptr;
    lxw_format *m_totalLabel = nullptr;
    std::array<lxw_format *, MaxDecimals + 1> m_decimalFormats{};
    ColumnWidths m_widths;
    int m_columns = 0;
    long long m_lines = 0;
    std::string m_cellText;
    std::vector<std::string_view> m_extras; // the line being written's
    std::string m_error;
};
