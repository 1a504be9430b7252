#pragma once

#include "ClosableEditorTableView.h"

// The first columns of a table kept in view while it scrolls right: a second view over the same
// model and selection, laid over the table's left edge and scrolled up and down with it (Qt's
// frozen-column pattern). Its cells are edited here (the table's own editor would lie under
// it); when such an edit ends, editEnded hands the end-edit hint to the table, which moves on
// as after its own edits. It takes no keyboard focus: keys go to the table. The other columns
// are not hidden but lie beyond its narrow viewport (hiding each of a list's 16,384 columns
// would cost more than opening it).
class FrozenColumnsView : public ClosableEditorTableView
{
    Q_OBJECT
public:
    FrozenColumnsView(QTableView &table, int count, QAbstractItemDelegate *delegate);

    int frozenCount() const { return m_count; }
    bool isFrozen(int column) const { return column >= 0 && column < m_count; }
    // The width the frozen columns cover, from the table's left edge.
    int frozenWidth() const;
    // Edits a frozen cell as the table's edit would (a typed key goes into the editor).
    bool editCell(const QModelIndex &index, EditTrigger trigger, QEvent *event);
    bool isEditing() const { return state() == EditingState; }
    // Ends an open edit of a frozen cell, its text taken (commit) or dropped.
    void endEdit(bool commit);
    // Up and down only: the view never scrolls sideways, so its first columns stay in place.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void editEnded(QAbstractItemDelegate::EndEditHint hint);

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void followFrozenWidths();
    void followColumnWidth(int column, int width);
    void updateFrozenGeometry();

    QTableView &m_table;
    const QWidget *const m_tableViewport;
    int m_count;
};
