#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Rows of cells as spreadsheets put them on the clipboard: tab-separated fields, one row a line,
// a field with a tab, line break or quote in double quotes (a quote doubled).
class TabSeparatedText
{
public:
    static QList<QStringList> parse(const QString &text);
    static QString join(const QList<QStringList> &rows);
};
