#include "NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace tarvello {

namespace {

constexpr std::string_view InfinityText = "∞";
constexpr std::string_view NotANumberText = "NaN";
constexpr std::string_view NoBreakSpace = "\xC2\xA0";           // U+00A0
constexpr std::string_view NarrowNoBreakSpace = "\xE2\x80\xAF"; // U+202F
constexpr std::string_view MathematicalMinus = "\xE2\x88\x92";  // U+2212
constexpr std::array<std::string_view, 3> SpaceLike{" ", NoBreakSpace, NarrowNoBreakSpace};
constexpr std::array<std::string_view, 4> Blanks{" ", "\t", NoBreakSpace, NarrowNoBreakSpace};

bool startsWith(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return !suffix.empty() && text.size() >= suffix.size() &&
           text.substr(text.size() - suffix.size()) == suffix;
}

bool take(std::string_view &text, std::string_view prefix)
{
    if (!startsWith(text, prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    for (bool again = true; again;) {
        again = false;
        for (std::string_view blank : Blanks) {
            if (take(text, blank))
                again = true;
            if (endsWith(text, blank)) {
                text.remove_suffix(blank.size());
                again = true;
            }
        }
    }
    return text;
}

bool isSpaceLike(std::string_view separator)
{
    for (std::string_view space : SpaceLike) {
        if (separator == space)
            return true;
    }
    return false;
}

// Appends the digits at the front of text to ascii; returns how many there were.
std::size_t takeDigits(std::string_view &text, std::string &ascii)
{
    std::size_t count = 0;
    while (count < text.size() && isDigit(text[count]))
        ++count;
    ascii.append(text.data(), count);
    text.remove_prefix(count);
    return count;
}

// Decimal exponent of the leading significant digit of an ASCII number that from_chars found
// out of range: positive means it overflowed, negative that it underflowed.
long magnitudeOf(std::string_view ascii)
{
    const std::size_t e = ascii.find('e');
    const std::string_view mantissa = ascii.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = ascii.substr(e + 1);
        const bool negative = take(digits, "-");
        for (char c : digits) {
            if (exponent < 1'000'000)
                exponent = exponent * 10 + (c - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t lead = mantissa.find_first_not_of("0.");
    if (lead == std::string_view::npos)
        return 0;
    const long position =
        lead < point ? static_cast<long>(point - lead - 1) : -static_cast<long>(lead - point);
    return position + exponent;
}

// An ASCII number (digits, a point, an exponent) as a double. Beyond the range of a
// double: a text too large becomes infinite, as the engine's own results do (and "∞" is what
// format() then shows); a text too small becomes zero.
std::optional<double> asciiValue(const std::string &ascii)
{
    double value = 0;
    const char *end = ascii.data() + ascii.size();
    const auto result = std::from_chars(ascii.data(), end, value, std::chars_format::general);
    if (result.ptr != end)
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range)
        return magnitudeOf(ascii) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

NumberFormat::NumberFormat()
    : NumberFormat(".", ",", "-")
{
}

NumberFormat::NumberFormat(std::string decimalSeparator, std::string groupSeparator,
                           std::string minusSign, DigitGrouping grouping)
    : m_decimalSeparator(std::move(decimalSeparator))
    , m_groupSeparator(std::move(groupSeparator))
    , m_minusSign(std::move(minusSign))
    , m_grouping{std::max(grouping.primary, 1), std::max(grouping.secondary, 1),
                 std::max(grouping.minimum, 1)}
{
}

std::string NumberFormat::format(double value) const
{
    if (std::isnan(value))
        return std::string(NotANumberText);
    if (std::isinf(value))
        return value < 0 ? m_minusSign + std::string(InfinityText) : std::string(InfinityText);

    // Wide enough for the largest double written out in full with four decimals.
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 4);
    std::string_view digits(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));

    bool negative = take(digits, "-");
    if (digits.find_first_not_of("0.") == std::string_view::npos)
        negative = false; // -0.00001 shows as 0.0000, not -0.0000

    const std::size_t point = digits.find('.');
    const std::string_view integer = digits.substr(0, point);
    const std::string_view fraction = digits.substr(point + 1);

    std::string text;
    text.reserve(digits.size() + m_minusSign.size() + m_decimalSeparator.size() +
                 integer.size() * m_groupSeparator.size());
    if (negative)
        text += m_minusSign;
    const auto primary = static_cast<std::size_t>(m_grouping.primary);
    const auto secondary = static_cast<std::size_t>(m_grouping.secondary);
    const bool grouped = !m_groupSeparator.empty() &&
                         integer.size() >= primary + static_cast<std::size_t>(m_grouping.minimum);
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // Digits still to come after this one decide whether a separator goes before it.
        const std::size_t following = integer.size() - i;
        if (grouped && i > 0 && following >= primary && (following - primary) % secondary == 0)
            text += m_groupSeparator;
        text += integer[i];
    }
    text += m_decimalSeparator;
    text += fraction;
    return text;
}

bool NumberFormat::takeMinus(std::string_view &rest) const
{
    if (take(rest, m_minusSign) || take(rest, "-") || take(rest, MathematicalMinus))
        return true;
    take(rest, "+");
    return false;
}

// Once a group separator appears, the last group has the primary size, the ones before it the
// secondary size, and the first one to secondary digits. Users type a plain space where the
// settings ask for a no-break space, so the space-like separators stand in for each other.
bool NumberFormat::takeGroupedDigits(std::string_view &rest, std::string &ascii,
                                     std::size_t &digitCount) const
{
    const bool spaceGrouping = isSpaceLike(m_groupSeparator);
    const auto primary = static_cast<std::size_t>(m_grouping.primary);
    const auto secondary = static_cast<std::size_t>(m_grouping.secondary);
    std::size_t groupCount = 0;
    for (;;) {
        const std::size_t length = takeDigits(rest, ascii);
        digitCount += length;
        ++groupCount;
        bool separator = take(rest, m_groupSeparator);
        if (!separator && spaceGrouping) {
            for (std::string_view space : SpaceLike)
                separator = separator || take(rest, space);
        }
        if (!separator)
            return groupCount == 1 || length == primary;
        // A group followed by a separator is the first (one to secondary digits) or one in
        // the middle (secondary digits).
        if (length == 0 || length > secondary || (groupCount > 1 && length != secondary))
            return false;
    }
}

bool NumberFormat::takeExponent(std::string_view &rest, std::string &ascii) const
{
    if (!take(rest, "e") && !take(rest, "E"))
        return true;
    ascii += 'e';
    if (takeMinus(rest))
        ascii += '-';
    return takeDigits(rest, ascii) > 0;
}

std::optional<double> NumberFormat::parse(std::string_view text) const
{
    std::string_view rest = trimmed(text);
    if (rest == NotANumberText)
        return std::numeric_limits<double>::quiet_NaN();

    const bool negative = takeMinus(rest);
    if (rest == InfinityText)
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();

    std::string ascii;
    ascii.reserve(rest.size() + 1);
    std::size_t digitCount = 0;
    if (!takeGroupedDigits(rest, ascii, digitCount))
        return std::nullopt;
    if (take(rest, m_decimalSeparator)) {
        ascii += '.';
        digitCount += takeDigits(rest, ascii);
    }
    if (digitCount == 0 || !takeExponent(rest, ascii) || !rest.empty())
        return std::nullopt;

    const std::optional<double> value = asciiValue(ascii);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

bool operator==(const NumberFormat &a, const NumberFormat &b)
{
    return a.m_decimalSeparator == b.m_decimalSeparator &&
           a.m_groupSeparator == b.m_groupSeparator && a.m_minusSign == b.m_minusSign &&
           a.m_grouping == b.m_grouping;
}

} // namespace tarvello
