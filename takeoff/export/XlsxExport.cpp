#include "XlsxExport.h"

#include "AtomicFile.h"
#include "StderrSilencer.h"
#include "TakeoffColumns.h"
#include "XlsxFailure.h"
#include "XlsxFormats.h"
#include "XlsxListSheet.h"
#include "XlsxQuoteSheet.h"
#include "XlsxSummarySheet.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>

using namespace tarvello;

bool XlsxExport::write(const std::string &path, const TakeoffList &list,
                       const QuoteDetails &details, std::string &error, std::string *notice)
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
    XlsxExport xlsx(file.asidePath(), list.extraColumns(), details);
    for (int row = 0; row < list.size(); ++row) {
        if (list.figures(row).isValid() && !xlsx.writeLine(list.line(row), list.figures(row))) {
            error = xlsx.error();
            return false;
        }
    }
    if (!xlsx.finish()) {
        error = xlsx.error();
        return false;
    }
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    if (notice)
        *notice = xlsx.notice();
    return true;
}

bool XlsxExport::write(const std::string &path, const TakeoffList &list, std::string &error)
{
    return write(path, list, QuoteDetails(), error);
}

std::string XlsxExport::tooManyLines(long long lines)
{
    return "清单有 " + std::to_string(lines) + " 行，超过 Excel 一个工作表能容纳的 " +
           std::to_string(MaxLines) + " 行；请把清单分成几个文件，或导出为 .csv";
}

XlsxExport::XlsxExport(const std::string &path, const std::vector<std::string> &extraColumns,
                       const QuoteDetails &details)
    : m_summary({details.taxMode, details.taxRate, details.subtotals})
{
    const int columns = TakeoffColumns::Count + static_cast<int>(extraColumns.size());
    if (columns > MaxColumns) {
        m_error = "清单有 " + std::to_string(columns) + " 列，超过 Excel 一个工作表能容纳的 " +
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
    m_formats = std::make_unique<XlsxFormats>(m_workbook);
    // Sheets in the order they were added: the quote first, its head written before any line.
    m_quote = std::make_unique<XlsxQuoteSheet>(m_workbook, *m_formats, details, m_error);
    m_list = std::make_unique<XlsxListSheet>(m_workbook, *m_formats, extraColumns, m_error);
}

XlsxExport::~XlsxExport()
{
    // An unfinished workbook is dropped unwritten; what its path holds is the caller's.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

bool XlsxExport::writeLine(const TakeoffLine &line, const LineFigures &figures)
{
    if (!m_workbook || !m_error.empty())
        return false;
    if (m_lines >= MaxLines) {
        m_error = "清单超过 Excel 工作表能容纳的 " + std::to_string(MaxLines) + " 行";
        return false;
    }
    if (!figures.isValid())
        return true; // blank and bad lines are not exported
    const PricedLine priced = figures.pricedLine();
    const SubtotalGroups::Key key = m_summary.settings().subtotals;
    const bool byGrade =
        key == SubtotalGroups::Key::Grade || key == SubtotalGroups::Key::GradeAndShape;
    m_quote->writeLine(line, figures,
                       byGrade ? QuoteSummary::groupGrade(line.field(TakeoffField::Grade))
                               : std::string());
    m_list->writeLine(line, figures);
    m_listTotals.add(figures);
    m_summary.add(line, priced);
    ++m_lines;
    return m_error.empty();
}

// libxlsxwriter keeps each sheet's rows in a temporary file of its own and never checks those
// writes: a full temporary folder would give a truncated sheet in a workbook reported as written.
bool XlsxExport::rowsKept(lxw_workbook *workbook)
{
    lxw_worksheet *sheet = nullptr;
    LXW_FOREACH_WORKSHEET(sheet, workbook)
    {
        std::FILE *rows = sheet->optimize_tmpfile;
        if (rows && (std::fflush(rows) != 0 || std::ferror(rows)))
            return false;
    }
    return true;
}

bool XlsxExport::finish()
{
    if (!m_workbook)
        return false;
    if (m_error.empty()) {
        m_quote->finish(m_summary);
        m_list->finish(m_listTotals);
        if (m_summary.tooManyGroups())
            m_notice = QuoteSummary::tooManyGroupsNotice();
        else if (m_summary.settings().subtotals != SubtotalGroups::Key::None)
            XlsxSummarySheet::write(m_workbook, *m_formats, m_summary.settings().subtotals,
                                    m_summary.groups(), m_quote->goodsRows(), m_error);
    }
    lxw_workbook *workbook = m_workbook;
    m_workbook = nullptr;
    if (m_error.empty() && !rowsKept(workbook))
        m_error = "写入 Excel 文件失败：临时文件写不下（临时文件夹的磁盘已满或文件大小受限）";
    const StderrSilencer quiet;
    errno = 0;
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR && m_error.empty())
        m_error = "写入 Excel 文件失败：" + XlsxFailure::reason(result, errno);
    return m_error.empty();
}
