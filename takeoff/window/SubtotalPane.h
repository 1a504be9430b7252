#pragma once

#include "QuoteSummary.h"

#include <QDockWidget>
#include <QStandardItemModel>

class QLabel;
class QTableView;
class RegionalNumbers;

// 汇总 beside the list: one row a group (牌号 and/or 截面, 件数, kg, t, 金额), in the order the
// groups' first lines come, or a notice where there are too many groups. Fed a summary; it
// keeps nothing of the list.
class SubtotalPane : public QDockWidget
{
    Q_OBJECT
public:
    SubtotalPane(const RegionalNumbers &numbers, QWidget *parent = nullptr);

    void showGroups(const tarvello::QuoteSummary &summary);
    const QStandardItemModel &groups() const { return m_model; }

private:
    void setHeadings(tarvello::SubtotalGroups::Key key);

    const RegionalNumbers &m_numbers;
    QStandardItemModel m_model;
    QTableView *m_table;
    QLabel *m_notice;
};
