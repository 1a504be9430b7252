#pragma once

#include "ColumnChoice.h"

#include <QDialog>

#include <vector>

class CustomerOrder;
class QComboBox;

// 匹配列: each column of a customer's header with its first values and what it will fill (a
// column of the list, or 保留为附加列), pre-filled with the choices given. Data flow: the
// order's header and first values → one row of labels and a combo per column → choices().
class ColumnMatchingDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ShownValues = 4;

    ColumnMatchingDialog(const CustomerOrder &order, const ColumnChoices &choices,
                         QWidget *parent = nullptr);

    ColumnChoices choices() const;
    // The combo of a source column (objectName "cboColumn<i>", from 0).
    QComboBox *comboOf(int column) const;

private:
    QComboBox *newCombo(int column, const ColumnChoice &choice);

    std::vector<QComboBox *> m_combos;
};
