#include "SpreadsheetNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int SignificantDigits = 15;

// d.dddde±x → plain decimal, without trailing zeros.
QString plainDecimal(bool negative, std::string digits, int exponent)
{
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return QStringLiteral("0");
    std::string out = negative ? "-" : "";
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-integerDigits), '0');
        out += digits;
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(integerDigits));
        out += '.';
        out.append(digits, static_cast<std::size_t>(integerDigits), std::string::npos);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace

std::optional<QString> SpreadsheetNumber::text(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, SignificantDigits - 1);
    // "d.dddddddddddddde±xx"
    const char *end = result.ptr;
    const char *e = buffer;
    while (e < end && *e != 'e')
        ++e;
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, static_cast<std::size_t>(e - (buffer + 2)));
    // The buffer holds no terminating zero: the exponent is read up to the end to_chars gave.
    const char *exponentStart = e + 1 < end && e[1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(exponentStart, end, exponent);
    return plainDecimal(std::signbit(value) && value != 0, digits, exponent);
}

std::optional<QString> SpreadsheetNumber::fromStored(QStringView stored)
{
    stored = stored.trimmed();
    char buffer[64];
    if (stored.isEmpty() || stored.size() >= qsizetype(sizeof buffer))
        return std::nullopt;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t c = stored[i].unicode();
        if (c > 0x7f)
            return std::nullopt;
        buffer[i] = static_cast<char>(c);
    }
    const char *begin = buffer[0] == '+' ? buffer + 1 : buffer;
    const char *end = buffer + stored.size();
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return text(value);
}
