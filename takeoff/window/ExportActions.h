#pragma once

#include "QuoteDetails.h"

#include <QString>

#include <functional>
#include <string>

class LastFolder;
class QPrinter;
class QSettings;
class QWidget;
class TakeoffPrompts;

namespace tarvello {
class TakeoffList;
}

// The list window's 导出 Excel, 导出 PDF and 打印: each asks about lines in error (left out),
// the PDF and the print for the quote's details (the seller's block kept in the settings),
// the exports for a file name beside the list, then writes and reports it.
class ExportActions
{
public:
    using Notice = std::function<void(const QString &)>;

    ExportActions(QWidget &owner, TakeoffPrompts &prompts, QSettings &settings,
                  LastFolder &lastFolder, Notice notice);

    // A longer list is refused before a file name is asked for (a sheet's limit by default).
    void setSheetLineLimit(long long lines) { m_sheetLines = lines; }

    // listPath: the list's own file, empty for an unnamed list.
    void exportToExcel(const tarvello::TakeoffList &list, const QString &listPath);
    void exportToPdf(const tarvello::TakeoffList &list, const QString &listPath);
    void print(const tarvello::TakeoffList &list);
    // The list's 报价单 (error lines left out), as 打印 and its preview paint it.
    static void printQuote(QPrinter *printer, const tarvello::TakeoffList &list,
                           const QuoteDetails &details);

private:
    bool confirmErrorLinesLeftOut(const tarvello::TakeoffList &list, const QString &action);
    // A quote holds at most PdfExport::MaxLines lines; says so when the list has more.
    bool quoteFits(const tarvello::TakeoffList &list);
    bool askQuoteDetails(QuoteDetails &details);
    // Asks where to export, offering the list's own name (unnamed: in the last folder) with
    // the suffix; empty when cancelled.
    QString chooseExportPath(const QString &listPath, const QString &unnamed, const QString &suffix,
                             const QString &filter);
    // Writes the file at path (nothing when empty, the dialog cancelled) and reports it.
    using Writer = std::function<void(const std::string &file, std::string &error)>;
    void writeExport(const QString &path, const Writer &write);
    // Says why an export failed, or notes where it went.
    void reportExport(const QString &path, const std::string &error);

    QWidget &m_owner;
    TakeoffPrompts &m_prompts;
    QSettings &m_settings;
    LastFolder &m_lastFolder;
    Notice m_notice;
    long long m_sheetLines;
};
