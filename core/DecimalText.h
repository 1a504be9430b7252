#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// Whole units of the last shown digit; 64 bits overflow for the largest lines and sums.
using WideUnits = __int128;

// A number in canonical notation, read exactly: "." decimals, no digit grouping, no exponent,
// an optional leading "+" or "-", blanks around it ignored ("12", "-0.5", "+3.", ".25").
// Infinities, not-a-number, grouping and anything else are not canonical numbers. The digits
// are views into the parsed text, which must outlive the result.
struct DecimalText
{
    bool negative = false;
    std::string_view integerDigits;  // leading zeros removed: "" for 0.25
    std::string_view fractionDigits; // trailing zeros removed: "" for 3.000

    static std::optional<DecimalText> parse(std::string_view text);

    bool isZero() const { return integerDigits.empty() && fractionDigits.empty(); }
    // Decimals that matter: 3.500 has one.
    int decimals() const { return static_cast<int>(fractionDigits.size()); }
    // |value| > bound, exactly (10000.0001 exceeds 10000).
    bool magnitudeExceeds(std::int64_t bound) const;
    // The value in units of 10^-decimals (12.5 at 4 → 125000), when it has at most that many
    // decimals and fits 64 bits; signed.
    std::optional<std::int64_t> scaled(int decimals) const;
    // The nearest double, as std::from_chars reads the same digits.
    double toDouble() const;
    // The value × 10^places, exactly, as canonical text ("6000" at −3 → "6", "0.5" at 3 →
    // "500"), appended.
    void appendShifted(std::string &out, int places) const;

    // The other way: exact figures as canonical text, format(186900000, 4) == "18690.0000".
    static std::string format(WideUnits units, int decimals);
    // The same, appended (no allocation beyond the growth of out).
    static void append(std::string &out, WideUnits units, int decimals);
};

} // namespace tarvello
