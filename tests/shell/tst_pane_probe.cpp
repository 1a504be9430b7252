// The page pane against a hostile stand-in for the site: a probe page on a loopback server with
// a script, mailto: and unknown-scheme links, a link and a redirect to another origin (a second
// port on 127.0.0.1), a picture, style sheet and frame from there, and qrc:, file: and
// meta-refresh jumps. Real pointer clicks (xdotool) on
// the real pane; what the pane shows afterwards, what either server was asked, and what a
// stand-in xdg-open on PATH (the user's browser) was started with.

#include "BrowserTestMain.h"
#include "PageWatch.h"
#include "TestServer.h"
#include "WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <memory>

namespace {

// The probe page's links, one 30-pixel band each, in this order from the top.
const QStringList links = {QStringLiteral("inside"), QStringLiteral("redirect-inside"),
                           QStringLiteral("mailto"), QStringLiteral("scheme"),
                           QStringLiteral("other"),  QStringLiteral("redirect-other"),
                           QStringLiteral("qrc"),    QStringLiteral("file"),
                           QStringLiteral("data")};
constexpr int linkTop = 40;
constexpr int linkHeight = 30;

QString titledPage(const QString &title, const QString &head = QString(),
                   const QString &body = QString())
{
    return QStringLiteral("<html><head><title>%1</title>%2</head><body>%3</body></html>")
        .arg(title, head, body);
}

// other: the other origin's address. The script, if it ran, would retitle the page, report to
// the site and move the pane to the other origin.
QString probePage(const QUrl &other)
{
    const QStringList targets = {
        QStringLiteral("/inside.htm"),
        QStringLiteral("/moved"),
        QStringLiteral("mailto:info@tarvello.example"),
        QStringLiteral("tarvello-probe://open"),
        other.resolved(QUrl(QStringLiteral("/linked.htm"))).toString(),
        QStringLiteral("/away"),
        QStringLiteral("qrc:/shell/pictures/cmdCal.png"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("data:text/html,<title>data</title>"),
    };
    QString anchors;
    for (int i = 0; i < links.size(); ++i)
        anchors += QStringLiteral("<a id=\"%1\" href=\"%2\" style=\"top:%3px\">%1</a>")
                       .arg(links[i], targets[i].toHtmlEscaped())
                       .arg(linkTop + i * linkHeight);
    const QString script =
        QStringLiteral("<script>document.title = 'script ran';"
                       "fetch('/report?script=1');"
                       "location.href = '%1';</script>")
            .arg(other.resolved(QUrl(QStringLiteral("/scripted.htm"))).toString());
    // Nothing of the other origin may be fetched either, wherever the page puts it.
    const QString fetched =
        QStringLiteral("<img src=\"%1\"><iframe src=\"%2\" style=\"position:absolute;top:400px\">"
                       "</iframe>")
            .arg(other.resolved(QUrl(QStringLiteral("/picture.png"))).toString(),
                 other.resolved(QUrl(QStringLiteral("/framed.htm"))).toString());
    return titledPage(QStringLiteral("probe"),
                      QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">"
                                     "<style>a{position:absolute;left:0;width:380px;height:%2px;"
                                     "display:block}</style>")
                          .arg(other.resolved(QUrl(QStringLiteral("/style.css"))).toString())
                          .arg(linkHeight),
                      QStringLiteral("<p>探针页</p>") + anchors + fetched + script);
}

QString refreshTo(const QString &target)
{
    return titledPage(QStringLiteral("jump"),
                      QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">")
                          .arg(target.toHtmlEscaped()),
                      QStringLiteral("<p>跳转页</p>"));
}

} // namespace

class TestPaneProbe : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void probe_data();
    void probe();

private:
    QStringList browserCalls() const;
    // A real pointer click (X input, as from the mouse) at point of widget.
    static bool click(QWidget &widget, const QPoint &point);

    QTemporaryDir m_bin;
    std::unique_ptr<TestServer> m_site;
    std::unique_ptr<TestServer> m_other;
};

void TestPaneProbe::initTestCase()
{
    // The user's browser, as Qt starts it on this desktop: xdg-open, first on PATH.
    QVERIFY(m_bin.isValid());
    QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >>\"$(dirname \"$0\")/calls\"\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    QCOMPARE(QStandardPaths::findExecutable(QStringLiteral("xdg-open")), opener.fileName());
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
}

void TestPaneProbe::init()
{
    QFile::remove(m_bin.filePath(QStringLiteral("calls")));
    m_site = std::make_unique<TestServer>();
    m_other = std::make_unique<TestServer>();
    const QUrl other = m_other->address();
    m_site->setPage(QStringLiteral("/probe.htm"), probePage(other));
    m_site->setPage(QStringLiteral("/inside.htm"),
                    titledPage(QStringLiteral("inside"), {}, QStringLiteral("<p>站内页</p>")));
    m_site->setRedirect(QStringLiteral("/moved"), QStringLiteral("/inside.htm"));
    m_site->setRedirect(QStringLiteral("/away"),
                        m_other->url(QStringLiteral("/redirected.htm")).toString());
    m_site->setPage(QStringLiteral("/jump-inside.htm"), refreshTo(QStringLiteral("/inside.htm")));
    m_site->setPage(QStringLiteral("/jump-other.htm"),
                    refreshTo(m_other->url(QStringLiteral("/jumped.htm")).toString()));
    m_site->setPage(QStringLiteral("/jump-qrc.htm"),
                    refreshTo(QStringLiteral("qrc:/shell/pictures/cmdCal.png")));
    for (const char *path : {"/linked.htm", "/redirected.htm", "/jumped.htm", "/scripted.htm"})
        m_other->setPage(QString::fromLatin1(path), titledPage(QStringLiteral("elsewhere")));
}

void TestPaneProbe::cleanup()
{
    m_other.reset();
    m_site.reset();
}

QStringList TestPaneProbe::browserCalls() const
{
    QFile calls(m_bin.filePath(QStringLiteral("calls")));
    if (!calls.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(calls.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool TestPaneProbe::click(QWidget &widget, const QPoint &point)
{
    const QPoint at = widget.mapToGlobal(point);
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(at.x()),
                              QString::number(at.y()), QStringLiteral("click"),
                              QStringLiteral("1")}) == 0;
}

void TestPaneProbe::probe_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("siteAsked");
    QTest::addColumn<QString>("opened");

    const QString probe = QStringLiteral("/probe.htm");
    const QString inside = QStringLiteral("/inside.htm");
    // The first three show that clicks and jumps do move the pane within the site.
    QTest::newRow("link within the site") << probe << "inside" << inside << inside << QString();
    QTest::newRow("redirect within the site")
        << probe << "redirect-inside" << inside << QStringLiteral("/moved") << QString();
    QTest::newRow("jump within the site")
        << QStringLiteral("/jump-inside.htm") << QString() << inside << inside << QString();
    QTest::newRow("script, nothing clicked")
        << probe << QString() << probe << QString() << QString();
    QTest::newRow("mailto: link") << probe << "mailto" << probe << QString() << QString();
    QTest::newRow("unknown-scheme link") << probe << "scheme" << probe << QString() << QString();
    QTest::newRow("link to another origin")
        << probe << "other" << probe << QString() << QStringLiteral("/linked.htm");
    QTest::newRow("redirect to another origin")
        << probe << "redirect-other" << probe << QStringLiteral("/away") << QString();
    QTest::newRow("qrc: link") << probe << "qrc" << probe << QString() << QString();
    QTest::newRow("file: link") << probe << "file" << probe << QString() << QString();
    QTest::newRow("data: link") << probe << "data" << probe << QString() << QString();
    QTest::newRow("jump to another origin")
        << QStringLiteral("/jump-other.htm") << QString() << QStringLiteral("/jump-other.htm")
        << QString() << QString();
    QTest::newRow("jump to qrc:") << QStringLiteral("/jump-qrc.htm") << QString()
                                  << QStringLiteral("/jump-qrc.htm") << QString() << QString();
}

void TestPaneProbe::probe()
{
    QFETCH(QString, start);
    QFETCH(QString, link);
    QFETCH(QString, shown);
    QFETCH(QString, siteAsked);
    QFETCH(QString, opened);

    QWidget window;
    window.setGeometry(100, 100, 400, 400);
    auto *pane = new WebBrowser(&window);
    pane->setGeometry(window.rect());
    PageWatch<WebBrowser> watch(pane);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pane->Navigate2(m_site->url(start));
    // A jump is a second load, refused or not; a reading of the first one is overtaken by it.
    QVERIFY(watch.settle(start.startsWith(QLatin1String("/jump")) ? 2 : 1));

    if (!link.isEmpty()) {
        // The page takes input once it has been laid out and painted.
        QTest::qWait(300);
        const int row = int(links.indexOf(link));
        QVERIFY(click(*pane, QPoint(150, linkTop + row * linkHeight + linkHeight / 2)));
    }
    const QUrl expected = m_site->url(shown);
    if (shown != start) {
        QTRY_COMPARE_WITH_TIMEOUT(pane->view()->url(), expected, 30000);
    } else if (!opened.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!browserCalls().isEmpty(), 30000);
    } else if (!siteAsked.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(m_site->requestCount(siteAsked) > 0, 30000);
    }
    // Time for anything refused to have happened all the same.
    QTest::qWait(1500);

    QCOMPARE(pane->view()->url(), expected);
    const std::optional<QString> markup = watch.markup();
    QVERIFY(markup.has_value());
    const QString text = shown == QLatin1String("/probe.htm")    ? QStringLiteral("探针页")
                         : shown == QLatin1String("/inside.htm") ? QStringLiteral("站内页")
                                                                 : QStringLiteral("跳转页");
    QVERIFY2(markup->contains(text), qPrintable(markup->left(300)));
    // The page's script never ran, wherever the pane is.
    QCOMPARE(pane->view()->title(), shown == QLatin1String("/inside.htm") ? QStringLiteral("inside")
                                    : shown == QLatin1String("/probe.htm")
                                        ? QStringLiteral("probe")
                                        : QStringLiteral("jump"));
    QCOMPARE(m_site->reports(), QStringList());
    // The site was asked for what the pane went to (a redirect's first address included), the
    // other origin for nothing: a refused address is never fetched.
    QStringList asked = m_site->requests();
    if (!siteAsked.isEmpty())
        QVERIFY2(asked.contains(siteAsked), qPrintable(asked.join(QLatin1Char(' '))));
    for (const QString &path : {start, siteAsked, shown})
        asked.removeAll(path);
    QCOMPARE(asked, QStringList());
    QCOMPARE(m_other->requests(), QStringList());
    // The user's browser was started once, for the clicked link to the other origin alone.
    const QStringList expectedCalls =
        opened.isEmpty() ? QStringList() : QStringList{m_other->url(opened).toString()};
    QCOMPARE(browserCalls(), expectedCalls);
}

BROWSER_TEST_MAIN(TestPaneProbe)
#include "tst_pane_probe.moc"
