#pragma once

#include "ColumnChoice.h"

#include <QString>

#include <vector>

// What the column matching calls each column of the list a customer's column can fill (core's
// names, OrderImport::columnName), as the dialog offers them and the settings remember them,
// and the name of keeping a column as an extra one.
class OrderColumnNames
{
public:
    // The columns the dialog offers, in the list's order.
    static const std::vector<tarvello::OrderColumn> &columns();
    // "截面", "厚度", "单位"…; "保留为附加列" for none.
    static QString name(const ColumnChoice &choice);
    // The choice a name stands for; false where the name is none of them.
    static bool choiceNamed(const QString &name, ColumnChoice &choice);
};
