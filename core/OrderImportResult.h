#pragma once

#include "OrderHeader.h"
#include "OrderProblem.h"
#include "TakeoffLine.h"

#include <string>
#include <vector>

namespace tarvello {

// A customer's table turned into list lines, each with the source row it came from.
struct OrderImportResult
{
    std::vector<TakeoffLine> lines;
    std::vector<int> sourceRows;           // per line: its source row as the source numbers it
    std::vector<std::string> extraColumns; // the lines' extra columns, by name
    // What the user should know: columns kept as extra columns (named), the customer's total
    // rows left out, a price header that suggests the quote's tax mode.
    std::vector<std::string> notices;
    std::vector<OrderProblem> problems; // cells not taken as they stand, in row order
    TaxHint tax = TaxHint::None;        // what a 含税单价 or 不含税单价 header suggests
    std::string error;                  // the layout's refusal: then nothing was imported
};

} // namespace tarvello
