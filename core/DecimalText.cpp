#include "DecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace tarvello {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t digitsAt(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

// Digits of at most 19 places fit unsigned 64 bits.
std::uint64_t valueOf(std::string_view digits)
{
    std::uint64_t value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

} // namespace

std::optional<DecimalText> DecimalText::parse(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);

    DecimalText result;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        result.negative = text[at] == '-';
        ++at;
    }
    const std::size_t integerCount = digitsAt(text, at);
    std::string_view integer = text.substr(at, integerCount);
    at += integerCount;
    std::string_view fraction;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t fractionCount = digitsAt(text, at);
        fraction = text.substr(at, fractionCount);
        at += fractionCount;
    }
    if (at != text.size() || (integer.empty() && fraction.empty()))
        return std::nullopt;

    while (!integer.empty() && integer.front() == '0')
        integer.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    result.integerDigits = integer;
    result.fractionDigits = fraction;
    return result;
}

bool DecimalText::magnitudeExceeds(std::int64_t bound) const
{
    if (integerDigits.size() > 19)
        return true;
    const std::uint64_t integer = valueOf(integerDigits);
    const auto limit = static_cast<std::uint64_t>(bound);
    return integer > limit || (integer == limit && !fractionDigits.empty());
}

std::optional<std::int64_t> DecimalText::scaled(int decimals) const
{
    if (this->decimals() > decimals ||
        integerDigits.size() + static_cast<std::size_t>(decimals) > 18)
        return std::nullopt;
    std::int64_t value = static_cast<std::int64_t>(valueOf(integerDigits));
    for (int i = 0; i < decimals; ++i) {
        const std::size_t place = static_cast<std::size_t>(i);
        value = value * 10 + (place < fractionDigits.size() ? fractionDigits[place] - '0' : 0);
    }
    return negative ? -value : value;
}

double DecimalText::toDouble() const
{
    if (isZero())
        return 0.0;
    // Typed numbers are short: a buffer on the stack spares an allocation per number.
    std::array<char, 64> small;
    std::string large;
    const std::size_t size = integerDigits.size() + fractionDigits.size() + 3;
    char *digits = small.data();
    if (size > small.size()) {
        large.resize(size);
        digits = large.data();
    }
    char *end = digits;
    if (negative)
        *end++ = '-';
    *end++ = '0';
    end = std::copy(integerDigits.begin(), integerDigits.end(), end);
    *end++ = '.';
    end = std::copy(fractionDigits.begin(), fractionDigits.end(), end);
    double value = 0;
    std::from_chars(digits, end, value);
    return value;
}

void DecimalText::appendShifted(std::string &out, int places) const
{
    if (isZero()) {
        out += '0';
        return;
    }
    // The digits stay; the point moves. Zeros fill in where it moves beyond them.
    const std::string digits = std::string(integerDigits) + std::string(fractionDigits);
    const long point = static_cast<long>(integerDigits.size()) + places;
    const long size = static_cast<long>(digits.size());
    std::string integer = point <= 0
                              ? std::string()
                              : digits.substr(0, static_cast<std::size_t>(std::min(point, size)));
    if (point > size)
        integer.append(static_cast<std::size_t>(point - size), '0');
    std::string fraction = point >= size
                               ? std::string()
                               : digits.substr(static_cast<std::size_t>(std::max(point, 0L)));
    if (point < 0)
        fraction.insert(0, static_cast<std::size_t>(-point), '0');
    const std::size_t nonZero = integer.find_first_not_of('0');
    integer.erase(0, nonZero == std::string::npos ? integer.size() : nonZero);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (negative)
        out += '-';
    out += integer.empty() ? std::string("0") : integer;
    if (!fraction.empty())
        out += "." + fraction;
}

void DecimalText::append(std::string &out, WideUnits units, int decimals)
{
    const bool negative = units < 0;
    unsigned __int128 magnitude =
        negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    // Written right to left into a buffer, then appended at once; 64-bit division while the
    // value fits, as it nearly always does.
    std::array<char, 48> text;
    char *const end = text.data() + text.size();
    char *at = end;
    auto put = [&at](unsigned digit) {
        *--at = static_cast<char>('0' + digit);
    };
    int written = 0;
    while (magnitude > UINT64_MAX) {
        put(static_cast<unsigned>(magnitude % 10));
        magnitude /= 10;
        if (++written == decimals)
            *--at = '.';
    }
    auto small = static_cast<std::uint64_t>(magnitude);
    while (small != 0 || written <= decimals) {
        put(static_cast<unsigned>(small % 10));
        small /= 10;
        if (++written == decimals)
            *--at = '.';
    }
    if (negative)
        *--at = '-';
    out.append(at, static_cast<std::size_t>(end - at));
}

std::string DecimalText::format(WideUnits units, int decimals)
{
    std::string text;
    append(text, units, decimals);
    return text;
}

} // namespace tarvello
