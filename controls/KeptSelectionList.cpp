#include "KeptSelectionList.h"

KeptSelectionList::KeptSelectionList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QItemSelectionModel::SelectionFlags KeptSelectionList::selectionCommand(const QModelIndex &index,
                                                                        const QEvent *event) const
{
    // Nowhere to select: leave the selection as it is instead of clearing it.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // A Ctrl+click would deselect the selected entry: select it as a plain click does.
    if (command.testFlag(QItemSelectionModel::Deselect) ||
        command.testFlag(QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}
