#include "RegionalNumbers.h"

#include "SpreadsheetText.h"

#include <QStringList>

#include <algorithm>

RegionalNumbers::RegionalNumbers(const QLocale &locale)
    : m_locale(locale)
    , m_decimalPoint(locale.decimalPoint())
    , m_groupSeparator(locale.groupSeparator())
    , m_negativeSign(locale.negativeSign())
    , m_decimalPointUtf8(m_decimalPoint.toStdString())
    , m_negativeSignUtf8(m_negativeSign.toStdString())
    , m_groupSeparatorUtf8(m_groupSeparator.toStdString())
{
    measureGrouping();
}

// Qt knows each region's group sizes (3 then 2 in India, none below five digits in Spain)
// only through its own formatting of whole numbers.
void RegionalNumbers::measureGrouping()
{
    if (m_groupSeparator.isEmpty())
        return;
    const QStringList groups =
        m_locale.toString(Q_INT64_C(1234567890123456789)).split(m_groupSeparator);
    if (groups.size() < 3)
        return;
    m_lastGroup = static_cast<std::size_t>(groups.at(groups.size() - 1).size());
    m_otherGroups = static_cast<std::size_t>(groups.at(groups.size() - 2).size());
    qint64 number = 1;
    for (std::size_t digits = 1; digits <= 18; ++digits, number *= 10) {
        if (m_locale.toString(number).contains(m_groupSeparator)) {
            m_groupedFrom = digits;
            return;
        }
    }
    m_lastGroup = 0;
}

bool RegionalNumbers::separatorAfter(std::size_t digitsAfter) const
{
    if (digitsAfter < m_lastGroup)
        return false;
    return digitsAfter == m_lastGroup ||
           (m_otherGroups > 0 && (digitsAfter - m_lastGroup) % m_otherGroups == 0);
}

bool RegionalNumbers::isGroupCharacter(QChar c) const
{
    if (m_groupSeparator.size() == 1 && c == m_groupSeparator.at(0))
        return true;
    // Regions that group with a (narrow) no-break space also take a plain one.
    const bool spaceGrouping = m_groupSeparator.size() == 1 && m_groupSeparator.at(0).isSpace();
    return spaceGrouping && c.isSpace();
}

QString RegionalNumbers::toCanonical(const QString &typed) const
{
    const QString text = typed.trimmed();
    bool ok = false;
    m_locale.toDouble(text, &ok);
    if (!ok)
        return typed;

    QString canonical;
    canonical.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            canonical.append(QChar(u'0' + c.digitValue()));
        } else if (text.mid(i, m_decimalPoint.size()) == m_decimalPoint) {
            canonical.append(u'.');
            i += m_decimalPoint.size() - 1;
        } else if (c == u'-' || c == QChar(0x2212)) {
            canonical.append(u'-');
        } else if (text.mid(i, m_negativeSign.size()) == m_negativeSign) {
            canonical.append(u'-');
            i += m_negativeSign.size() - 1;
        } else if (c == u'+' || isGroupCharacter(c)) {
            continue;
        } else {
            // An exponent or another notation the list does not store: keep it as typed, and
            // the line says what is wrong with it.
            return typed;
        }
    }
    return canonical;
}

QString RegionalNumbers::toRegional(std::string_view canonical) const
{
    if (!tarvello::SpreadsheetText::isCanonicalNumber(canonical))
        return QString::fromUtf8(canonical);
    std::string text;
    appendRegional(text, canonical);
    return QString::fromStdString(text);
}

void RegionalNumbers::appendRegional(std::string &out, std::string_view canonical) const
{
    if (!tarvello::SpreadsheetText::isCanonicalNumber(canonical)) {
        out += canonical;
        return;
    }
    for (const char c : canonical) {
        if (c == '.')
            out += m_decimalPointUtf8;
        else if (c == '-')
            out += m_negativeSignUtf8;
        else
            out += c;
    }
}

QString RegionalNumbers::toRegionalGrouped(std::string_view canonical) const
{
    std::string text;
    appendRegionalGrouped(text, canonical);
    return QString::fromStdString(text);
}

void RegionalNumbers::appendRegionalGrouped(std::string &out, std::string_view canonical) const
{
    const bool negative = !canonical.empty() && canonical.front() == '-';
    const std::size_t begin = negative ? 1 : 0;
    const std::size_t point = std::min(canonical.find('.'), canonical.size());
    const std::size_t digits = point - begin;
    // Whole numbers beyond 64 bits stay ungrouped, as Qt's own formatting cannot take them.
    const std::string_view largest = negative ? "9223372036854775808" : "9223372036854775807";
    const bool fits = digits < largest.size() ||
                      (digits == largest.size() && canonical.substr(begin, digits) <= largest);
    if (!tarvello::SpreadsheetText::isCanonicalNumber(canonical) || m_lastGroup == 0 || !fits) {
        appendRegional(out, canonical);
        return;
    }
    if (negative)
        out += m_negativeSignUtf8;
    for (std::size_t i = begin; i < point; ++i) {
        out += canonical[i];
        const std::size_t after = point - i - 1;
        if (after > 0 && digits >= m_groupedFrom && separatorAfter(after))
            out += m_groupSeparatorUtf8;
    }
    if (point < canonical.size()) {
        out += m_decimalPointUtf8;
        out += canonical.substr(point + 1);
    }
}
