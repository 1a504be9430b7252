#pragma once

#include "SheetChoice.h"
#include "SheetOrRefusal.h"
#include "WorkbookLimits.h"

#include <QString>

// An .xls workbook (BIFF5/8) read with FreeXL, cell by cell with UTF-8 texts. FreeXL reads
// no formula results and no merged ranges: a formula cell reads as empty and the sheet has
// no merged ranges. Dates read as FreeXL writes them ("2024-03-01", "2024-03-01 08:30:00").
class XlsWorkbookReader
{
public:
    XlsWorkbookReader(const QString &path, const WorkbookLimits &limits, const SheetChoice &choice);
    ~XlsWorkbookReader();
    XlsWorkbookReader(const XlsWorkbookReader &) = delete;
    XlsWorkbookReader &operator=(const XlsWorkbookReader &) = delete;

    SheetOrRefusal read();

private:
    using Rows = std::variant<std::vector<WorkbookRow>, WorkbookRefusal>;

    Rows readSheet(int index, int lastRow);
    // The text of a cell, empty for none; false where FreeXL cannot read it.
    bool cellText(unsigned row, unsigned short column, QString &text) const;
    WorkbookRefusal openFailure(int code) const;

    QString m_path;
    QString m_file;
    WorkbookLimits m_limits;
    const SheetChoice &m_choice;
    const void *m_handle = nullptr;
    QStringList m_names;
};
