#pragma once

#include "OrderRow.h"

#include <vector>

namespace tarvello {

// A customer's order as rows of cells, title rows and totals included, in source order.
struct OrderTable
{
    std::vector<OrderRow> rows;
};

} // namespace tarvello
