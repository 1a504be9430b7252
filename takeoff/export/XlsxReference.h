#pragma once

#include <string>
#include <string_view>

// Cell references for the formulas a sheet writes, appended to a formula's text without
// allocating: "H12", "$G$12:$G$40", "报价单!$G$12:$G$40". Rows and columns count from 0, as
// libxlsxwriter counts them.
class XlsxReference
{
public:
    static void appendColumn(std::string &out, int column);
    static void appendRow(std::string &out, unsigned row);
    static void appendCell(std::string &out, int column, unsigned row);
    // A column's rows first..last, absolute, on the sheet named (none: this sheet).
    static void appendRange(std::string &out, int column, unsigned first, unsigned last,
                            std::string_view sheet = {});
};
