#include "ClipboardActions.h"

#include "CopiedCells.h"
#include "CustomerOrder.h"
#include "RegionalNumbers.h"
#include "TabSeparatedText.h"
#include "TakeoffListEditor.h"
#include "TakeoffTableModel.h"
#include "TakeoffTableView.h"

#include <QClipboard>
#include <QGuiApplication>

#include <set>
#include <string>

ClipboardActions::ClipboardActions(TakeoffTableView &table, TakeoffTableModel &model,
                                   TakeoffListEditor &editor, const RegionalNumbers &numbers,
                                   Notice notice, HeaderMatching matching)
    : m_table(table)
    , m_model(model)
    , m_editor(editor)
    , m_numbers(numbers)
    , m_notice(std::move(notice))
    , m_matching(std::move(matching))
{
}

int ClipboardActions::copy(bool withHeader)
{
    const QItemSelection cells = m_table.selectedCells();
    const CopiedCells copied = CopiedCells::of(m_model.list(), m_numbers, cells);
    if (copied.rows == 0)
        return 0;
    QGuiApplication::clipboard()->setText(withHeader ? headerRow(cells) + copied.text
                                                     : copied.text);
    return copied.rows;
}

// The headers of the selection's columns, left to right, as the first row of a copy.
QString ClipboardActions::headerRow(const QItemSelection &cells) const
{
    std::set<int> columns;
    for (const QItemSelectionRange &range : cells) {
        for (int column = range.left(); column <= range.right(); ++column)
            columns.insert(column);
    }
    std::string text;
    for (const int column : columns) {
        if (!text.empty())
            text += '\t';
        TabSeparatedText::appendField(
            text, m_model.headerData(column, Qt::Horizontal).toString().toStdString());
    }
    return QString::fromStdString(text + '\n');
}

void ClipboardActions::copyCells()
{
    if (const int rows = copy(false))
        m_notice(QStringLiteral("已复制 %1 行").arg(rows));
}

void ClipboardActions::copyCellsWithHeader()
{
    if (const int rows = copy(true))
        m_notice(QStringLiteral("已复制 %1 行（含表头）").arg(rows));
}

// The clipboard holds the cells before they are cleared: one command, one undo step.
void ClipboardActions::cutCells()
{
    const int rows = copy(false);
    if (rows == 0)
        return;
    m_editor.cutCells(m_table.selectedCells());
    m_notice(QStringLiteral("已剪切 %1 行").arg(rows));
}

QString ClipboardActions::pastedText(int replaced, int added)
{
    QStringList parts;
    if (replaced > 0)
        parts << QStringLiteral("替换 %1 行").arg(replaced);
    if (added > 0)
        parts << QStringLiteral("新增 %1 行").arg(added);
    return QStringLiteral("已粘贴 %1 行：%2").arg(replaced + added).arg(parts.join(u'，'));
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
    if (rows.size() > 1 && CustomerOrder::isHeader(rows.first())) {
        pasteOrder(rows, at);
        return;
    }
    const std::optional<TakeoffListEditor::Pasted> pasted =
        m_editor.pasteRows(at.row(), at.column(), rows);
    if (!pasted)
        return;
    selectPasted(at, rows);
    m_notice(pastedText(pasted->replaced, pasted->added));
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

bool ClipboardActions::pasteOrder(const QList<QStringList> &pasted, const QModelIndex &at)
{
    tarvello::OrderTable source;
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        tarvello::OrderRow row{static_cast<int>(i) + 1, {}};
        for (const QString &cell : pasted[i])
            row.cells.push_back(cell.toStdString());
        source.rows.push_back(std::move(row));
    }
    OrderOrRefusal reading = CustomerOrder::fromRows(QString(), std::move(source));
    if (const auto *why = std::get_if<QString>(&reading)) {
        m_notice(QStringLiteral("未粘贴：%1").arg(*why));
        return false;
    }
    auto &order = std::get<CustomerOrder>(reading);
    if (!m_matching(order))
        return false;
    const ImportedOrder imported = order.convert();
    if (!imported.error.isEmpty()) {
        m_notice(QStringLiteral("未粘贴：%1").arg(imported.error));
        return false;
    }
    QList<QStringList> rows;
    for (int line = 0; line < imported.list.size(); ++line) {
        QStringList cells;
        // The list's own columns only: the extra columns of the lines pasted over stay.
        for (int column = 0; column < m_model.columnCount(); ++column) {
            const auto field = m_model.fieldAt(column);
            if (!field)
                break;
            const std::string_view text = imported.list.line(line).field(*field);
            cells << (m_model.isNumericColumn(column) ? m_numbers.toRegional(text)
                                                      : QString::fromUtf8(text));
        }
        rows << cells;
    }
    const QModelIndex start = m_model.index(at.row(), 0);
    const std::optional<TakeoffListEditor::Pasted> result =
        rows.isEmpty() ? std::nullopt : m_editor.pasteRows(start.row(), 0, rows);
    if (!result)
        return false;
    selectPasted(start, rows);
    QString notice = QStringLiteral("按表头") + pastedText(result->replaced, result->added);
    if (!imported.notices.isEmpty())
        notice += QStringLiteral("；") + imported.notices.join(QStringLiteral("；"));
    m_notice(notice);
    return true;
}
