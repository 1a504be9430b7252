#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A stored number as a spreadsheet shows it: rounded to 15 significant digits (so 0.1+0.2,
// stored as 0.30000000000000004, is 0.3), then written as that decimal in canonical notation:
// "." as the point, no exponent, no digit grouping, no trailing zeros ("1219", "-0.5",
// "0.000012", "120000000000000000000").
class SpreadsheetNumber
{
public:
    // None for infinities and not-a-number, which a sheet cannot hold.
    static std::optional<QString> text(double value);
    // A number as an .xlsx file stores it ("1.2E-3", "0.30000000000000004"); none when the
    // text is not a finite number.
    static std::optional<QString> fromStored(QStringView stored);
};
