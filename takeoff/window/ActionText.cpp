#include "ActionText.h"

#include <QRegularExpression>

QString ActionText::withoutMnemonic(const QString &menuText)
{
    // "(&P)" or "（&P）" after a Chinese name goes whole; elsewhere only the "&" goes ("&&" is
    // a literal "&").
    const QRegularExpression bracketed(QStringLiteral("[(（]&[^&][)）]"));
    QString text = QString(menuText).remove(bracketed);
    text.remove(QStringLiteral("...")).remove(u'…');
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain.trimmed();
}
