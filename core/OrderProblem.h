#pragma once

#include <string>

namespace tarvello {

// A cell of a customer's row that could not be taken as it stands: the source row as the
// source numbers it, the line it became (index among the imported lines; -1 for none), the
// source column's header and the reason in Chinese.
struct OrderProblem
{
    int sourceRow = 0;
    int line = -1;
    std::string column;
    std::string reason;
};

} // namespace tarvello
