#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// One user's regional number settings, and the formatting and parsing of results under them.
// All texts are UTF-8.
class NumberFormat
{
public:
    // ".", ",", "-"
    NumberFormat();
    NumberFormat(std::string decimalSeparator, std::string groupSeparator, std::string minusSign);

    const std::string &decimalSeparator() const { return m_decimalSeparator; }
    const std::string &groupSeparator() const { return m_groupSeparator; }
    const std::string &minusSign() const { return m_minusSign; }

    // Exactly four decimals, a leading 0 below 1, digits grouped by three (1,234.5000, -0.5000).
    // A value that rounds to zero shows without a sign. Infinities show as "∞" with the minus
    // sign where negative, not-a-number as "NaN"; both parse back.
    std::string format(double value) const;

    // The whole text as a number: surrounding blanks ignored, an optional sign (the minus sign,
    // "-" or "+"), digit grouping, the decimal separator and an exponent; anything else is not a
    // number. Every text that format() writes parses back to the number it shows.
    std::optional<double> parse(std::string_view text) const;

    bool isNumber(std::string_view text) const { return parse(text).has_value(); }

    friend bool operator==(const NumberFormat &a, const NumberFormat &b);

private:
    std::string m_decimalSeparator;
    std::string m_groupSeparator;
    std::string m_minusSign;
};

} // namespace tarvello
