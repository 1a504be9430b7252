#include "ClosableEditorTableView.h"

bool ClosableEditorTableView::closeCurrentEditor(bool commit)
{
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return false;
    if (commit)
        commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}
