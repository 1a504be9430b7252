#include "LocaleNumberFormat.h"

tarvello::NumberFormat LocaleNumberFormat::fromLocale(const QLocale &locale)
{
    // A locale that omits grouping (QLocale::c()) formats without a group separator.
    const bool grouping = !(locale.numberOptions() & QLocale::OmitGroupSeparator);
    return tarvello::NumberFormat(locale.decimalPoint().toStdString(),
                                  grouping ? locale.groupSeparator().toStdString() : std::string(),
                                  locale.negativeSign().toStdString());
}
