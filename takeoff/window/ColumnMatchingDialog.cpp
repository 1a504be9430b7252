#include "ColumnMatchingDialog.h"

#include "CustomerOrder.h"
#include "OrderColumnNames.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ColumnMatchingDialog::ColumnMatchingDialog(const CustomerOrder &order, const ColumnChoices &choices,
                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ColumnMatchingDialog"));
    setWindowTitle(QStringLiteral("匹配列"));
    const QString source =
        order.fileName().isEmpty() ? QStringLiteral("粘贴的内容") : order.fileName();
    auto *intro = new QLabel(
        QStringLiteral("“%1”的表头（第 %2 行）有未识别的列。请为每一列选择它填入清单的哪一列；"
                       "所选的匹配会记住，下次遇到同样的表头直接使用。")
            .arg(source)
            .arg(order.headerRow()));
    intro->setWordWrap(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("<b>客户的列</b>")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>前几个值</b>")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("<b>填入</b>")), 0, 2);
    const QStringList header = order.header();
    for (int column = 0; column < header.size(); ++column) {
        auto *name = new QLabel(header[column]);
        auto *values =
            new QLabel(order.firstValues(column, ShownValues).join(QStringLiteral("，")));
        values->setObjectName(QStringLiteral("lblValues%1").arg(column));
        QComboBox *combo = newCombo(column, choices[static_cast<std::size_t>(column)]);
        name->setBuddy(combo);
        grid->addWidget(name, column + 1, 0);
        grid->addWidget(values, column + 1, 1);
        grid->addWidget(combo, column + 1, 2);
    }
    auto *rows = new QWidget;
    rows->setLayout(grid);
    auto *scroll = new QScrollArea;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
}

QComboBox *ColumnMatchingDialog::newCombo(int column, const ColumnChoice &choice)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("cboColumn%1").arg(column));
    combo->addItem(OrderColumnNames::name(std::nullopt));
    for (tarvello::OrderColumn listColumn : OrderColumnNames::columns())
        combo->addItem(OrderColumnNames::name(listColumn));
    combo->setCurrentText(OrderColumnNames::name(choice));
    m_combos.push_back(combo);
    return combo;
}

ColumnChoices ColumnMatchingDialog::choices() const
{
    ColumnChoices result(m_combos.size());
    for (std::size_t i = 0; i < m_combos.size(); ++i)
        OrderColumnNames::choiceNamed(m_combos[i]->currentText(), result[i]);
    return result;
}

QComboBox *ColumnMatchingDialog::comboOf(int column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < m_combos.size()
               ? m_combos[static_cast<std::size_t>(column)]
               : nullptr;
}
