#include "TabSeparatedText.h"

#include "SpreadsheetText.h"

namespace {

// Our own copies guard texts a spreadsheet would run; a paste takes them back as they were.
QString unguarded(const QString &field)
{
    const QByteArray start = field.left(2).toUtf8();
    const std::string_view text(start.data(), static_cast<std::size_t>(start.size()));
    return tarvello::SpreadsheetText::unguarded(text).size() < text.size() ? field.mid(1) : field;
}

} // namespace

QList<QStringList> TabSeparatedText::parse(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < size && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u'\t') {
            row << unguarded(field);
            field.clear();
            fieldStarted = false;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            row << unguarded(field);
            rows << row;
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // The last row needs no line break after it.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty()) {
        row << unguarded(field);
        rows << row;
    }
    return rows;
}

void TabSeparatedText::appendField(std::string &text, std::string_view field)
{
    if (field.find_first_of("\t\n\r") == std::string_view::npos &&
        (field.empty() || field.front() != '"')) {
        text += field;
        return;
    }
    text += '"';
    for (const char c : field) {
        if (c == '"')
            text += '"';
        text += c;
    }
    text += '"';
}
