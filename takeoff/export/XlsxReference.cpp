#include "XlsxReference.h"

#include <charconv>

void XlsxReference::appendColumn(std::string &out, int column)
{
    char letters[4];
    int count = 0;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters[count++] = static_cast<char>('A' + (rest - 1) % 26);
    while (count > 0)
        out += letters[--count];
}

void XlsxReference::appendRow(std::string &out, unsigned row)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, row + 1).ptr;
    out.append(digits, end);
}

void XlsxReference::appendCell(std::string &out, int column, unsigned row)
{
    appendColumn(out, column);
    appendRow(out, row);
}

void XlsxReference::appendRange(std::string &out, int column, unsigned first, unsigned last,
                                std::string_view sheet)
{
    if (!sheet.empty()) {
        out += sheet;
        out += '!';
    }
    for (unsigned row : {first, last}) {
        out += '$';
        appendColumn(out, column);
        out += '$';
        appendRow(out, row);
        if (row == first)
            out += ':';
    }
}
