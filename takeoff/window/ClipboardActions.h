#pragma once

#include <QList>
#include <QStringList>

#include <functional>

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
// replaced and added said.
class ClipboardActions
{
public:
    using Notice = std::function<void(const QString &)>;

    ClipboardActions(TakeoffTableView &table, TakeoffTableModel &model, TakeoffListEditor &editor,
                     const RegionalNumbers &numbers, Notice notice);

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

    TakeoffTableView &m_table;
    TakeoffTableModel &m_model;
    TakeoffListEditor &m_editor;
    const RegionalNumbers &m_numbers;
    Notice m_notice;
};
