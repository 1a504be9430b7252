#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QModelIndex;
class RegionalNumbers;
class TakeoffListEditor;
class TakeoffTableModel;
class TakeoffTableView;

// 复制 and 粘贴 through the system clipboard, as tab-separated rows that spreadsheets give and
// take: a copy of the selected cells, a paste at the current cell (one value onto several
// selected cells fills them all), the pasted block left selected.
class ClipboardActions
{
public:
    using Notice = std::function<void(const QString &)>;

    ClipboardActions(TakeoffTableView &table, TakeoffTableModel &model, TakeoffListEditor &editor,
                     const RegionalNumbers &numbers, Notice notice);

    void copyCells();
    void pasteCells();

private:
    void selectPasted(const QModelIndex &at, const QList<QStringList> &rows);

    TakeoffTableView &m_table;
    TakeoffTableModel &m_model;
    TakeoffListEditor &m_editor;
    const RegionalNumbers &m_numbers;
    Notice m_notice;
};
