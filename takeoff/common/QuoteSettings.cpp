#include "QuoteSettings.h"

#include "QuoteNumber.h"

#include <QDate>
#include <QSettings>

using namespace tarvello;

namespace {

const QString TaxModeKey = QStringLiteral("quote/taxMode");
const QString TaxRateKey = QStringLiteral("quote/taxRate");
const QString SubtotalsKey = QStringLiteral("quote/subtotals");
const QString CustomersKey = QStringLiteral("quote/customers");
const QString CountedDayKey = QStringLiteral("quote/countedDay");
const QString CountKey = QStringLiteral("quote/countThatDay");

// The quotes already made on date.
int quotesOn(const QSettings &settings, const QDate &date)
{
    if (settings.value(CountedDayKey).toString() != date.toString(Qt::ISODate))
        return 0;
    return settings.value(CountKey).toInt();
}

} // namespace

void QuoteSettings::loadChoices(const QSettings &settings, QuoteDetails &details)
{
    const int mode = settings.value(TaxModeKey, static_cast<int>(QuoteTax::Mode::None)).toInt();
    details.taxMode = mode >= 0 && mode <= static_cast<int>(QuoteTax::Mode::None)
                          ? static_cast<QuoteTax::Mode>(mode)
                          : QuoteTax::Mode::None;
    const int rate = settings.value(TaxRateKey, QuoteTax::defaultRate).toInt();
    details.taxRate = rate >= 0 && rate <= QuoteTax::maximumRate ? rate : QuoteTax::defaultRate;
    const int key =
        settings.value(SubtotalsKey, static_cast<int>(SubtotalGroups::Key::None)).toInt();
    details.subtotals = key >= 0 && key <= static_cast<int>(SubtotalGroups::Key::GradeAndShape)
                            ? static_cast<SubtotalGroups::Key>(key)
                            : SubtotalGroups::Key::None;
}

void QuoteSettings::saveChoices(QSettings &settings, const QuoteDetails &details)
{
    settings.setValue(TaxModeKey, static_cast<int>(details.taxMode));
    settings.setValue(TaxRateKey, details.taxRate);
    settings.setValue(SubtotalsKey, static_cast<int>(details.subtotals));
}

QList<QuoteCustomer> QuoteSettings::customers(const QSettings &settings)
{
    QList<QuoteCustomer> list;
    // Each customer as three texts in a row: name, contact, phone.
    const QStringList texts = settings.value(CustomersKey).toStringList();
    for (qsizetype i = 0; i + 2 < texts.size() && list.size() < RememberedCustomers; i += 3)
        list.append({texts[i], texts[i + 1], texts[i + 2]});
    return list;
}

void QuoteSettings::rememberCustomer(QSettings &settings, const QuoteCustomer &customer)
{
    if (customer.name.trimmed().isEmpty())
        return;
    QList<QuoteCustomer> list = customers(settings);
    list.removeIf([&customer](const QuoteCustomer &other) { return other.name == customer.name; });
    list.prepend(customer);
    QStringList texts;
    for (qsizetype i = 0; i < list.size() && i < RememberedCustomers; ++i)
        texts << list[i].name << list[i].contact << list[i].phone;
    settings.setValue(CustomersKey, texts);
}

QString QuoteSettings::nextNumber(const QSettings &settings, const QDate &date)
{
    return QString::fromStdString(QuoteNumber::defaultNumber(date.year(), date.month(), date.day(),
                                                             quotesOn(settings, date) + 1));
}

void QuoteSettings::countQuote(QSettings &settings, const QDate &date)
{
    const int made = quotesOn(settings, date) + 1;
    settings.setValue(CountedDayKey, date.toString(Qt::ISODate));
    settings.setValue(CountKey, made);
}
