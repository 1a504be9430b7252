#pragma once

#include "DigitGrouping.h"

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
    // Group sizes below 1 count as 1, a minimum below 1 as 1. An empty group separator means
    // no grouping.
    NumberFormat(std::string decimalSeparator, std::string groupSeparator, std::string minusSign,
                 DigitGrouping grouping = {});

    const std::string &decimalSeparator() const { return m_decimalSeparator; }
    const std::string &groupSeparator() const { return m_groupSeparator; }
    const std::string &minusSign() const { return m_minusSign; }
    const DigitGrouping &grouping() const { return m_grouping; }

    // Exactly four decimals, a leading 0 below 1, digits grouped as the grouping says
    // (1,234.5000 and -0.5000 by default).
    // A value that rounds to zero shows without a sign. Infinities show as "∞" with the minus
    // sign where negative, not-a-number as "NaN"; both parse back.
    std::string format(double value) const;

    // The whole text as a number: surrounding blanks ignored, an optional sign (the minus sign,
    // "-" or "+"), digit grouping (no separator at all, or every one where the grouping places
    // it), the decimal separator and an exponent; anything else is not a number. Every text
    // that format() writes parses back to the number it shows.
    std::optional<double> parse(std::string_view text) const;

    friend bool operator==(const NumberFormat &a, const NumberFormat &b);

private:
    // The steps of parse, each taking its part from the front of rest.
    // A sign: true for a minus (ours, "-" or "−"), false for "+" or none.
    bool takeMinus(std::string_view &rest) const;
    // The integer part's digits into ascii, checked against the grouping; false where a group
    // separator stands where the grouping places none.
    bool takeGroupedDigits(std::string_view &rest, std::string &ascii,
                           std::size_t &digitCount) const;
    // An exponent ("e", a sign, digits) into ascii; false for an "e" without digits.
    bool takeExponent(std::string_view &rest, std::string &ascii) const;

    std::string m_decimalSeparator;
    std::string m_groupSeparator;
    std::string m_minusSign;
    DigitGrouping m_grouping;
};

} // namespace tarvello
