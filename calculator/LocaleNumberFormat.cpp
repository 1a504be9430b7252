#include "LocaleNumberFormat.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace {

// Qt has no API for group sizes: they are read off the locale's own formatting of a long number
// (1234567 shows as 1,234,567 or 12,34,567), and the minimum from the shortest number it groups
// (1234, or 12345 where four digits stay ungrouped).
std::optional<tarvello::DigitGrouping> groupingOf(const QLocale &locale)
{
    const QString separator = locale.groupSeparator();
    if (separator.isEmpty() || locale.numberOptions().testFlag(QLocale::OmitGroupSeparator))
        return std::nullopt;
    const QStringList groups = locale.toString(1234567.0, 'f', 0).split(separator);
    if (groups.size() < 2)
        return std::nullopt;
    tarvello::DigitGrouping grouping;
    grouping.primary = int(groups.last().size());
    grouping.secondary =
        groups.size() > 2 ? int(groups.at(groups.size() - 2).size()) : grouping.primary;
    for (grouping.minimum = 1; grouping.minimum < 7 - grouping.primary; ++grouping.minimum) {
        const double shortest = std::pow(10.0, grouping.primary + grouping.minimum - 1);
        if (locale.toString(shortest, 'f', 0).contains(separator))
            break;
    }
    return grouping;
}

} // namespace

tarvello::NumberFormat LocaleNumberFormat::fromLocale(const QLocale &locale)
{
    // A locale that omits grouping (QLocale::c()) formats without a group separator.
    const std::optional<tarvello::DigitGrouping> grouping = groupingOf(locale);
    return tarvello::NumberFormat(locale.decimalPoint().toStdString(),
                                  grouping ? locale.groupSeparator().toStdString() : std::string(),
                                  locale.negativeSign().toStdString(),
                                  grouping.value_or(tarvello::DigitGrouping{}));
}
