#pragma once

#include <QLocale>
#include <QString>

#include <string>
#include <string_view>

// Converts numbers between the user's regional notation (what is typed and shown) and the
// list's canonical text ("." decimals, no grouping), digit for digit, so 6,50 stays 6.50 and
// back: nothing is rounded or reformatted on the way.
class RegionalNumbers
{
public:
    explicit RegionalNumbers(const QLocale &locale);

    // Typed or pasted text that is a number in the regional format (grouping accepted) as
    // canonical text; any other text unchanged, so it is kept exactly as typed.
    QString toCanonical(const QString &typed) const;

    // Canonical text in the regional notation without grouping (as typed, copied); text that is
    // not a canonical number unchanged.
    QString toRegional(std::string_view canonical) const;
    // The same in UTF-8, appended.
    void appendRegional(std::string &out, std::string_view canonical) const;

    // Canonical text in the regional notation with the region's digit grouping (figures).
    QString toRegionalGrouped(std::string_view canonical) const;
    // The same in UTF-8, appended: no QString on the way (the find bar reads every figure).
    void appendRegionalGrouped(std::string &out, std::string_view canonical) const;

    const QLocale &locale() const { return m_locale; }

private:
    bool isGroupCharacter(QChar c) const;
    void measureGrouping();
    // Whether a group separator follows a whole number's digit that has digitsAfter digits
    // after it.
    bool separatorAfter(std::size_t digitsAfter) const;

    QLocale m_locale;
    QString m_decimalPoint;
    QString m_groupSeparator;
    QString m_negativeSign;
    std::string m_decimalPointUtf8;
    std::string m_negativeSignUtf8;
    std::string m_groupSeparatorUtf8;
    // The region's grouping: the last group's size (0: no grouping), the size of those before
    // it (2 in India), and the fewest whole digits that are grouped (5 in Spain).
    std::size_t m_lastGroup = 0;
    std::size_t m_otherGroups = 0;
    std::size_t m_groupedFrom = 0;
};
