#pragma once

#include "PricingProblem.h"

#include <string>
#include <string_view>

namespace tarvello {

// 报价单号: the default number of a day's quote, and whether a number can name a file.
class QuoteNumber
{
public:
    // "BJ" + yyyymmdd + the quote's number that day in three digits: (2025, 3, 14, 7) →
    // "BJ20250314007". sequence counts from 1; past 999 it takes the digits it needs.
    static std::string defaultNumber(int year, int month, int day, int sequence);

    // QuoteNumberNotAFileName where the number holds / \ : * ? " < > | or a control character
    // (U+0000–U+001F, U+007F, U+0080–U+009F); None otherwise (also for an empty number).
    static PricingProblem checkFileName(std::string_view number);
};

} // namespace tarvello
