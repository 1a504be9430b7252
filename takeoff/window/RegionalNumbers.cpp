#include "RegionalNumbers.h"

namespace {

// "-12", "6.50", "0.5": what the list stores for a number. Exponents are never written.
bool isCanonicalNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

} // namespace

RegionalNumbers::RegionalNumbers(const QLocale &locale)
    : m_locale(locale)
    , m_decimalPoint(locale.decimalPoint())
    , m_groupSeparator(locale.groupSeparator())
    , m_negativeSign(locale.negativeSign())
    , m_decimalPointUtf8(m_decimalPoint.toStdString())
    , m_negativeSignUtf8(m_negativeSign.toStdString())
{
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
    if (!isCanonicalNumber(canonical))
        return QString::fromUtf8(canonical);
    std::string text;
    appendRegional(text, canonical);
    return QString::fromStdString(text);
}

void RegionalNumbers::appendRegional(std::string &out, std::string_view canonical) const
{
    if (!isCanonicalNumber(canonical)) {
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
    if (!isCanonicalNumber(canonical))
        return QString::fromUtf8(canonical);
    const std::size_t point = canonical.find('.');
    const std::string_view whole = canonical.substr(0, point);
    // Qt knows each region's group sizes (3 then 2 in India, none below five digits in Spain)
    // only through its own formatting of a whole number.
    bool fits = false;
    const qlonglong wholeValue = QString::fromUtf8(whole).toLongLong(&fits);
    if (!fits || whole == "-0")
        return toRegional(canonical);
    QString text = m_locale.toString(wholeValue);
    if (point != std::string_view::npos)
        text += m_decimalPoint + QString::fromUtf8(canonical.substr(point + 1));
    return text;
}
