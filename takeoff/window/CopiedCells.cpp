#include "CopiedCells.h"

#include "LineEvaluator.h"
#include "RegionalNumbers.h"
#include "SelectedRows.h"
#include "SpreadsheetText.h"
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
        tarvello::SpreadsheetText::appendGuarded(out, line.extra(column - TakeoffColumns::Count));
        return;
    }
    const auto field = static_cast<TakeoffField>(column);
    std::string canonical; // before it is guarded or made regional
    tarvello::LineEvaluator::appendShownText(canonical, line, list.figures(row), field);
    const bool numeric = TakeoffColumns::isNumeric(field) || TakeoffColumns::isComputed(field);
    if (!numeric || !tarvello::SpreadsheetText::isCanonicalNumber(canonical))
        tarvello::SpreadsheetText::appendGuarded(out, canonical);
    else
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
