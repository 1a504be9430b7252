#include "XlsxNumbers.h"

#include "DecimalText.h"

#include <charconv>

using namespace tarvello;

namespace {

WideUnits powerOfTen(int exponent)
{
    WideUnits power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

int digitCount(WideUnits value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

double XlsxNumbers::value(WideUnits units, int decimals)
{
    // Below 2^53 units both operands are exact and the division rounds once; beyond, the exact
    // decimal text is parsed.
    constexpr WideUnits Exact = WideUnits(1) << 53;
    if (units < Exact && units > -Exact)
        return static_cast<double>(static_cast<long long>(units)) /
               static_cast<double>(static_cast<long long>(powerOfTen(decimals)));
    const std::string text = DecimalText::format(units, decimals);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::string XlsxNumbers::pattern(int decimals)
{
    std::string text = "#,##0";
    if (decimals > 0)
        text += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return text;
}

int XlsxNumbers::groupedWidth(int integerDigits, int decimals, bool negative)
{
    return (negative ? 1 : 0) + integerDigits + (integerDigits - 1) / 3 +
           (decimals > 0 ? decimals + 1 : 0);
}

int XlsxNumbers::width(WideUnits units, int decimals)
{
    const bool negative = units < 0;
    const WideUnits whole = (negative ? -units : units) / powerOfTen(decimals);
    return groupedWidth(digitCount(whole), decimals, negative);
}

bool XlsxNumbers::parseTyped(std::string_view text, Typed &typed)
{
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data(), end, typed.value, std::chars_format::fixed);
    if (error != std::errc() || stop != end)
        return false;
    const std::size_t point = text.find('.');
    const std::size_t sign = text.front() == '-' ? 1 : 0;
    typed.decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
    typed.integerDigits =
        static_cast<int>((point == std::string_view::npos ? text.size() : point) - sign);
    return true;
}
