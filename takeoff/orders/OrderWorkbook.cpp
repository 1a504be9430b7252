#include "OrderWorkbook.h"

#include "WorkbookReader.h"

#include <QFileInfo>

CustomerOrderReading OrderWorkbook::read(const QString &path)
{
    const WorkbookReader reader([](const WorkbookRow &row) {
        return CustomerOrder::isHeader(QStringList(row.cells.begin(), row.cells.end()));
    });
    WorkbookReading reading = reader.read(path);
    if (const auto *refusal = std::get_if<WorkbookRefusal>(&reading))
        return refusal->message;
    auto &sheet = std::get<WorkbookSheet>(reading);
    if (!sheet.rows.empty()) {
        // A header merged over two rows is filled where the header may stand.
        const std::size_t last =
            std::min<std::size_t>(sheet.rows.size(), InterimOrderImport::HeaderRows);
        sheet.fillMergedCells(sheet.rows.front().number, sheet.rows[last - 1].number);
    }
    std::vector<OrderSourceRow> rows;
    rows.reserve(sheet.rows.size());
    for (const WorkbookRow &row : sheet.rows)
        rows.push_back({row.number, row.utf8Cells()});
    return CustomerOrder::fromRows(QFileInfo(path).fileName(), std::move(rows));
}
