#pragma once

#include "ColumnChoice.h"
#include "OrderHeader.h"
#include "TakeoffLine.h"

#include <string>
#include <vector>

// One row of a customer's table: its number as the spreadsheet (or the pasted block) shows it
// and its cells as UTF-8.
struct OrderSourceRow
{
    int number = 0;
    std::vector<std::string> cells;
};

// The header of a customer's table: where it stands, its cells, what each was read as and
// what each column will fill; error where no header was found or a header's unit is unknown.
struct OrderSheetLayout
{
    std::size_t headerIndex = 0; // among the rows
    std::vector<std::string> headers;
    std::vector<tarvello::OrderHeader> readings;
    ColumnChoices choices;
    std::string error;
};

// A problem of one row: its number, the list line it became (from 1, 0 for none), the column's
// name and the reason.
struct OrderLineProblem
{
    int row = 0;
    int line = 0;
    std::string column;
    std::string reason;
};

struct OrderConversion
{
    std::vector<tarvello::TakeoffLine> lines;
    std::vector<int> sourceRows;
    std::vector<std::string> extraColumns;
    std::vector<std::string> notices;
    std::vector<OrderLineProblem> problems;
};

// Stands in for core's import of a customer's table until that lands: finds the header among
// the first rows by the vocabulary's synonyms and converts each row below it into a line
// (product names, 规格, units in the header and the 单位 column, total rows left out).
class InterimOrderImport
{
public:
    static constexpr std::size_t HeaderRows = 20;

    // A row with at least two cells the vocabulary knows.
    static bool isHeader(const std::vector<std::string> &cells);
    static OrderSheetLayout layout(const std::vector<OrderSourceRow> &rows);
    static OrderConversion convert(const std::vector<OrderSourceRow> &rows,
                                   const OrderSheetLayout &layout);
};
