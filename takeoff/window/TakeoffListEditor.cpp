#include "TakeoffListEditor.h"

#include "ChangeLinesCommand.h"
#include "DeleteLinesCommand.h"
#include "InsertLinesCommand.h"
#include "LineSortOrder.h"
#include "MoveLinesCommand.h"
#include "SelectedRows.h"
#include "SortLinesCommand.h"
#include "TakeoffLineBuilder.h"
#include "TakeoffTableModel.h"

#include <algorithm>
#include <memory>

using tarvello::TakeoffColumns;
using tarvello::TakeoffLine;

namespace {

// Consecutive rows as (first, count), ascending, duplicates dropped.
std::vector<std::pair<int, int>> runsOf(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::pair<int, int>> runs;
    for (int row : rows) {
        if (!runs.empty() && runs.back().first + runs.back().second == row)
            ++runs.back().second;
        else
            runs.emplace_back(row, 1);
    }
    return runs;
}

} // namespace

TakeoffListEditor::TakeoffListEditor(TakeoffTableModel &model)
    : m_model(model)
{
    m_model.setEditHandler(this);
}

TakeoffListEditor::~TakeoffListEditor()
{
    m_model.setEditHandler(nullptr);
}

TakeoffLine TakeoffListEditor::withText(TakeoffLine line, int column, const QString &text) const
{
    const std::string utf8 = text.toStdString();
    const auto field = m_model.fieldAt(column);
    if (field)
        line.setField(*field, utf8);
    else
        line.setExtra(column - TakeoffColumns::Count, utf8);
    return line;
}

void TakeoffListEditor::changeLines(const QString &action, std::vector<LineChange> changes,
                                    std::vector<TakeoffLine> appended)
{
    m_model.perform(std::make_unique<ChangeLinesCommand>(action, std::move(changes),
                                                         std::move(appended), m_model.lineCount()));
}

bool TakeoffListEditor::editCell(int row, int column, const QString &typed)
{
    const QString text = m_model.textToStore(column, typed);
    if (text == m_model.storedText(row, column))
        return true;
    const QString action =
        QStringLiteral("编辑 %1").arg(m_model.headerData(column, Qt::Horizontal).toString());
    if (m_model.isNewLineRow(row)) {
        changeLines(action, {}, {withText(TakeoffLine(), column, text)});
    } else {
        const TakeoffLine &line = m_model.list().line(row);
        changeLines(action, {{row, line, withText(line, column, text)}}, {});
    }
    return true;
}

// The line at row (a new one past the end) with fields pasted from column on; figures are not
// taken.
TakeoffLine TakeoffListEditor::pastedLine(int row, int column, const QStringList &fields) const
{
    TakeoffLine line = row < m_model.lineCount() ? m_model.list().line(row) : TakeoffLine();
    for (qsizetype j = 0; j < fields.size() && column + j < m_model.columnCount(); ++j) {
        const int target = column + static_cast<int>(j);
        if (!m_model.isComputedColumn(target))
            line = withText(std::move(line), target, m_model.textToStore(target, fields[j]));
    }
    return line;
}

std::optional<TakeoffListEditor::Pasted>
TakeoffListEditor::pasteRows(int row, int column, const QList<QStringList> &rows)
{
    const int lines = m_model.lineCount();
    if (rows.isEmpty() || row < 0 || row > lines || column < 0 || column >= m_model.columnCount())
        return std::nullopt;
    std::vector<LineChange> changes;
    std::vector<TakeoffLine> appended;
    Pasted pasted;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int target = row + static_cast<int>(i);
        TakeoffLine line = pastedLine(target, column, rows[i]);
        if (target >= lines) {
            appended.push_back(std::move(line));
            continue;
        }
        ++pasted.replaced;
        if (!(line == m_model.list().line(target)))
            changes.push_back({target, m_model.list().line(target), std::move(line)});
    }
    // Blank rows at the end of a paste would only add lines that count for nothing.
    while (!appended.empty() && appended.back().isBlank())
        appended.pop_back();
    if (changes.empty() && appended.empty())
        return std::nullopt;
    pasted.added = static_cast<int>(appended.size());
    changeLines(QStringLiteral("粘贴"), std::move(changes), std::move(appended));
    return pasted;
}

bool TakeoffListEditor::fillCells(const QItemSelection &cells, const QString &text)
{
    return setCells(cells, text, QStringLiteral("粘贴"));
}

bool TakeoffListEditor::clearCells(const QItemSelection &cells)
{
    return setCells(cells, QString(), QStringLiteral("清除"));
}

bool TakeoffListEditor::cutCells(const QItemSelection &cells)
{
    return setCells(cells, QString(), QStringLiteral("剪切"));
}

bool TakeoffListEditor::sortLines(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_model.columnCount())
        return false;
    std::vector<int> sorted = LineSortOrder::of(m_model.list(), m_model.fieldAt(column),
                                                column - TakeoffColumns::Count, order);
    bool moved = false;
    for (std::size_t row = 0; row < sorted.size() && !moved; ++row)
        moved = sorted[row] != static_cast<int>(row);
    if (!moved)
        return false;
    const QString header = m_model.headerData(column, Qt::Horizontal).toString();
    m_model.perform(std::make_unique<SortLinesCommand>((order == Qt::AscendingOrder
                                                            ? QStringLiteral("按%1升序排序")
                                                            : QStringLiteral("按%1降序排序"))
                                                           .arg(header),
                                                       std::move(sorted)));
    return true;
}

bool TakeoffListEditor::setCells(const QItemSelection &cells, const QString &text,
                                 const QString &action)
{
    const int columnCount = m_model.columnCount();
    // Each column's text to store, converted once, not once per line; empty where the column
    // takes nothing (the figures).
    std::vector<std::string> stored;
    std::vector<char> settable;
    for (int column = 0; column < columnCount; ++column) {
        stored.push_back(m_model.textToStore(column, text).toStdString());
        settable.push_back(m_model.isComputedColumn(column) ? 0 : 1);
    }
    const tarvello::TakeoffList &list = m_model.list();
    const int extras = static_cast<int>(list.extraColumns().size());
    std::vector<LineChange> changes;
    std::vector<char> selected(static_cast<std::size_t>(columnCount));
    tarvello::TakeoffLineBuilder builder;
    SelectedRows::forEach(cells, list.size(), [&](int row, const std::vector<int> &columns) {
        const TakeoffLine &before = list.line(row);
        std::fill(selected.begin(), selected.end(), 0);
        bool changed = false;
        for (int column : columns) {
            if (column < 0 || column >= columnCount || !settable[static_cast<std::size_t>(column)])
                continue;
            selected[static_cast<std::size_t>(column)] = 1;
            const auto field = m_model.fieldAt(column);
            const std::string_view now =
                field ? before.field(*field) : before.extra(column - TakeoffColumns::Count);
            changed = changed || now != stored[static_cast<std::size_t>(column)];
        }
        if (!changed)
            return;
        // The changed line in one pass, not one rebuild of its buffer per cleared field.
        const auto typed = before.typedFields();
        for (int slot = 0;
             slot < TakeoffColumns::TypedCount + std::max(extras, before.extraCount()); ++slot) {
            const bool isTyped = slot < TakeoffColumns::TypedCount;
            const int column =
                isTyped ? slot : slot - TakeoffColumns::TypedCount + TakeoffColumns::Count;
            if (column < columnCount && selected[static_cast<std::size_t>(column)])
                builder.append(stored[static_cast<std::size_t>(column)]);
            else
                builder.append(isTyped ? typed[static_cast<std::size_t>(slot)]
                                       : before.extra(slot - TakeoffColumns::TypedCount));
        }
        changes.push_back({row, before, builder.take()});
    });
    if (changes.empty())
        return false;
    changeLines(action, std::move(changes), {});
    return true;
}

bool TakeoffListEditor::insertBlankLines(int row, int count)
{
    if (row < 0 || row > m_model.lineCount() || count <= 0)
        return false;
    m_model.perform(std::make_unique<InsertLinesCommand>(QStringLiteral("插入行"), row,
                                                         std::vector<TakeoffLine>(count)));
    return true;
}

bool TakeoffListEditor::duplicateLines(QList<int> rows)
{
    std::vector<TakeoffLine> copies;
    int after = -1;
    for (const auto &[first, count] : runsOf(std::move(rows))) {
        for (int row = first; row < first + count && row < m_model.lineCount(); ++row) {
            copies.push_back(m_model.list().line(row));
            after = row;
        }
    }
    if (copies.empty())
        return false;
    m_model.perform(std::make_unique<InsertLinesCommand>(QStringLiteral("重复行"), after + 1,
                                                         std::move(copies)));
    return true;
}

bool TakeoffListEditor::deleteLines(QList<int> rows)
{
    std::vector<std::pair<int, int>> runs = runsOf(std::move(rows));
    // The new-line row is not a line.
    if (!runs.empty() && runs.back().first + runs.back().second > m_model.lineCount()) {
        runs.back().second = m_model.lineCount() - runs.back().first;
        if (runs.back().second <= 0)
            runs.pop_back();
    }
    if (runs.empty() || runs.front().first < 0)
        return false;
    m_model.perform(std::make_unique<DeleteLinesCommand>(runs));
    return true;
}

bool TakeoffListEditor::moveLines(int first, int count, int destination)
{
    const int lines = m_model.lineCount();
    if (count <= 0 || first < 0 || first + count > lines || destination < 0 ||
        destination + count > lines || destination == first)
        return false;
    m_model.perform(std::make_unique<MoveLinesCommand>(first, count, destination));
    return true;
}
