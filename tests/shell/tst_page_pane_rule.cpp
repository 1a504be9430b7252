// The markup test of the page-pane rule, on plain strings.

#include "PagePaneRule.h"

#include <QTest>

class TestPagePaneRule : public QObject
{
    Q_OBJECT
private slots:
    void markupTest_data();
    void markupTest();
};

void TestPagePaneRule::markupTest_data()
{
    QTest::addColumn<QString>("innerHtml");
    QTest::addColumn<bool>("serverNotFound");

    const QString marker = QStringLiteral("找不到服务器");
    const QString thirteen = QStringLiteral("<head></head>"); // 13 characters
    QTest::newRow("at 14 to 19") << thirteen + marker + QStringLiteral("</body>") << true;
    QTest::newRow("at 14 to 19, nothing after") << thirteen + marker << true;
    QTest::newRow("at 13 to 18") << thirteen.left(12) + marker + QStringLiteral("xx") << false;
    QTest::newRow("at 15 to 20") << thirteen + QStringLiteral("x") + marker << false;
    QTest::newRow("cut short after 18") << thirteen + marker.left(5) << false;
    QTest::newRow("13 characters") << thirteen << false;
    QTest::newRow("shorter than 14") << QStringLiteral("<p>") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("other text at 14") << thirteen + QStringLiteral("找不到服务端") << false;
    QTest::newRow("normal page") << QStringLiteral("<head><title>t</title></head><body>hi</body>")
                                 << false;
    // Characters are the script string's UTF-16 units: a character outside the BMP counts 2.
    QTest::newRow("surrogate pair before")
        << QStringLiteral("😀") + thirteen.left(11) + marker << true;
    QTest::newRow("surrogate pair shifts it") << QStringLiteral("😀") + thirteen + marker << false;
}

void TestPagePaneRule::markupTest()
{
    QFETCH(QString, innerHtml);
    QFETCH(bool, serverNotFound);
    QCOMPARE(PagePaneRule::markupShowsServerNotFound(innerHtml), serverNotFound);
}

QTEST_GUILESS_MAIN(TestPagePaneRule)
#include "tst_page_pane_rule.moc"
