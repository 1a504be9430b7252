#pragma once

#include "LineFigures.h"

#include <string>
#include <string_view>

// How the workbook shows the list's exact decimals: as the nearest double, with a number format
// of their own count of decimals, and how wide that looks.
class XlsxNumbers
{
public:
    // The number a figure in whole units of its last digit stands for, as the nearest double.
    static double value(tarvello::WideUnits units, int decimals);
    // "#,##0" with that many decimals: "#,##0.0000".
    static std::string pattern(int decimals);
    // Characters the figure shows with digit grouping: 1869.0000 is "1,869.0000", ten.
    static int width(tarvello::WideUnits units, int decimals);
    static int groupedWidth(int integerDigits, int decimals, bool negative);

    // A typed field's number when the whole text is one ("." decimals, no grouping, as the list
    // holds numbers), with its count of decimals and integer digits.
    struct Typed
    {
        double value = 0;
        int decimals = 0;
        int integerDigits = 0;
    };
    static bool parseTyped(std::string_view text, Typed &typed);
};
