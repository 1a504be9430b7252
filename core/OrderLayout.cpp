#include "OrderLayout.h"

#include <algorithm>

namespace tarvello {

bool OrderLayout::fullyUnderstood() const
{
    return ok() && std::all_of(columns.begin(), columns.end(),
                               [](const OrderSourceColumn &c) { return c.column || c.empty; });
}

std::vector<std::optional<OrderColumn>> OrderLayout::matching() const
{
    std::vector<std::optional<OrderColumn>> columnsFilled;
    columnsFilled.reserve(columns.size());
    for (const OrderSourceColumn &column : columns)
        columnsFilled.push_back(column.column);
    return columnsFilled;
}

} // namespace tarvello
