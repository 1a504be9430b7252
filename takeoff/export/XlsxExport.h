#pragma once

#include "LineFigures.h"
#include "QuoteDetails.h"
#include "QuoteSummary.h"
#include "TakeoffLine.h"
#include "TakeoffList.h"
#include "TakeoffTotals.h"

#include <memory>
#include <string>
#include <vector>

struct lxw_workbook;
class XlsxFormats;
class XlsxListSheet;
class XlsxQuoteSheet;

// Writes a list as an .xlsx workbook line by line (libxlsxwriter's constant-memory mode, so a
// million lines cost a few megabytes): first the quote that can be sent (报价单: head, lines
// with formulas that store their exact results, 合计, tax, 大写, stamp space), then the list as
// its file holds it (清单, which reads back as the list), then 汇总 when the quote asks for
// subtotals. Each line goes to both sheets as it comes; the groups are kept as the lines pass
// and written at the end. Texts are escaped as the XML needs (WorkbookText); the library's
// failures are ours, in Chinese, and its own lines on stderr are silenced. The file at path is
// complete only after finish() succeeded.
class XlsxExport
{
public:
    // The rows of an Excel sheet; 报价单 holds its head and foot besides the lines.
    static constexpr long long SheetRows = 1'048'576;
    static constexpr long long MaxLines = SheetRows - 32;
    static constexpr int MaxColumns = 16384;

    // A whole list (its lines with figures), atomically: an existing file is replaced only by
    // a complete one. False with error set when the list is too long or the file could not be
    // written. notice, where given, says what the workbook leaves out (汇总 of too many groups).
    static bool write(const std::string &path, const tarvello::TakeoffList &list,
                      const QuoteDetails &details, std::string &error,
                      std::string *notice = nullptr);
    static bool write(const std::string &path, const tarvello::TakeoffList &list,
                      std::string &error);
    // Why a list with that many lines is refused.
    static std::string tooManyLines(long long lines);

    XlsxExport(const std::string &path, const std::vector<std::string> &extraColumns,
               const QuoteDetails &details = QuoteDetails());
    ~XlsxExport();
    XlsxExport(const XlsxExport &) = delete;
    XlsxExport &operator=(const XlsxExport &) = delete;

    // A line with figures (blank and bad lines are not exported). False when the sheet is full
    // or the write failed; error() says which.
    bool writeLine(const tarvello::TakeoffLine &line, const tarvello::LineFigures &figures);
    // Writes 合计, tax and 大写, the 清单's 合计, 汇总, the column widths, and closes the
    // workbook.
    bool finish();

    long long lines() const { return m_lines; }
    const std::string &error() const { return m_error; }
    // After finish(): what the workbook leaves out, or empty.
    const std::string &notice() const { return m_notice; }

private:
    // Whether every row the library was given reached its temporary files.
    static bool rowsKept(lxw_workbook *workbook);

    lxw_workbook *m_workbook = nullptr;
    std::unique_ptr<XlsxFormats> m_formats;
    std::unique_ptr<XlsxQuoteSheet> m_quote;
    std::unique_ptr<XlsxListSheet> m_list;
    tarvello::TakeoffTotals m_listTotals;
    tarvello::QuoteSummary m_summary;
    long long m_lines = 0;
    std::string m_error;
    std::string m_notice;
};
