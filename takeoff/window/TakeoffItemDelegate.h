#pragma once

#include <QStyledItemDelegate>

class TakeoffTableModel;

// Editors of the list's cells: 截面, 牌号 (the grades the program knows and their other names) and
// 型号类别 as fields that complete from their entries
// as you type (Enter takes the highlighted or the only fitting entry, and keeps the list open
// while the text fits several), the other cells as text fields that say what the cell means on
// the line's shape. Empty cells show that meaning greyed.
class TakeoffItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TakeoffItemDelegate(const TakeoffTableModel &model, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QStringList choicesFor(int column) const;

    const TakeoffTableModel &m_model;
};
