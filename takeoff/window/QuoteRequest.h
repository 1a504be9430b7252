#pragma once

#include "QuoteCustomer.h"

#include <QList>

// What the quote dialog is asked with besides the quote's details: the customers to pick from,
// and whether the file the quote goes to is named after its 报价单号 (then the number must be
// able to name a file).
struct QuoteRequest
{
    QList<QuoteCustomer> customers;
    bool numberNamesFile = false;
};
