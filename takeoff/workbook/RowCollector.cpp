#include "RowCollector.h"

RowCollector::RowCollector(const QString &file, const QString &sheet, const WorkbookLimits &limits)
    : m_file(file)
    , m_sheet(sheet)
    , m_limits(limits)
{
}

bool RowCollector::refuse(WorkbookRefusal refusal)
{
    if (!m_refusal)
        m_refusal = std::move(refusal);
    return false;
}

bool RowCollector::beginRow(int number)
{
    if (m_refusal)
        return false;
    if (number > m_limits.maxRows)
        return refuse(WorkbookRefusal::tooManyRows(m_file, m_sheet, number, m_limits.maxRows));
    if (number <= m_previousRow)
        return refuse(WorkbookRefusal::rowsOutOfOrder(m_file, m_sheet, number, m_previousRow));
    m_row.number = number;
    m_row.cells.clear();
    return true;
}

bool RowCollector::checkColumn(int column, const QString &reference)
{
    if (m_refusal)
        return false;
    if (column > m_limits.maxColumns)
        return refuse(WorkbookRefusal::columnBeyondLast(m_file, m_sheet, m_row.number, reference,
                                                        m_limits.maxColumns));
    return column >= 1 || refuse(WorkbookRefusal::badReference(m_file, m_sheet, reference));
}

bool RowCollector::addCell(int column, QString text)
{
    if (m_refusal)
        return false;
    if (text.size() > m_limits.maxCellCharacters)
        return refuse(WorkbookRefusal::cellTooLong(m_file, m_sheet, m_row.number, column,
                                                   m_limits.maxCellCharacters));
    if (text.isEmpty())
        return true;
    const auto index = static_cast<std::size_t>(column - 1);
    if (index >= m_row.cells.size()) {
        m_gridCells += static_cast<qint64>(index + 1 - m_row.cells.size());
        if (m_gridCells > m_limits.maxGridCells)
            return refuse(WorkbookRefusal::tooManyCells(m_file, m_sheet, m_row.number,
                                                        m_limits.maxGridCells));
        m_row.cells.resize(index + 1);
    }
    m_row.cells[index] = std::move(text);
    return true;
}

void RowCollector::endRow()
{
    if (m_refusal || m_row.number == 0)
        return;
    m_previousRow = m_row.number;
    if (!m_row.cells.empty()) {
        m_row.cells.shrink_to_fit();
        m_rows.push_back(std::move(m_row));
    }
    m_row = WorkbookRow();
}
