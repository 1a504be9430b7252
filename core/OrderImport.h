#pragma once

#include "OrderImportResult.h"
#include "OrderLayout.h"
#include "OrderTable.h"
#include "TakeoffField.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tarvello {

// A customer's order as it arrives (title rows, a header of its own words, perhaps merged, its
// own total rows) read into list lines: the header found and its names matched through
// OrderVocabulary, product names made 截面, quantities made 件数, 目标重量 or a length by
// their 单位, units in headers and cells made the list's own. 规格 is kept as written; the
// line's evaluation reads it.
class OrderImport
{
public:
    // How many rows from the top the header may be.
    static constexpr int HeaderSearchRows = 20;

    // The header row (the first row naming the most list columns, at least two, among the
    // first HeaderSearchRows) and what each column fills, by the synonyms.
    static OrderLayout findLayout(const OrderTable &table);
    // The layout with the caller's matching (a dialog's, or one remembered for this header):
    // per source column what it fills, none for an extra column. Columns beyond the matching
    // keep what they had; a header unit is read again for the column it now fills.
    static void match(OrderLayout &layout, const std::vector<std::optional<OrderColumn>> &matching);

    // Every row under the header into a line, but empty rows and the customer's totals.
    static OrderImportResult convert(const OrderTable &table, const OrderLayout &layout);

    // The list field an order column fills as it stands; none for those made into others
    // (厚度, 宽度, 外径, 壁厚 into 尺寸; 单位 into 件数, 目标重量 or 长度) and the computed ones.
    static std::optional<TakeoffField> fieldOf(OrderColumn column);
    // The name a matching dialog shows for what a column fills: "截面", "厚度", "单位" ….
    static std::string_view columnName(OrderColumn column);
    // The columns a matching dialog offers, in the list's order.
    static const std::vector<OrderColumn> &matchableColumns();
};

} // namespace tarvello
