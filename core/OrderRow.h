#pragma once

#include <string>
#include <vector>

namespace tarvello {

// One row of a customer's table as its source shows it: the row number a spreadsheet or an
// editor would show (a CSV's line, a sheet's row) and the cells' UTF-8 texts.
struct OrderRow
{
    int sourceRow = 0;
    std::vector<std::string> cells;
};

} // namespace tarvello
