#pragma once

#include "OrderColumn.h"

#include <optional>
#include <vector>

// What one column of a customer's order fills: a column of the list, or none (kept as an
// extra column, 保留为附加列).
using ColumnChoice = std::optional<tarvello::OrderColumn>;
// One choice per column of the customer's header, in its order.
using ColumnChoices = std::vector<ColumnChoice>;
