#pragma once

#include "OrderSourceColumn.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvello {

// Where a customer's table has its header and what each of its columns fills: found by
// OrderImport::findLayout from the synonyms, then matched by hand where the caller says so.
struct OrderLayout
{
    int headerRow = -1;   // index in OrderTable::rows; -1 where none was found
    int firstDataRow = 0; // index of the first row under the header (and a sub-header row)
    std::vector<OrderSourceColumn> columns; // one per source column
    std::string error; // why the table cannot be read: no header row, a header unit not known

    bool ok() const { return error.empty(); }
    // Every column filling one of the list's columns (none that needs matching by hand).
    bool fullyUnderstood() const;
    // What each source column fills, as a matching dialog shows it or settings remember it.
    std::vector<std::optional<OrderColumn>> matching() const;
};

} // namespace tarvello
