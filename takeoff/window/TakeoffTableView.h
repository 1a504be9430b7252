#pragma once

#include "ClosableEditorTableView.h"

#include <utility>

class FrozenColumnsView;
class TakeoffTableModel;

// The list's table, keyboard first, as in a spreadsheet: typing in a cell edits it, Enter
// (editing or not) moves to the next cell to type in and from a line's last cell to the next
// line's first, ending on the new-line row. Rows are all one height, so the view asks the
// model only for the rows it shows, however long the list. The line numbers, 截面 and 牌号 stay
// in view while it scrolls right (a frozen view over them edits those cells).
class TakeoffTableView : public ClosableEditorTableView
{
    Q_OBJECT
public:
    explicit TakeoffTableView(TakeoffTableModel &model, QWidget *parent = nullptr);

    // The current cell moves to the next one to type in.
    void moveToNextInput();
    // Makes index the current and only selected cell, scrolled into view, whatever modifier
    // keys are held (a shortcut's Ctrl would otherwise toggle the selection).
    void goTo(const QModelIndex &index);
    // The lines of the selected cells and of the current one, ascending (the new-line row is
    // no line): what line actions act on.
    QList<int> selectedLines() const;
    // The selected cells, or the current one when nothing is selected.
    QItemSelection selectedCells() const;
    // The run of consecutive lines, selected or current, around line row (first, last): what a
    // move takes along. Costs a pass over the selection's ranges, not over its lines.
    std::pair<int, int> selectedRunAround(int row) const;
    const FrozenColumnsView &frozenColumns() const { return *m_frozen; }
    // Scrolls vertically only for a frozen column, and clear of them for the others.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // Whether a cell's editor is open, here or in the frozen columns.
    bool isEditing() const;
    // Ends an open edit, its text taken (commit) or dropped, before the list changes under it
    // or the window goes.
    void endEdit(bool commit);

signals:
    // The context menu of a column's header (the frozen columns' included) at a global point.
    void headerMenuRequested(int column, const QPoint &globalPosition);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    QModelIndex nextInput(const QModelIndex &from) const;
    void sizeColumns();

    TakeoffTableModel &m_model;
    FrozenColumnsView *m_frozen = nullptr;
};
