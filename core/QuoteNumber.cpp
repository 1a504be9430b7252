#include "QuoteNumber.h"

namespace tarvello {

namespace {

void appendPadded(std::string &text, int value, int width)
{
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        text.append(static_cast<std::size_t>(width) - digits.size(), '0');
    text += digits;
}

} // namespace

std::string QuoteNumber::defaultNumber(int year, int month, int day, int sequence)
{
    std::string text = "BJ";
    appendPadded(text, year, 4);
    appendPadded(text, month, 2);
    appendPadded(text, day, 2);
    appendPadded(text, sequence, 3);
    return text;
}

PricingProblem QuoteNumber::checkFileName(std::string_view number)
{
    constexpr std::string_view forbidden = "/\\:*?\"<>|";
    for (std::size_t at = 0; at < number.size(); ++at) {
        const auto byte = static_cast<unsigned char>(number[at]);
        // U+0080–U+009F are C2 80 – C2 9F in UTF-8.
        const bool latinControl = byte == 0xC2 && at + 1 < number.size() &&
                                  static_cast<unsigned char>(number[at + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || latinControl ||
            forbidden.find(number[at]) != std::string_view::npos)
            return PricingProblem::QuoteNumberNotAFileName;
    }
    return PricingProblem::None;
}

} // namespace tarvello
