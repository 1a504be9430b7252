#include "SubtotalPane.h"

#include "DecimalText.h"
#include "RegionalNumbers.h"
#include "TakeoffTotals.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using tarvello::SubtotalGroups;

SubtotalPane::SubtotalPane(const RegionalNumbers &numbers, QWidget *parent)
    : QDockWidget(QStringLiteral("汇总"), parent)
    , m_numbers(numbers)
    , m_table(new QTableView)
    , m_notice(new QLabel)
{
    setObjectName(QStringLiteral("dockSubtotals"));
    m_table->setObjectName(QStringLiteral("tblSubtotals"));
    m_table->setModel(&m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_notice->setObjectName(QStringLiteral("lblSubtotalsNotice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_notice);
    setWidget(content);
}

void SubtotalPane::setHeadings(SubtotalGroups::Key key)
{
    QStringList headings;
    if (key != SubtotalGroups::Key::Shape)
        headings << QStringLiteral("牌号");
    if (key == SubtotalGroups::Key::Shape || key == SubtotalGroups::Key::GradeAndShape)
        headings << QStringLiteral("截面");
    headings << QStringLiteral("件数") << QStringLiteral("kg") << QStringLiteral("t")
             << QStringLiteral("金额");
    m_model.clear();
    m_model.setHorizontalHeaderLabels(headings);
}

void SubtotalPane::showGroups(const tarvello::QuoteSummary &summary)
{
    const SubtotalGroups::Key key = summary.settings().subtotals;
    setHeadings(key);
    m_notice->setVisible(summary.tooManyGroups());
    m_notice->setText(QString::fromStdString(tarvello::QuoteSummary::tooManyGroupsNotice()));
    const auto figure = [this](tarvello::WideUnits units, int decimals) {
        auto *item = new QStandardItem(
            m_numbers.toRegionalGrouped(tarvello::DecimalText::format(units, decimals)));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    for (const SubtotalGroups::Group &group : summary.groups()) {
        QList<QStandardItem *> row;
        if (key != SubtotalGroups::Key::Shape)
            row << new QStandardItem(QString::fromStdString(group.grade));
        if (key == SubtotalGroups::Key::Shape || key == SubtotalGroups::Key::GradeAndShape)
            row << new QStandardItem(QString::fromStdString(group.shape));
        row << figure(group.pieces, 0) << figure(group.weight, 4)
            << figure(group.tonnes(), tarvello::TakeoffTotals::TonnesDecimals)
            << figure(group.amount, 2);
        m_model.appendRow(row);
    }
}
