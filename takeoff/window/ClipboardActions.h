#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class CustomerOrder;
class QItemSelection;
class QModelIndex;
class RegionalNumbers;
class TakeoffListEditor;
class TakeoffTableModel;
class TakeoffTableView;

// 复制, 剪切 and 粘贴 through the system clipboard, as tab-separated rows that spreadsheets give
// and take: a copy of the selected cells (with their columns' headers first, if asked), a cut
// (the copy, then the cells cleared in one undo step), a paste at the current cell (one value
// onto several selected cells fills them all), the pasted block left selected and what it
// replaced and added said. Rows that start with a header (the list's own headings or a
// customer's) are a customer's order: mapped by name, converted, and pasted as lines from the
// current line on; the header is no line.
class ClipboardActions
{
public:
    using Notice = std::function<void(const QString &)>;
    // Settles what a pasted header's columns fill; false when the user cancelled.
    using HeaderMatching = std::function<bool(CustomerOrder &)>;

    ClipboardActions(TakeoffTableView &table, TakeoffTableModel &model, TakeoffListEditor &editor,
                     const RegionalNumbers &numbers, Notice notice, HeaderMatching matching);

    void copyCells();
    void copyCellsWithHeader();
    void cutCells();
    void pasteCells();

    // "已粘贴 5 行：替换 3 行，新增 2 行".
    static QString pastedText(int replaced, int added);

private:
    // The number of lines copied (0: nothing).
    int copy(bool withHeader);
    QString headerRow(const QItemSelection &cells) const;
    void selectPasted(const QModelIndex &at, const QList<QStringList> &rows);
    // The rows after a header as the list's typed cells, in the table's columns from the first.
    bool pasteOrder(const QList<QStringList> &rows, const QModelIndex &at);

    TakeoffTableView &m_table;
    TakeoffTableModel &m_model;
    TakeoffListEditor &m_editor;
    const RegionalNumbers &m_numbers;
    Notice m_notice;
    HeaderMatching m_matching;
};
