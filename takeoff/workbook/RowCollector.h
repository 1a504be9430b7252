#pragma once

#include "WorkbookLimits.h"
#include "WorkbookRefusal.h"
#include "WorkbookRow.h"

#include <optional>
#include <vector>

// Gathers a sheet's rows as a reader meets them, cell by cell, and holds them to the limits:
// rows in ascending order within the sheet's size, columns up to the last, texts up to the
// cell limit and the grid within its cap. Empty cells at a row's end are dropped, and so are
// rows left with no text. After a refusal the collector takes nothing more.
class RowCollector
{
public:
    RowCollector(const QString &file, const QString &sheet, const WorkbookLimits &limits);

    // Each returns false (and refusal() says why) when the file must be refused.
    bool beginRow(int number);
    // column from 1; reference as written in the file, for the refusal ("" where there is
    // none, as in .xls).
    bool checkColumn(int column, const QString &reference);
    bool addCell(int column, QString text);
    void endRow();

    const std::optional<WorkbookRefusal> &refusal() const { return m_refusal; }
    bool refuse(WorkbookRefusal refusal);
    std::vector<WorkbookRow> takeRows() { return std::move(m_rows); }
    const std::vector<WorkbookRow> &rows() const { return m_rows; }
    int rowNumber() const { return m_row.number; }
    const QString &file() const { return m_file; }
    const WorkbookLimits &limits() const { return m_limits; }
    const QString &sheet() const { return m_sheet; }

private:
    QString m_file;
    QString m_sheet;
    WorkbookLimits m_limits;
    WorkbookRow m_row;
    int m_previousRow = 0;
    qint64 m_gridCells = 0;
    std::vector<WorkbookRow> m_rows;
    std::optional<WorkbookRefusal> m_refusal;
};
