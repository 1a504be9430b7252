#include "DecimalArithmetic.h"

#include "DecimalText.h"

#include <algorithm>
#include <cstdint>

namespace tarvello {

namespace {

// A value as its significant digits and the number of them after the point.
struct Digits
{
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    int scale = 0;
};

Digits digitsOf(const DecimalText &number)
{
    Digits result;
    result.negative = number.negative;
    result.digits.reserve(number.integerDigits.size() + number.fractionDigits.size());
    result.digits.append(number.integerDigits);
    result.digits.append(number.fractionDigits);
    result.scale = number.decimals();
    const std::size_t first = result.digits.find_first_not_of('0');
    result.digits.erase(0, first == std::string::npos ? result.digits.size() : first);
    return result;
}

std::string textOf(const Digits &value)
{
    if (value.digits.empty())
        return "0";
    std::string digits = value.digits;
    int scale = value.scale;
    if (scale < 0) {
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    const auto fraction = static_cast<std::size_t>(scale);
    if (digits.size() <= fraction)
        digits.insert(0, fraction - digits.size() + 1, '0');
    std::string result = value.negative ? "-" : "";
    result.append(digits, 0, digits.size() - fraction);
    std::string_view tail(digits.data() + digits.size() - fraction, fraction);
    while (!tail.empty() && tail.back() == '0')
        tail.remove_suffix(1);
    if (!tail.empty()) {
        result += '.';
        result.append(tail);
    }
    return result;
}

// The digit at a place value 10^place of a number (place 0: units, -1: tenths).
int digitAt(const DecimalText &number, int place)
{
    if (place >= 0) {
        const auto fromRight = static_cast<std::size_t>(place);
        if (fromRight >= number.integerDigits.size())
            return 0;
        return number.integerDigits[number.integerDigits.size() - 1 - fromRight] - '0';
    }
    const auto index = static_cast<std::size_t>(-place - 1);
    return index < number.fractionDigits.size() ? number.fractionDigits[index] - '0' : 0;
}

int magnitudeCompared(const DecimalText &a, const DecimalText &b)
{
    if (a.integerDigits.size() != b.integerDigits.size())
        return a.integerDigits.size() < b.integerDigits.size() ? -1 : 1;
    const int highest = static_cast<int>(a.integerDigits.size()) - 1;
    const int lowest = -std::max(a.decimals(), b.decimals());
    for (int place = highest; place >= lowest; --place) {
        const int difference = digitAt(a, place) - digitAt(b, place);
        if (difference != 0)
            return difference < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace

std::optional<std::string> DecimalArithmetic::canonical(std::string_view text)
{
    return shifted(text, 0);
}

std::optional<std::string> DecimalArithmetic::shifted(std::string_view text, int places)
{
    const auto number = DecimalText::parse(text);
    if (!number)
        return std::nullopt;
    Digits value = digitsOf(*number);
    value.scale -= places;
    if (value.digits.empty())
        value.negative = false;
    return textOf(value);
}

std::optional<int> DecimalArithmetic::compare(std::string_view a, std::string_view b)
{
    const auto left = DecimalText::parse(a);
    const auto right = DecimalText::parse(b);
    if (!left || !right)
        return std::nullopt;
    const bool leftNegative = left->negative && !left->isZero();
    const bool rightNegative = right->negative && !right->isZero();
    if (leftNegative != rightNegative)
        return leftNegative ? -1 : 1;
    const int magnitude = magnitudeCompared(*left, *right);
    return leftNegative ? -magnitude : magnitude;
}

} // namespace tarvello
