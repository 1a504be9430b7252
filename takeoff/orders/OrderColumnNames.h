#pragma once

#include "ColumnChoice.h"

#include <QString>

#include <array>

// What the column matching calls each column of the list a customer's column can fill, as the
// dialog offers them and the settings remember them, and the name of keeping a column as an
// extra one.
class OrderColumnNames
{
public:
    static constexpr int Count = 25;

    // Every column in the list's order, the customer's ways of giving a section and a quantity's
    // unit among them.
    static const std::array<tarvello::OrderColumn, Count> &columns();
    // "规格", "长度", "单位"…; "保留为附加列" for none.
    static QString name(const ColumnChoice &choice);
    // The choice a name stands for; false where the name is none of them.
    static bool choiceNamed(const QString &name, ColumnChoice &choice);
};
