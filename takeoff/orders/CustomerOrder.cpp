#include "CustomerOrder.h"

#include "LineEvaluator.h"
#include "OrderImport.h"
#include "TakeoffColumns.h"

#include <algorithm>

using namespace tarvello;

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The lines' own errors, which the table shows and the batch reports by row.
void addLineErrors(ImportedOrder &imported)
{
    for (int line = 0; line < imported.list.size(); ++line) {
        const LineFigures &figures = imported.list.figures(line);
        if (figures.isError())
            imported.problems.push_back(
                {imported.sourceRows[static_cast<std::size_t>(line)], line + 1,
                 text(TakeoffColumns::name(figures.errorField)),
                 text(LineEvaluator::reason(imported.list.line(line), figures))});
    }
    std::stable_sort(
        imported.problems.begin(), imported.problems.end(),
        [](const OrderRowProblem &a, const OrderRowProblem &b) { return a.row < b.row; });
}

} // namespace

CustomerOrder::CustomerOrder(QString fileName, OrderTable table, OrderLayout layout)
    : m_fileName(std::move(fileName))
    , m_table(std::move(table))
    , m_layout(std::move(layout))
{
}

OrderOrRefusal CustomerOrder::fromRows(const QString &fileName, OrderTable table)
{
    OrderLayout layout = OrderImport::findLayout(table);
    if (!layout.ok() || layout.headerRow < 0)
        return layout.error.empty() ? QStringLiteral("找不到表头") : text(layout.error);
    return CustomerOrder(fileName, std::move(table), std::move(layout));
}

bool CustomerOrder::isHeader(const QStringList &cells)
{
    OrderRow row{1, {}};
    for (const QString &cell : cells)
        row.cells.push_back(cell.toStdString());
    return OrderImport::findLayout(OrderTable{{std::move(row)}}).headerRow == 0;
}

QStringList CustomerOrder::header() const
{
    QStringList cells;
    for (const OrderSourceColumn &column : m_layout.columns)
        cells << text(column.name);
    return cells;
}

int CustomerOrder::headerRow() const
{
    return m_table.rows[static_cast<std::size_t>(m_layout.headerRow)].sourceRow;
}

QStringList CustomerOrder::firstValues(int column, int count) const
{
    QStringList values;
    const auto index = static_cast<std::size_t>(column);
    for (std::size_t i = static_cast<std::size_t>(m_layout.firstDataRow);
         i < m_table.rows.size() && values.size() < count; ++i) {
        const std::vector<std::string> &cells = m_table.rows[i].cells;
        if (index < cells.size() && !text(cells[index]).trimmed().isEmpty())
            values << text(cells[index]);
    }
    return values;
}

void CustomerOrder::setChoices(const ColumnChoices &choices)
{
    OrderImport::match(m_layout, choices);
}

ImportedOrder CustomerOrder::convert() const
{
    OrderImportResult result = OrderImport::convert(m_table, m_layout);
    ImportedOrder imported;
    if (!result.error.empty()) {
        imported.error = text(result.error);
        return imported;
    }
    imported.list.setExtraColumns(result.extraColumns);
    imported.list.reserve(static_cast<int>(result.lines.size()));
    for (TakeoffLine &line : result.lines)
        imported.list.append(std::move(line));
    imported.sourceRows = std::move(result.sourceRows);
    for (const std::string &notice : result.notices)
        imported.notices << text(notice);
    for (const OrderProblem &problem : result.problems)
        imported.problems.push_back(
            {problem.sourceRow, problem.line + 1, text(problem.column), text(problem.reason)});
    addLineErrors(imported);
    return imported;
}
