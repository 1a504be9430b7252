#pragma once

#include "OrderProblem.h"
#include "OrderSourceColumn.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvello {

// One row of a customer's table, its cells already sorted by what they hold, made into the
// list's fields: the product name made a 截面, thickness, width, outer diameter and wall put in
// the shape's 尺寸, header and cell units made the list's own, 数量 made 件数, 目标重量 or a
// length by its 单位, and the 计价单位 the headers or 单位 give.
class OrderRowConversion
{
public:
    using Values = std::array<std::string, OrderColumnCount>;
    // Per order column the source column it comes from; null where the table has none.
    using Sources = std::array<const OrderSourceColumn *, OrderColumnCount>;

    OrderRowConversion(const Sources &sources, int sourceRow, int line);

    // values holds each cell as written (blanks trimmed) and receives the fields; what cannot
    // be taken is kept as written and told in problems.
    void run(Values &values, std::vector<OrderProblem> &problems) const;

private:
    std::string &at(Values &values, OrderColumn column) const;
    void problem(std::vector<OrderProblem> &problems, OrderColumn column, std::string reason) const;
    OrderUnit headerUnit(OrderColumn column, OrderUnit otherwise) const;

    std::optional<int> takeShape(Values &values) const;
    void takeDimensions(Values &values, std::optional<int> shape) const;
    void takeQuantity(Values &values, std::vector<OrderProblem> &problems) const;
    void takeWeightQuantity(Values &values, std::vector<OrderProblem> &problems,
                            OrderUnit unit) const;
    void takeTotalLength(Values &values, std::vector<OrderProblem> &problems) const;
    void takePrice(Values &values) const;
    std::string suggestedPriceUnit(const Values &values) const;

    const Sources &m_sources;
    int m_sourceRow;
    int m_line;
};

} // namespace tarvello
