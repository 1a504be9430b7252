#pragma once

#include "TakeoffList.h"

#include <QString>
#include <QStringList>

#include <vector>

// A problem of one row of a customer's order: its row as the spreadsheet shows it, the line it
// became as the window numbers it (from 1; 0 where the row became none), the column's header
// and the reason.
struct OrderRowProblem
{
    int row = 0;
    int line = 0;
    QString column;
    QString reason;
};

// A customer's order made into a list: the lines (each evaluated), the row each came from, what
// the window tells the user afterwards (columns not understood, total rows left out, a tax
// hint) and the rows' problems.
struct ImportedOrder
{
    tarvello::TakeoffList list;
    std::vector<int> sourceRows; // per line
    QStringList notices;
    std::vector<OrderRowProblem> problems;
};
