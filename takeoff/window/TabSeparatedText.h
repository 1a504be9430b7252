#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// Rows of cells as spreadsheets put them on the clipboard: tab-separated fields, one row a line,
// a field with a tab, line break or quote in double quotes (a quote doubled). A paste drops the
// apostrophe our copies put before a text a spreadsheet would run (SpreadsheetText).
class TabSeparatedText
{
public:
    static QList<QStringList> parse(const QString &text);
    // Appends one UTF-8 field, quoted where it needs it; the caller puts the tabs and line breaks.
    static void appendField(std::string &text, std::string_view field);
};
