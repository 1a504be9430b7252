#pragma once

#include <QTableView>

// A table view whose open cell editor can be closed on demand, its text taken or dropped: the
// list's table and its frozen columns each hold an editor of their own.
class ClosableEditorTableView : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    // Closes the editor of the current cell, committing its text first if asked; false when no
    // editor was open.
    bool closeCurrentEditor(bool commit);
};
