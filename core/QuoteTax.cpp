#include "QuoteTax.h"

#include "DecimalText.h"
#include "UnitsRounding.h"

#include <array>
#include <cstdlib>
#include <string>

namespace tarvello {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// 100 % in 1/100 %: the 1 of 1 + r.
constexpr WideUnits whole = 10'000;

std::string lowerAscii(std::string_view text)
{
    std::string result(text);
    for (char &c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

} // namespace

Checked<QuoteTax::Mode> QuoteTax::parseMode(std::string_view text)
{
    struct Spelling
    {
        std::string_view text;
        Mode mode;
    };
    static constexpr std::array<Spelling, 6> spellings{{
        {"含税", Mode::Inclusive},
        {"不含税", Mode::Exclusive},
        {"不计税", Mode::None},
        {"inclusive", Mode::Inclusive},
        {"exclusive", Mode::Exclusive},
        {"none", Mode::None},
    }};
    const std::string typed = lowerAscii(trimmed(text));
    for (const Spelling &spelling : spellings) {
        if (typed == spelling.text)
            return {spelling.mode};
    }
    return Checked<Mode>::refused(PricingProblem::UnknownTaxMode);
}

Checked<std::int32_t> QuoteTax::parseRate(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    const auto number = DecimalText::parse(text);
    if (!number)
        return Checked<std::int32_t>::refused(PricingProblem::RateNotANumber);
    if ((number->negative && !number->isZero()) || number->magnitudeExceeds(100))
        return Checked<std::int32_t>::refused(PricingProblem::RateOutOfRange);
    if (number->decimals() > 2)
        return Checked<std::int32_t>::refused(PricingProblem::RateTooManyDecimals);
    // At most 100 with two decimals: scaled always fits; "-0" is 0.
    return {static_cast<std::int32_t>(std::abs(number->scaled(2).value_or(0)))};
}

Checked<QuoteTax::Figures> QuoteTax::compute(Mode mode, WideUnits total, std::int32_t rate)
{
    if (mode != Mode::None && (rate < 0 || rate > maximumRate))
        return Checked<Figures>::refused(PricingProblem::RateOutOfRange);
    Figures figures;
    switch (mode) {
    case Mode::Inclusive:
        // Σ ÷ (1 + rate/10000) = Σ × 10000 ÷ (10000 + rate).
        figures.amountExcludingTax = UnitsRounding::divideHalfUp(total * whole, whole + rate);
        figures.taxAmount = total - figures.amountExcludingTax;
        figures.amountIncludingTax = total;
        break;
    case Mode::Exclusive:
        figures.amountExcludingTax = total;
        figures.taxAmount = UnitsRounding::divideHalfUp(total * rate, whole);
        figures.amountIncludingTax = total + figures.taxAmount;
        break;
    case Mode::None:
        figures.amountExcludingTax = total;
        figures.amountIncludingTax = total;
        break;
    }
    return {figures};
}

} // namespace tarvello
