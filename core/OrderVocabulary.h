#pragma once

#include "OrderHeader.h"
#include "ProductShape.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// The words customers' orders use for the list's columns, units and shapes: one table of
// header synonyms with the units each column accepts, product names, the 单位 column's units and
// the customer's own total rows.
class OrderVocabulary
{
public:
    // A header as typed: its name before the unit (ASCII or full-width brackets, any blanks)
    // and the unit in the brackets ("长度(mm)" → Length in Millimetres, "单价（元/吨）" →
    // UnitPrice PerTonne "元/吨", "含税单价" → UnitPrice with TaxHint::Included). A known name
    // with a unit it does not take is an error naming the column; an unknown name is no column.
    static OrderHeader readHeader(std::string_view header);
    // The unit a header writes in its brackets, folded as readHeader compares it ("长度（MM）"
    // → "mm"); empty where it writes none.
    static std::string headerUnit(std::string_view header);

    // The shape of a product name ("不锈钢圆棒" → 圆钢, "角钢" → an angle by its 规格); a leading
    // 不锈钢 or 不锈 is no part of the name. The twelve shape titles name themselves.
    static std::optional<ProductShape> shapeOfProduct(std::string_view name);

    // What a 单位 cell (or a unit in the 数量 header) says 数量 counts: Tonnes or Kilograms (a
    // weight), Pieces, or Metres (a total length); none for anything else.
    static std::optional<OrderUnit> countUnit(std::string_view unit);
    // The 计价单位 that 单位 suggests where neither the line nor the 单价 header gives one:
    // "元/吨", "元/kg", "元/米", a per-piece one as written ("元/支"); empty for an unknown unit.
    static std::string suggestedPriceUnit(std::string_view unit);

    // A quantity in metres split into pieces of a length: the whole number of pieces, none where
    // the total is no whole multiple of the length (or either is no positive number).
    static std::optional<std::string> piecesOfTotalLength(std::string_view totalMetres,
                                                          std::string_view lengthMetres);
    // The refusal of such a split, naming both.
    static std::string totalLengthRefusal(std::string_view totalMetres,
                                          std::string_view lengthMetres);

    // A customer's own total: a row whose only text (beside numbers) is 合计, 小计 or 总计 and
    // whose 规格 cell (sizeColumn, -1 where there is none) is empty.
    static bool isTotalRow(const std::vector<std::string_view> &cells, int sizeColumn = -1);
};

} // namespace tarvello
