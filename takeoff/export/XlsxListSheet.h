#pragma once

#include "LineFigures.h"
#include "TakeoffLine.h"
#include "TakeoffTotals.h"
#include "XlsxCellWriter.h"

#include <string>
#include <vector>

struct lxw_workbook;
class XlsxFormats;

// The sheet 清单: the list as its file holds it, for reading back. The list file's header, each
// line's typed fields and its four figures (numbers as numbers shown with their decimals, extra
// columns last), and a 合计 row of formulas that store their exact results.
class XlsxListSheet
{
public:
    static constexpr const char *Name = "清单";

    XlsxListSheet(lxw_workbook *workbook, XlsxFormats &formats,
                  const std::vector<std::string> &extraColumns, std::string &error);

    void writeLine(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures);
    // 合计 and the column widths.
    void finish(const tarvello::TakeoffTotals &totals);

private:
    // The sheet row of the next line (the header is row 0); also that of 合计 after the last.
    unsigned lineRow() const { return static_cast<unsigned>(m_lines + 1); }
    void writeHeader(const std::vector<std::string> &extraColumns);
    void writeTypedField(int column, std::string_view text, bool numeric);
    void writeSum(int column, tarvello::WideUnits units, int decimals);

    XlsxFormats &m_formats;
    XlsxCellWriter m_cells;
    int m_columns;
    long long m_lines = 0;
    std::string m_formula;
    std::vector<std::string_view> m_extras; // the line being written's
};
