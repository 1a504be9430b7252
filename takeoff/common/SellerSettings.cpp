#include "SellerSettings.h"

#include "ProgramTexts.h"

#include <QSettings>

namespace {

const QString CompanyKey = QStringLiteral("quote/sellerCompany");
const QString ContactKey = QStringLiteral("quote/sellerContact");
const QString ValidityKey = QStringLiteral("quote/validity");
const QString BankKey = QStringLiteral("quote/sellerBank");
const QString AccountKey = QStringLiteral("quote/sellerAccount");
const QString TaxNumberKey = QStringLiteral("quote/sellerTaxNumber");

} // namespace

SellerBlock SellerSettings::load(const QSettings &settings)
{
    return {settings.value(CompanyKey).toString(),  settings.value(ContactKey).toString(),
            settings.value(ValidityKey).toString(), settings.value(BankKey).toString(),
            settings.value(AccountKey).toString(),  settings.value(TaxNumberKey).toString()};
}

void SellerSettings::save(QSettings &settings, const SellerBlock &seller)
{
    settings.setValue(CompanyKey, seller.company);
    settings.setValue(ContactKey, seller.contact);
    settings.setValue(ValidityKey, seller.validity);
    settings.setValue(BankKey, seller.bank);
    settings.setValue(AccountKey, seller.account);
    settings.setValue(TaxNumberKey, seller.taxNumber);
}

SellerBlock SellerSettings::loadSaved()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QString::fromLatin1(ProgramTexts::Organization),
                             QString::fromLatin1(ProgramTexts::Application));
    return load(settings);
}
