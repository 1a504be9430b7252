#include "SitePage.h"

#include <QFile>
#include <QRegularExpression>

SitePage SitePage::load(const QString &fileName)
{
    SitePage page;
    page.m_fileName = fileName;
    QFile file(QStringLiteral(TARVELLO_SITE_DIR "/") + fileName);
    if (file.open(QIODevice::ReadOnly)) {
        page.m_exists = true;
        page.m_bytes = file.readAll();
        page.m_text = QString::fromUtf8(page.m_bytes);
    }
    return page;
}

QString SitePage::between(const QString &beginMarker, const QString &endMarker) const
{
    const qsizetype begin = m_text.indexOf(beginMarker);
    if (begin < 0)
        return {};
    const qsizetype lineEnd = m_text.indexOf(QLatin1Char('\n'), begin);
    const qsizetype end = m_text.indexOf(endMarker, begin);
    if (lineEnd < 0 || end < lineEnd)
        return {};
    return m_text.mid(lineEnd + 1, end - lineEnd - 1);
}

QString SitePage::cellText(const QString &cellHtml)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = cellHtml;
    text.replace(lineBreak, QStringLiteral(" "));
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

QList<QStringList> SitePage::rows(const QString &html)
{
    static const QRegularExpression row(QStringLiteral("<tr\\b[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption |
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cell(QStringLiteral("<t([dh])\\b[^>]*>(.*?)</t\\1>"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    QList<QStringList> result;
    for (const auto &rowMatch : row.globalMatch(html)) {
        QStringList cells;
        for (const auto &cellMatch : cell.globalMatch(rowMatch.captured(1)))
            cells << cellText(cellMatch.captured(2));
        result << cells;
    }
    return result;
}

QStringList SitePage::rowHeaders() const
{
    static const QRegularExpression header(
        QStringLiteral("<th\\b[^>]*\\bscope=\"row(?:group)?\"[^>]*>(.*?)</th>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    for (const auto &match : header.globalMatch(m_text))
        result << cellText(match.captured(1));
    return result;
}

QStringList SitePage::references() const
{
    static const QRegularExpression attribute(
        QStringLiteral("\\b(?:src|href|action|poster|srcset|data|background)\\s*=\\s*"
                       "(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cssUrl(
        QStringLiteral("url\\(\\s*(?:\"([^\"]*)\"|'([^']*)'|([^)\\s]*))\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cssImport(
        QStringLiteral("@import\\s+(?:\"([^\"]*)\"|'([^']*)')"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    for (const auto *pattern : {&attribute, &cssUrl, &cssImport}) {
        for (const auto &match : pattern->globalMatch(m_text)) {
            for (int group = 1; group <= pattern->captureCount(); ++group) {
                if (match.hasCaptured(group)) {
                    result << match.captured(group);
                    break;
                }
            }
        }
    }
    return result;
}

QString SitePage::rootInnerHtml() const
{
    static const QRegularExpression htmlStart(QStringLiteral("<html\\b[^>]*>"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = htmlStart.match(m_text);
    if (!start.hasMatch())
        return {};
    qsizetype end = m_text.lastIndexOf(QStringLiteral("</html>"), -1, Qt::CaseInsensitive);
    if (end < start.capturedEnd())
        end = m_text.size();
    QString inner = m_text.mid(start.capturedEnd(), end - start.capturedEnd());
    qsizetype firstNonBlank = 0;
    while (firstNonBlank < inner.size() && inner.at(firstNonBlank).isSpace())
        ++firstNonBlank;
    return inner.mid(firstNonBlank);
}
