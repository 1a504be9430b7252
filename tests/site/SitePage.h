#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One page of the maker's site as read from disk, with the few structural queries the site tests
// need. The pages are hand-written static HTML, so plain pattern matching reads them reliably.
class SitePage
{
public:
    // The file under the site's qzr/ folder; a missing file gives an empty page.
    static SitePage load(const QString &fileName);

    bool exists() const { return m_exists; }
    const QString &fileName() const { return m_fileName; }
    const QByteArray &bytes() const { return m_bytes; }
    const QString &text() const { return m_text; }

    // The markup strictly between the line holding beginMarker and endMarker; empty if absent.
    QString between(const QString &beginMarker, const QString &endMarker) const;

    // The cell texts of every table row in html: tags dropped, entities decoded, blanks folded.
    static QList<QStringList> rows(const QString &html);

    // The texts of the row-header cells (scope "row" or "rowgroup") of the whole page.
    QStringList rowHeaders() const;

    // Every address the page refers to: src/href values, CSS url() and @import targets.
    QStringList references() const;

    // What a browser gives as its root element's inner markup, as far as static markup tells:
    // from just after the <html> start tag, leading blanks dropped, to before </html>.
    QString rootInnerHtml() const;

    static QString cellText(const QString &cellHtml);

private:
    QString m_fileName;
    bool m_exists = false;
    QByteArray m_bytes;
    QString m_text;
};
