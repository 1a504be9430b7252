#pragma once

#include "TakeoffList.h"

#include <QString>
#include <QStringList>

#include <vector>

// A problem of one row of a customer's order: its row as the spreadsheet shows it, the line it
// became as the window numbers it (from 1; 0 where the row became none), the column's name and
// the reason.
struct OrderRowProblem
{
    int row = 0;
    int line = 0;
    QString column;
    QString reason;

    // "第 7 行（清单第 5 条），规格：reason", as the window and the batch show it.
    QString describe() const
    {
        const QString where = line > 0
                                  ? QStringLiteral("第 %1 行（清单第 %2 条）").arg(row).arg(line)
                                  : QStringLiteral("第 %1 行").arg(row);
        return column.isEmpty() ? QStringLiteral("%1：%2").arg(where, reason)
                                : QStringLiteral("%1，%2：%3").arg(where, column, reason);
    }
};

// A customer's order made into a list: the lines (each evaluated), the row each came from, what
// the window tells the user afterwards (columns not understood, total rows left out, a tax
// hint), the rows' problems (cells not taken, lines in error), or why nothing was imported.
struct ImportedOrder
{
    tarvello::TakeoffList list;
    std::vector<int> sourceRows; // per line
    QStringList notices;
    std::vector<OrderRowProblem> problems;
    QString
        error; // the matching left the table unreadable (a header unit its column does not take)
};
