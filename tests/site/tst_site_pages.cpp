// Static rules every page of the maker's site keeps: UTF-8 declared early, no script, nothing
// loaded from other hosts, local links that resolve, and reference tables that cover every grade
// of the calculator's grade list.
#include "SitePage.h"

#include "GradeList.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

namespace {

const QStringList &pageNames()
{
    static const QStringList names{QStringLiteral("index.htm"), QStringLiteral("CFDZ.htm"),
                                   QStringLiteral("ZWDZ.htm")};
    return names;
}

QStringList gradeTexts()
{
    QStringList texts;
    for (std::string_view text : tarvello::GradeList::texts())
        texts << QString::fromUtf8(text.data(), qsizetype(text.size()));
    return texts;
}

void addPageRows(const QStringList &names)
{
    QTest::addColumn<QString>("fileName");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace

class TestSitePages : public QObject
{
    Q_OBJECT

private slots:
    void isValidUtf8_data() { addPageRows(pageNames() + QStringList{QStringLiteral("site.css")}); }
    void isValidUtf8();
    void declaresUtf8Early_data() { addPageRows(pageNames()); }
    void declaresUtf8Early();
    void hasNoScript_data() { addPageRows(pageNames() + QStringList{QStringLiteral("site.css")}); }
    void hasNoScript();
    void referencesStayOnSite_data()
    {
        addPageRows(pageNames() + QStringList{QStringLiteral("site.css")});
    }
    void referencesStayOnSite();
    void linksAmongThePages_data() { addPageRows(pageNames()); }
    void linksAmongThePages();
    void paneRuleKeepsPageShown_data() { addPageRows(pageNames()); }
    void paneRuleKeepsPageShown();
    void coversEveryListedGrade_data()
    {
        addPageRows({QStringLiteral("CFDZ.htm"), QStringLiteral("ZWDZ.htm")});
    }
    void coversEveryListedGrade();
    void compositionGivesBothStandards();
    void namesItsStandards_data();
    void namesItsStandards();
};

void TestSitePages::isValidUtf8()
{
    QFETCH(QString, fileName);
    const SitePage page = SitePage::load(fileName);
    QVERIFY2(page.exists(), qPrintable(fileName));
    QVERIFY(!page.bytes().isEmpty());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(page.bytes());
    QVERIFY2(!decoder.hasError(), "not valid UTF-8");
    QVERIFY2(!page.bytes().startsWith("\xEF\xBB\xBF"), "byte-order mark");
    QVERIFY(!decoded.isEmpty());
}

void TestSitePages::declaresUtf8Early()
{
    QFETCH(QString, fileName);
    const SitePage page = SitePage::load(fileName);
    QVERIFY(page.exists());
    // Browsers look for the declaration in the first 1024 bytes only.
    const QString head = QString::fromUtf8(page.bytes().left(1024));
    static const QRegularExpression charset(QStringLiteral("<meta\\s+charset=\"utf-8\"\\s*/?>"),
                                            QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(head.contains(charset), "no <meta charset=\"utf-8\"> in the first 1024 bytes");
    QVERIFY(page.text().startsWith(QStringLiteral("<!DOCTYPE html>")));
}

void TestSitePages::hasNoScript()
{
    QFETCH(QString, fileName);
    const SitePage page = SitePage::load(fileName);
    QVERIFY(page.exists());
    QVERIFY(!page.text().contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    QVERIFY(!page.text().contains(QStringLiteral("javascript:"), Qt::CaseInsensitive));
    static const QRegularExpression handler(QStringLiteral("<[^>]*\\son[a-z]+\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!page.text().contains(handler), "event-handler attribute");
    QVERIFY(!page.text().contains(QStringLiteral("<iframe"), Qt::CaseInsensitive));
    QVERIFY(!page.text().contains(QStringLiteral("<object"), Qt::CaseInsensitive));
    QVERIFY(!page.text().contains(QStringLiteral("<embed"), Qt::CaseInsensitive));
}

void TestSitePages::referencesStayOnSite()
{
    QFETCH(QString, fileName);
    const SitePage page = SitePage::load(fileName);
    QVERIFY(page.exists());
    static const QRegularExpression scheme(QStringLiteral("^[a-z][a-z0-9+.-]*:"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QDir siteDir(QStringLiteral(TARVELLO_SITE_DIR));
    for (const QString &raw : page.references()) {
        const QString reference = raw.trimmed();
        QVERIFY2(!reference.contains(scheme), qPrintable(reference));
        QVERIFY2(!reference.startsWith(QStringLiteral("//")), qPrintable(reference));
        QVERIFY2(!reference.startsWith(QLatin1Char('/')), qPrintable(reference));
        QVERIFY2(!reference.contains(QLatin1Char('\\')), qPrintable(reference));
        const QString path =
            reference.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
        if (!path.isEmpty()) {
            QVERIFY2(!QDir::cleanPath(path).startsWith(QStringLiteral("..")),
                     qPrintable(reference));
            QVERIFY2(siteDir.exists(path),
                     qPrintable(reference + QStringLiteral(" does not exist")));
        }
    }
}

void TestSitePages::linksAmongThePages()
{
    QFETCH(QString, fileName);
    const SitePage page = SitePage::load(fileName);
    QVERIFY(page.exists());
    const QStringList references = page.references();
    QVERIFY(references.contains(QStringLiteral("site.css")));
    for (const QString &other : pageNames()) {
        if (other != fileName)
            QVERIFY2(references.contains(other), qPrintable(other));
    }
}

void TestSitePages::paneRuleKeepsPageShown()
{
    QFETCH(QString, fileName);
    const SitePage page = SitePage::load(fileName);
    QVERIFY(page.exists());
    // The page panes hide themselves when characters 14 to 19 of the root element's inner markup
    // read as the browser's "server not found" text.
    const QString inner = page.rootInnerHtml();
    QVERIFY(inner.startsWith(QStringLiteral("<head>")));
    QVERIFY(inner.mid(13, 6) != QStringLiteral("找不到服务器"));
}

void TestSitePages::coversEveryListedGrade()
{
    QFETCH(QString, fileName);
    const SitePage page = SitePage::load(fileName);
    QVERIFY(page.exists());
    const QStringList headers = page.rowHeaders();
    for (const QString &grade : gradeTexts())
        QCOMPARE(headers.count(grade), qsizetype(1));
}

void TestSitePages::compositionGivesBothStandards()
{
    const SitePage page = SitePage::load(QStringLiteral("CFDZ.htm"));
    QVERIFY(page.exists());
    static const QRegularExpression group(QStringLiteral("<tbody>(.*?)</tbody>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QStringList grades = gradeTexts();
    qsizetype groups = 0;
    for (const auto &match : group.globalMatch(page.text())) {
        const QList<QStringList> rows = SitePage::rows(match.captured(1));
        QCOMPARE(rows.size(), qsizetype(2));
        // grade | standard | designation | C Si Mn P S Cr Ni Mo N | other
        QCOMPARE(rows.at(0).size(), qsizetype(13));
        QCOMPARE(rows.at(1).size(), qsizetype(12));
        QVERIFY(grades.contains(rows.at(0).at(0)));
        QCOMPARE(rows.at(0).at(1), QStringLiteral("国标"));
        QVERIFY2(QStringList({"A240", "A276"}).contains(rows.at(1).at(0)),
                 qPrintable(rows.at(1).at(0)));
        // Every grade limits C, Si, Mn, P, S and Cr in both standards.
        for (int element = 0; element < 6; ++element) {
            QVERIFY(!rows.at(0).at(3 + element).isEmpty());
            QVERIFY(rows.at(0).at(3 + element) != QStringLiteral("—"));
            QVERIFY(rows.at(1).at(2 + element) != QStringLiteral("—"));
        }
        ++groups;
    }
    QCOMPARE(groups, qsizetype(tarvello::GradeList::Count));
}

void TestSitePages::namesItsStandards_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("standard");
    QTest::newRow("CFDZ GB/T 20878") << "CFDZ.htm"
                                     << "GB/T 20878-2007";
    QTest::newRow("CFDZ A240") << "CFDZ.htm"
                               << "ASTM A240/A240M-20a";
    QTest::newRow("CFDZ A276") << "CFDZ.htm"
                               << "ASTM A276/A276M-17";
    QTest::newRow("ZWDZ GB/T 20878") << "ZWDZ.htm"
                                     << "GB/T 20878-2007";
    QTest::newRow("ZWDZ EN 10088") << "ZWDZ.htm"
                                   << "EN 10088";
}

void TestSitePages::namesItsStandards()
{
    QFETCH(QString, fileName);
    QFETCH(QString, standard);
    const SitePage page = SitePage::load(fileName);
    QVERIFY(page.exists());
    QVERIFY2(page.text().contains(standard), qPrintable(standard));
}

QTEST_GUILESS_MAIN(TestSitePages)
#include "tst_site_pages.moc"
