// libFuzzer target: NumberFormat under several regional formats.
// Arbitrary bytes are parsed as text under each format; doubles derived from the same bytes are
// formatted. Whatever parses must be finite or a shown non-finite form, and every formatted text
// must parse back to the number it shows, so that formatting it again gives the same text.

#include "NumberFormat.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tarvello::NumberFormat;

[[noreturn]] void fail(const char *what, const NumberFormat &format, std::string_view text)
{
    std::fprintf(
        stderr,
        "fuzz_numberformat: %s\n  format: decimal \"%s\" group \"%s\" (%d, %d, min %d) minus "
        "\"%s\"\n"
        "  text (%zu bytes): \"",
        what, format.decimalSeparator().c_str(), format.groupSeparator().c_str(),
        format.grouping().primary, format.grouping().secondary, format.grouping().minimum,
        format.minusSign().c_str(), text.size());
    for (unsigned char c : text)
        std::fprintf(stderr, c >= 0x20 && c < 0x7f && c != '"' ? "%c" : "\\x%02x", c);
    std::fprintf(stderr, "\"\n");
    __builtin_trap();
}

void require(bool condition, const char *what, const NumberFormat &format, std::string_view text)
{
    if (!condition)
        fail(what, format, text);
}

const std::vector<NumberFormat> &formats()
{
    static const std::vector<NumberFormat> all{
        NumberFormat(".", ",", "-"),
        NumberFormat(",", ".", "-"),
        NumberFormat(".", "'", "-"),
        NumberFormat(",", "\xC2\xA0", "-"),     // U+00A0
        NumberFormat(",", "\xE2\x80\xAF", "-"), // U+202F
        NumberFormat(".", ",", "\xE2\x88\x92"), // U+2212
        NumberFormat(",", "", "-"),
        NumberFormat(".", ",", "-", {3, 2, 1}), // grouped 3 then 2
        NumberFormat(",", ".", "-", {3, 3, 2}), // four digits ungrouped
    };
    return all;
}

bool sameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool allDigits(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The integer part of a shown number: no leading zero except a lone 0, grouped as the format's
// grouping says (the last group primary digits, the others secondary, the first up to
// secondary) once it has at least primary + minimum digits, and ungrouped below that.
bool wellFormedInteger(std::string_view integer, const NumberFormat &format)
{
    const std::string &group = format.groupSeparator();
    if (group.empty())
        return !integer.empty() && allDigits(integer) && (integer == "0" || integer[0] != '0');
    std::vector<std::string_view> groups;
    for (std::size_t at; (at = integer.find(group)) != std::string_view::npos;) {
        groups.push_back(integer.substr(0, at));
        integer.remove_prefix(at + group.size());
    }
    groups.push_back(integer);
    const auto primary = static_cast<std::size_t>(format.grouping().primary);
    const auto secondary = static_cast<std::size_t>(format.grouping().secondary);
    const auto minimum = static_cast<std::size_t>(format.grouping().minimum);
    const std::string_view lead = groups.front();
    if (lead.empty() || !allDigits(lead))
        return false;
    if (lead[0] == '0' && (groups.size() > 1 || lead != "0"))
        return false;
    if (groups.size() == 1)
        return lead.size() < primary + minimum;
    if (lead.size() > secondary || groups.back().size() != primary || !allDigits(groups.back()))
        return false;
    for (std::size_t i = 1; i + 1 < groups.size(); ++i) {
        if (groups[i].size() != secondary || !allDigits(groups[i]))
            return false;
    }
    return true;
}

// A finite value shows as [minus] integer decimal-separator four digits.
bool wellFormedFinite(std::string_view shown, const NumberFormat &format)
{
    if (startsWith(shown, format.minusSign()))
        shown.remove_prefix(format.minusSign().size());
    const std::string &point = format.decimalSeparator();
    const std::size_t at = shown.rfind(point);
    if (at == std::string_view::npos)
        return false;
    const std::string_view fraction = shown.substr(at + point.size());
    return fraction.size() == 4 && allDigits(fraction) &&
           wellFormedInteger(shown.substr(0, at), format);
}

// format(value), checked for form, and that it parses back to what it shows.
void checkFormatted(double value, const NumberFormat &format)
{
    const std::string shown = format.format(value);
    require(!shown.empty(), "format gave an empty text", format, shown);
    const std::string &minus = format.minusSign();

    if (std::isnan(value)) {
        require(shown == "NaN", "NaN not shown as NaN", format, shown);
    } else if (std::isinf(value)) {
        require(shown == (value < 0 ? minus + "∞" : std::string("∞")), "infinity not shown as ∞",
                format, shown);
    } else {
        require(wellFormedFinite(shown, format), "malformed formatted number", format, shown);
        if (std::fabs(value) < 0.0000499)
            require(shown == "0" + format.decimalSeparator() + "0000",
                    "a value that rounds to zero does not show as an unsigned zero", format, shown);
    }

    const std::optional<double> back = format.parse(shown);
    require(back.has_value(), "a formatted text does not parse", format, shown);
    require(format.format(*back) == shown, "format(parse(format(x))) != format(x)", format, shown);
    require(sameNumber(*back, *format.parse(" " + shown + " ")),
            "surrounding blanks change the parse of a shown number", format, shown);

    if (std::isfinite(value)) {
        require(std::isfinite(*back), "a finite value shows as a non-finite text", format, shown);
        const double error = std::fabs(*back - value);
        require(error <= 0.00005 * (1 + 1e-9) + std::fabs(value) * 4 * DBL_EPSILON,
                "the shown text is not the value to four decimals", format, shown);
        if (*back != 0)
            require(startsWith(shown, minus) == (value < 0), "the shown sign differs", format,
                    shown);
    } else {
        require(sameNumber(*back, value), "a non-finite text parses to another value", format,
                shown);
    }
}

// The text with the format's separators and minus sign replaced by C's, when it is a plain
// [sign] digits [decimal digits] number; such texts must parse as C's strtod reads them.
std::optional<std::string> plainDecimal(std::string_view text, const NumberFormat &format)
{
    std::string ascii;
    if (startsWith(text, format.minusSign())) {
        ascii += '-';
        text.remove_prefix(format.minusSign().size());
    }
    const std::size_t point = text.find(format.decimalSeparator());
    const std::string_view integer = text.substr(0, point);
    if (integer.empty() || integer.size() > 60 || !allDigits(integer))
        return std::nullopt;
    ascii += integer;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + format.decimalSeparator().size());
        if (fraction.empty() || fraction.size() > 60 || !allDigits(fraction))
            return std::nullopt;
        ascii += '.';
        ascii += fraction;
    }
    return ascii;
}

void checkParsed(std::string_view text, const NumberFormat &format)
{
    const std::optional<double> value = format.parse(text);
    if (const std::optional<std::string> ascii = plainDecimal(text, format)) {
        require(value.has_value(), "a plain decimal number does not parse", format, text);
        errno = 0;
        const double expected = std::strtod(ascii->c_str(), nullptr);
        // Subnormal results are left out: they show as zero, and strtod and from_chars may
        // treat them differently.
        if (expected == 0 || std::fabs(expected) >= DBL_MIN)
            require(sameNumber(*value, expected), "a plain decimal parses to another number",
                    format, text);
    }

    if (!value)
        return;
    if (std::isnan(*value))
        require(contains(text, "NaN"), "NaN from a text without NaN", format, text);
    if (std::isinf(*value))
        require(contains(text, "∞") || text.find_first_of("0123456789") != std::string_view::npos,
                "infinity from a text with neither ∞ nor digits", format, text);
    require(sameNumber(*value, *format.parse(" " + std::string(text) + " ")),
            "surrounding blanks change the parse", format, text);
    checkFormatted(*value, format);
}

// Doubles from the bytes: their bit patterns, and integers scaled by a power of ten, which hit
// the four-decimal rounding boundaries far more often than random bit patterns do.
std::vector<double> derivedDoubles(const std::uint8_t *data, std::size_t size)
{
    // The first 64 bytes are enough: the text checks already cover long inputs, and every
    // double formatted costs all seven formats.
    std::vector<double> values;
    for (std::size_t at = 0; at + 8 <= size && at < 64; at += 8) {
        double bits;
        std::memcpy(&bits, data + at, 8);
        values.push_back(bits);
        std::int64_t whole;
        std::memcpy(&whole, data + at, 8);
        const int scale = data[at] % 10;
        values.push_back(static_cast<double>(whole >> 12) / std::pow(10.0, scale));
        values.push_back(static_cast<double>(static_cast<std::int32_t>(whole)) / 100000.0);
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::vector<double> values = derivedDoubles(data, size);
    for (const NumberFormat &format : formats()) {
        checkParsed(text, format);
        for (double value : values)
            checkFormatted(value, format);
    }
    return 0;
}
