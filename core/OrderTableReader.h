#pragma once

#include "ListFileReader.h"
#include "OrderLayout.h"
#include "OrderTable.h"

#include <string>
#include <vector>

namespace tarvello {

// A customer's order read as a list file is: its table through OrderImport, each line
// evaluated and handed on with its source row, and every problem naming that row as the source
// shows it and the line as the window numbers it ("第 7 行（清单第 5 条），规格：…").
class OrderTableReader
{
public:
    // The layout has a header (layout.ok()). Columns kept as extra columns and the customer's
    // total rows left out are warnings; cells not taken as written and bad lines are errors.
    static void read(const OrderTable &table, const OrderLayout &layout,
                     std::vector<std::string> &extraColumns, const ListFileReader::LineSink &onLine,
                     const ListFileReader::ProblemSink &onProblem,
                     const ListFileReader::HeaderSink &onHeader);
};

} // namespace tarvello
