#include "CellReference.h"

#include <limits>

bool CellReference::parse(QStringView text, CellReference &reference)
{
    constexpr qint64 Bound = std::numeric_limits<int>::max();
    qint64 column = 0;
    qint64 row = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t upper = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
        if (upper < u'A' || upper > u'Z')
            break;
        column = column * 26 + (upper - u'A' + 1);
        if (column > Bound)
            return false;
    }
    if (i < text.size() && text[i] == u'$')
        ++i;
    const qsizetype digitsStart = i;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        row = row * 10 + (c - u'0');
        if (row > Bound)
            return false;
    }
    if (column == 0 && digitsStart == text.size())
        return false;
    reference.column = static_cast<int>(column);
    reference.row = static_cast<int>(row);
    return true;
}

QString CellReference::columnName(int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}
