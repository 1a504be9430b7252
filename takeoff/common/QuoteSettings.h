#pragma once

#include "QuoteCustomer.h"
#include "QuoteDetails.h"

#include <QList>

class QDate;
class QSettings;

// What the quote dialog remembers between quotes in the program's settings: the tax mode, rate
// and subtotals last chosen, the last customers, and how many quotes each day has had (for the
// default 报价单号). The seller's block is SellerSettings'.
class QuoteSettings
{
public:
    static constexpr int RememberedCustomers = 10;

    // Tax mode, rate and subtotals into details (不计税, 13 %, none where nothing was saved).
    static void loadChoices(const QSettings &settings, QuoteDetails &details);
    static void saveChoices(QSettings &settings, const QuoteDetails &details);

    // The last customers, most recent first.
    static QList<QuoteCustomer> customers(const QSettings &settings);
    // First among the customers (one of the same name moves up, taking the new contact and
    // phone); the oldest beyond RememberedCustomers go. A customer without a name is not kept.
    static void rememberCustomer(QSettings &settings, const QuoteCustomer &customer);

    // The default number of the day's next quote: "BJ20260105003" after two that day.
    static QString nextNumber(const QSettings &settings, const QDate &date);
    // One more quote made that day.
    static void countQuote(QSettings &settings, const QDate &date);
};
