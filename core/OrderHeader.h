#pragma once

#include "OrderColumn.h"
#include "OrderUnit.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// The tax mode a price header suggests for a quote: 含税单价 or 不含税单价.
enum class TaxHint : std::uint8_t { None, Included, Excluded };

// What one header of a customer's order was read as.
struct OrderHeader
{
    std::optional<OrderColumn> column; // none: no column of the list (kept as an extra column)
    OrderUnit unit = OrderUnit::None;  // the unit in the header; None where it writes none
    std::string_view priceUnit; // for 单价 with a unit: the 计价单位 it means ("元/吨"; a
                                // per-piece one as written: "元/支")
    TaxHint tax = TaxHint::None;
    std::string error; // a known column with a unit that is not one of its own, by name

    bool ok() const { return error.empty(); }
};

} // namespace tarvello
