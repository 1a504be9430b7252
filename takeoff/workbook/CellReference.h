#pragma once

#include <QString>
#include <QStringView>

// A cell's address as a sheet writes it ("C12"): column letters, then the row number.
struct CellReference
{
    // Parsed but not yet checked against any limit: a column past XFD still parses (as long
    // as it fits an int) so that the caller can name it in its refusal.
    int row = 0;    // 0 when the address has no digits ("C" in a column range)
    int column = 0; // 0 when the address has no letters

    // False for anything that is not letters then digits, or numbers too big for an int.
    static bool parse(QStringView text, CellReference &reference);
    // The letters of a column: 1 → "A", 27 → "AA", 16384 → "XFD".
    static QString columnName(int column);
};
