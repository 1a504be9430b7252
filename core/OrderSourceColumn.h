#pragma once

#include "OrderHeader.h"

#include <optional>
#include <string>

namespace tarvello {

// One column of a customer's table: its header as the source writes it and what it fills.
struct OrderSourceColumn
{
    // The header text; a cell continuing a merged header reads "数量-2", one without any
    // header "第 3 列". The name an extra column keeps.
    std::string name;
    std::optional<OrderColumn> column; // none: kept as an extra column
    OrderUnit unit = OrderUnit::None;  // the unit its header writes
    std::string unitText;              // that unit as written in the brackets ("吨"), or ""
    std::string priceUnit;             // for 单价 with a unit: the 计价单位 it means
    TaxHint tax = TaxHint::None;
    std::string error;   // a known column with a unit it does not take, by name
    bool empty = false;  // no cell under the header holds text
    bool merged = false; // an empty header cell continuing the merged header to its left
};

} // namespace tarvello
