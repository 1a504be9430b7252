#include "CustomerOrder.h"

#include "TakeoffColumns.h"

using namespace tarvello;

namespace {

std::vector<std::string> utf8(const QStringList &cells)
{
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(cells.size()));
    for (const QString &cell : cells)
        result.push_back(cell.toStdString());
    return result;
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

CustomerOrder::CustomerOrder(QString fileName, std::vector<OrderSourceRow> rows,
                             OrderSheetLayout layout)
    : m_fileName(std::move(fileName))
    , m_rows(std::move(rows))
    , m_layout(std::move(layout))
{
}

CustomerOrderReading CustomerOrder::fromRows(const QString &fileName,
                                             std::vector<OrderSourceRow> rows)
{
    OrderSheetLayout layout = InterimOrderImport::layout(rows);
    if (!layout.error.empty()) {
        const QString source =
            fileName.isEmpty() ? QString() : QStringLiteral("“%1”：").arg(fileName);
        return source + text(layout.error);
    }
    return CustomerOrder(fileName, std::move(rows), std::move(layout));
}

bool CustomerOrder::isHeader(const QStringList &cells)
{
    return InterimOrderImport::isHeader(utf8(cells));
}

QStringList CustomerOrder::header() const
{
    QStringList cells;
    for (const std::string &cell : m_layout.headers)
        cells << text(cell);
    return cells;
}

int CustomerOrder::headerRow() const
{
    return m_rows[m_layout.headerIndex].number;
}

QStringList CustomerOrder::firstValues(int column, int count) const
{
    QStringList values;
    const auto index = static_cast<std::size_t>(column);
    for (std::size_t i = m_layout.headerIndex + 1; i < m_rows.size() && values.size() < count;
         ++i) {
        const std::vector<std::string> &cells = m_rows[i].cells;
        if (index < cells.size() && !QString::fromStdString(cells[index]).trimmed().isEmpty())
            values << text(cells[index]);
    }
    return values;
}

void CustomerOrder::setChoices(const ColumnChoices &choices)
{
    if (choices.size() == m_layout.choices.size())
        m_layout.choices = choices;
}

bool CustomerOrder::understood() const
{
    for (std::size_t i = 0; i < m_layout.choices.size(); ++i) {
        if (!m_layout.choices[i] && !text(m_layout.headers[i]).trimmed().isEmpty())
            return false;
    }
    return true;
}

ImportedOrder CustomerOrder::convert() const
{
    OrderConversion conversion = InterimOrderImport::convert(m_rows, m_layout);
    ImportedOrder imported;
    imported.list.setExtraColumns(conversion.extraColumns);
    imported.list.reserve(static_cast<int>(conversion.lines.size()));
    for (TakeoffLine &line : conversion.lines)
        imported.list.append(std::move(line));
    imported.sourceRows = std::move(conversion.sourceRows);
    if (!conversion.extraColumns.empty()) {
        QStringList names;
        for (const std::string &name : conversion.extraColumns)
            names << text(name);
        imported.notices << QStringLiteral("未识别的列（保留为附加列）：%1")
                                .arg(names.join(QStringLiteral("、")));
    }
    for (const std::string &notice : conversion.notices)
        imported.notices << text(notice);
    for (int line = 0; line < imported.list.size(); ++line) {
        const LineFigures &figures = imported.list.figures(line);
        if (figures.isError())
            imported.problems.push_back(
                {imported.sourceRows[static_cast<std::size_t>(line)], line + 1,
                 text(std::string(TakeoffColumns::name(figures.errorField))),
                 text(figures.reason())});
    }
    return imported;
}
