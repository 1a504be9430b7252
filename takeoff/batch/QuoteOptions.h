#pragma once

#include "QuoteTax.h"
#include "SubtotalGroups.h"

#include <cstdint>
#include <string>

// What the batch command's options say about the quote (.xlsx and .pdf): its head, tax and
// subtotals, as given (UTF-8). The seller's block is not among them: it comes from the settings.
struct QuoteOptions
{
    std::string number;   // --quote-no
    std::string customer; // --customer
    std::string contact;  // --contact
    std::string phone;    // --phone
    std::string date;     // --date
    std::string validity; // --validity (the seller block's when not given)
    std::string delivery; // --delivery
    std::string payment;  // --payment
    std::string note;     // --note

    tarvello::QuoteTax::Mode taxMode = tarvello::QuoteTax::Mode::None;
    std::int32_t taxRate = tarvello::QuoteTax::defaultRate; // 1/100 %
    tarvello::SubtotalGroups::Key subtotals = tarvello::SubtotalGroups::Key::None;
};
