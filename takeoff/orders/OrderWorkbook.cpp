#include "OrderWorkbook.h"

#include "WorkbookReader.h"

#include <QFileInfo>

OrderOrRefusal OrderWorkbook::read(const QString &path)
{
    const WorkbookReader reader([](const WorkbookRow &row) {
        return CustomerOrder::isHeader(QStringList(row.cells.begin(), row.cells.end()));
    });
    SheetOrRefusal reading = reader.read(path);
    if (const auto *refusal = std::get_if<WorkbookRefusal>(&reading))
        return refusal->message;
    // Merged header cells stay as the file stores them: the import reads an empty cell after a
    // merged one as its continuation.
    const auto &sheet = std::get<WorkbookSheet>(reading);
    tarvello::OrderTable table;
    table.rows.reserve(sheet.rows.size());
    for (const WorkbookRow &row : sheet.rows)
        table.rows.push_back({row.number, row.utf8Cells()});
    return CustomerOrder::fromRows(QFileInfo(path).fileName(), std::move(table));
}
