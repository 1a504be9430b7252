#include "CopiedCells.h"

#include "LineEvaluator.h"
#include "RegionalNumbers.h"
#include "SelectedRows.h"
#include "TabSeparatedText.h"
#include "TakeoffList.h"

using tarvello::TakeoffColumns;
using tarvello::TakeoffField;

namespace {

// One cell as shown (a computed length included), but figures without grouping.
void appendCell(std::string &out, const tarvello::TakeoffList &list, const RegionalNumbers &numbers,
                int row, int column)
{
    const tarvello::TakeoffLine &line = list.line(row);
    if (column >= TakeoffColumns::Count) {
        out += line.extra(column - TakeoffColumns::Count);
        return;
    }
    const auto field = static_cast<TakeoffField>(column);
    if (!TakeoffColumns::isNumeric(field) && !TakeoffColumns::isComputed(field)) {
        tarvello::LineEvaluator::appendShownText(out, line, list.figures(row), field);
        return;
    }
    std::string canonical; // a figure's few bytes: no allocation
    tarvello::LineEvaluator::appendShownText(canonical, line, list.figures(row), field);
    numbers.appendRegional(out, canonical);
}

} // namespace

CopiedCells CopiedCells::of(const tarvello::TakeoffList &list, const RegionalNumbers &numbers,
                            const QItemSelection &cells)
{
    // Built as UTF-8 in one buffer: a select-all of a long list is millions of cells.
    std::string text;
    std::string field;
    int rows = 0;
    SelectedRows::forEach(cells, list.size(), [&](int row, const std::vector<int> &columns) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                text += '\t';
            field.clear();
            appendCell(field, list, numbers, row, columns[i]);
            TabSeparatedText::appendField(text, field);
        }
        text += '\n';
        ++rows;
    });
    return {QString::fromStdString(text), rows};
}
