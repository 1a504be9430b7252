#pragma once

#include <QListWidget>

// A single-selection list whose selection, once made, never empties under the user's hand: a
// click below the entries or a Ctrl+click (or Ctrl+Space) on the selected entry leaves it
// selected. Clicks still raise itemClicked as on any list.
class KeptSelectionList : public QListWidget
{
    Q_OBJECT
public:
    explicit KeptSelectionList(QWidget *parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
};
