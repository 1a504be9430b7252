#include "ClipboardActions.h"

#include "CopiedCells.h"
#include "TabSeparatedText.h"
#include "TakeoffListEditor.h"
#include "TakeoffTableModel.h"
#include "TakeoffTableView.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardActions::ClipboardActions(TakeoffTableView &table, TakeoffTableModel &model,
                                   TakeoffListEditor &editor, const RegionalNumbers &numbers,
                                   Notice notice)
    : m_table(table)
    , m_model(model)
    , m_editor(editor)
    , m_numbers(numbers)
    , m_notice(std::move(notice))
{
}

void ClipboardActions::copyCells()
{
    const CopiedCells copied = CopiedCells::of(m_model.list(), m_numbers, m_table.selectedCells());
    if (copied.rows == 0)
        return;
    QGuiApplication::clipboard()->setText(copied.text);
    m_notice(QStringLiteral("已复制 %1 行").arg(copied.rows));
}

void ClipboardActions::pasteCells()
{
    const QList<QStringList> rows = TabSeparatedText::parse(QGuiApplication::clipboard()->text());
    if (rows.isEmpty())
        return;
    // One value onto several cells fills them all, as in a spreadsheet.
    const QItemSelection selection = m_table.selectionModel()->selection();
    const bool oneValue = rows.size() == 1 && rows.first().size() == 1;
    const bool severalCells =
        selection.size() > 1 ||
        (!selection.isEmpty() && selection.first().width() * selection.first().height() > 1);
    if (oneValue && severalCells && m_editor.fillCells(selection, rows.first().first())) {
        m_notice(QStringLiteral("已填充所选单元格"));
        return;
    }
    QModelIndex at = m_table.currentIndex();
    if (!at.isValid())
        at = m_model.index(m_model.lineCount(), 0);
    if (!m_editor.pasteRows(at.row(), at.column(), rows))
        return;
    selectPasted(at, rows);
    m_notice(QStringLiteral("已粘贴 %1 行").arg(rows.size()));
}

// The pasted block stays selected, as in a spreadsheet.
void ClipboardActions::selectPasted(const QModelIndex &at, const QList<QStringList> &rows)
{
    int width = 0;
    for (const QStringList &fields : rows)
        width = std::max(width, static_cast<int>(fields.size()));
    const int lastRow = std::min(at.row() + static_cast<int>(rows.size()), m_model.lineCount()) - 1;
    const int lastColumn = std::min(at.column() + width, m_model.columnCount()) - 1;
    m_table.selectionModel()->select(QItemSelection(at, m_model.index(lastRow, lastColumn)),
                                     QItemSelectionModel::ClearAndSelect);
}
