// The page pane against a real local server: the page-pane rule, stale readings, dialogs while
// silent and not, windows refused, the off-the-record profile.

#include "BrowserTestMain.h"
#include "DialogAnswerer.h"
#include "PagePaneRule.h"
#include "PageWatch.h"
#include "TestServer.h"
#include "WebBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

#include <memory>

namespace {

const QString marker = QStringLiteral("找不到服务器");

// innerHTML of such a page begins "<head><title>" (13 characters): the title starts at 14.
QString titled(const QString &title)
{
    return QStringLiteral("<html><head><title>%1</title></head><body><p>请检查网络</p></body>"
                          "</html>")
        .arg(title);
}

enum class Address { Site, Refused, Unresolvable };

} // namespace

Q_DECLARE_METATYPE(Address)

// A window holding one page pane, with the rule wired to its DownloadComplete as the tool's
// windows have it.
class PaneHost
{
public:
    PaneHost()
        : pane(new WebBrowser(&window))
        , watch(pane)
    {
        window.resize(400, 300);
        pane->setGeometry(0, 0, 400, 300);
        QObject::connect(pane, &WebBrowser::DownloadComplete, &window,
                         [this] { PagePaneRule::apply(*pane); });
    }

    // Waits for the n-th completed download and for the rule's reading of it to be answered.
    [[nodiscard]] bool settle(int n) { return watch.settle(n); }

    QWidget window;
    WebBrowser *pane;
    PageWatch<WebBrowser> watch;
};

class TestWebBrowser : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void paneFollowsRule_data();
    void paneFollowsRule();
    void laterGoodPageShowsPaneAgain_data();
    void laterGoodPageShowsPaneAgain();
    void readingOvertakenByNavigationIsDropped();
    void navigationBeforeFirstShowIsCarriedOut();
    void dialogs_data();
    void dialogs();
    void loginIsCancelled_data();
    void loginIsCancelled();
    void leavingPage_data();
    void leavingPage();
    void newWindowsAreRefused_data();
    void newWindowsAreRefused();
    void profileIsOffTheRecord();

private:
    QUrl address(Address kind, const QString &path) const;

    std::unique_ptr<TestServer> m_site;
};

void TestWebBrowser::init()
{
    m_site = std::make_unique<TestServer>();
    m_site->setPage(
        QStringLiteral("/good.htm"),
        QStringLiteral("<html><head><title>good</title></head><body>库存</body></html>"));
}

void TestWebBrowser::cleanup()
{
    m_site.reset();
}

QUrl TestWebBrowser::address(Address kind, const QString &path) const
{
    QUrl base = kind == Address::Site      ? m_site->address()
                : kind == Address::Refused ? TestServer::refusedAddress()
                                           : TestServer::unresolvableAddress();
    base.setPath(path);
    return base;
}

void TestWebBrowser::paneFollowsRule_data()
{
    QTest::addColumn<Address>("where");
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("visible");

    QTest::newRow("normal page") << Address::Site
                                 << QStringLiteral("<html><head><title>起始页</title></head>"
                                                   "<body><p>不锈钢</p></body></html>")
                                 << true;
    QTest::newRow("marker at 14 to 19") << Address::Site << titled(marker) << false;
    QTest::newRow("marker at 14 to 19, more after")
        << Address::Site << titled(marker + QStringLiteral(" - 请稍后再试")) << false;
    QTest::newRow("marker one later")
        << Address::Site << titled(QStringLiteral(" ") + marker) << true;
    QTest::newRow("marker in the body")
        << Address::Site
        << QStringLiteral("<html><body>") + marker + QStringLiteral("</body></html>") << true;
    // An HTML parser always adds head and body; an XHTML document keeps its root's markup as
    // written.
    QTest::newRow("markup shorter than 14") << Address::Site << QStringLiteral("xhtml:短") << true;
    QTest::newRow("XHTML, marker at 14 to 19")
        << Address::Site << QStringLiteral("xhtml:1234567890123") + marker << false;
    QTest::newRow("XHTML, marker at 13 to 18")
        << Address::Site << QStringLiteral("xhtml:123456789012") + marker << true;
    // Characters are UTF-16 units, in the page as in the rule: one outside the BMP counts two.
    QTest::newRow("XHTML, surrogate pair then marker at 14 to 19")
        << Address::Site << QStringLiteral("xhtml:12345678901😀") + marker << false;
    QTest::newRow("surrogate pair shifts the marker")
        << Address::Site << titled(QStringLiteral("😀") + marker) << true;
    QTest::newRow("refused port") << Address::Refused << QString() << false;
    QTest::newRow("unresolvable host") << Address::Unresolvable << QString() << false;
}

void TestWebBrowser::paneFollowsRule()
{
    QFETCH(Address, where);
    QFETCH(QString, html);
    QFETCH(bool, visible);

    if (html.startsWith(QLatin1String("xhtml:")))
        m_site->setPage(QStringLiteral("/page.htm"),
                        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                       "<html xmlns=\"http://www.w3.org/1999/xhtml\">%1</html>")
                            .arg(html.mid(6)),
                        QByteArrayLiteral("application/xhtml+xml; charset=utf-8"));
    else
        m_site->setPage(QStringLiteral("/page.htm"), html);
    PaneHost host;
    host.window.show();
    host.pane->Navigate2(address(where, QStringLiteral("/page.htm")));
    QVERIFY(host.settle(1));

    QCOMPARE(host.pane->Visible(), visible);
    QCOMPARE(host.pane->lastNavigationUnreachable(), where != Address::Site);
    if (where == Address::Site)
        QCOMPARE(m_site->requestCount(QStringLiteral("/page.htm")), 1);
}

void TestWebBrowser::laterGoodPageShowsPaneAgain_data()
{
    QTest::addColumn<Address>("where");
    QTest::newRow("after a refused port") << Address::Refused;
    QTest::newRow("after an unresolvable host") << Address::Unresolvable;
    QTest::newRow("after the marker page") << Address::Site;
}

void TestWebBrowser::laterGoodPageShowsPaneAgain()
{
    QFETCH(Address, where);
    m_site->setPage(QStringLiteral("/gone.htm"), titled(marker));

    PaneHost host;
    host.window.show();
    host.pane->Navigate2(address(where, QStringLiteral("/gone.htm")));
    QVERIFY(host.settle(1));
    QVERIFY(!host.pane->Visible());

    host.pane->Navigate2(address(Address::Site, QStringLiteral("/good.htm")));
    QVERIFY(host.settle(2));
    QVERIFY(host.pane->Visible());
    QVERIFY(host.pane->isVisible());
}

void TestWebBrowser::readingOvertakenByNavigationIsDropped()
{
    m_site->setPage(QStringLiteral("/gone.htm"), titled(marker));
    PaneHost host;
    host.window.show();

    // The rule reads the marker page, but a navigation to a good page starts before the
    // reading comes back: the late reading must not hide the pane.
    QStringList readings;
    QObject::connect(host.pane, &WebBrowser::DownloadComplete, &host.window, [&] {
        if (host.watch.completed() != 1)
            return;
        host.pane->readDocumentMarkup([&](const QString &markup) { readings.append(markup); });
        host.pane->Navigate2(address(Address::Site, QStringLiteral("/good.htm")));
    });
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/gone.htm")));
    QVERIFY(host.settle(2));

    QVERIFY(host.pane->Visible());
    QVERIFY2(readings.isEmpty(), qPrintable(readings.join(QLatin1Char('|'))));
    QCOMPARE(m_site->requests(),
             QStringList({QStringLiteral("/gone.htm"), QStringLiteral("/good.htm")}));
}

void TestWebBrowser::navigationBeforeFirstShowIsCarriedOut()
{
    PaneHost host;
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/good.htm")));
    // No engine before the pane is on screen.
    QCoreApplication::processEvents();
    QVERIFY(host.pane->view() == nullptr);
    QVERIFY(m_site->requests().isEmpty());

    host.window.show();
    QVERIFY(host.settle(1));
    QVERIFY(host.pane->view() != nullptr);
    QCOMPARE(host.pane->view()->geometry(), host.pane->rect());
    QCOMPARE(m_site->requests(), QStringList{QStringLiteral("/good.htm")});
    QTRY_COMPARE(host.pane->view()->title(), QStringLiteral("good"));
}

void TestWebBrowser::dialogs_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("title");

    const QString alert = QStringLiteral("alert('x'); document.title = 'after';");
    const QString confirm =
        QStringLiteral("document.title = confirm('x') ? 'confirmed' : 'declined';");
    const QString prompt = QStringLiteral("document.title = String(prompt('x', 'y'));");
    QTest::newRow("silent alert") << true << alert << 0 << QStringLiteral("after");
    QTest::newRow("silent confirm") << true << confirm << 0 << QStringLiteral("declined");
    QTest::newRow("silent prompt") << true << prompt << 0 << QStringLiteral("null");
    QTest::newRow("alert") << false << alert << 1 << QStringLiteral("after");
    QTest::newRow("confirm") << false << confirm << 1 << QStringLiteral("declined");
}

void TestWebBrowser::dialogs()
{
    QFETCH(bool, silent);
    QFETCH(QString, script);
    QFETCH(int, dialogs);
    QFETCH(QString, title);

    m_site->setPage(QStringLiteral("/script.htm"),
                    QStringLiteral("<html><body><script>%1 console.log('noise');</script>"
                                   "</body></html>")
                        .arg(script));
    DialogAnswerer watcher;
    PaneHost host;
    host.pane->setSilent(silent);
    host.window.show();
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/script.htm")));
    QVERIFY(host.settle(1));
    QTRY_COMPARE(host.pane->view()->title(), title);

    QCOMPARE(watcher.classNames().size(), dialogs);
}

void TestWebBrowser::loginIsCancelled_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("silent") << true;
    QTest::newRow("not silent") << false;
}

void TestWebBrowser::loginIsCancelled()
{
    QFETCH(bool, silent);
    m_site->setLoginPage(QStringLiteral("/login.htm"),
                         QStringLiteral("<html><head><title>cancelled</title></head></html>"));
    DialogAnswerer watcher;
    PaneHost host;
    host.pane->setSilent(silent);
    host.window.show();
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/login.htm")));
    QVERIFY(host.settle(1));
    // The challenge's own page shows: the login was cancelled without asking anyone.
    QTRY_COMPARE(host.pane->view()->title(), QStringLiteral("cancelled"));
    QCOMPARE(watcher.classNames(), QStringList());
    QCOMPARE(m_site->requestCount(QStringLiteral("/login.htm")), 1);
}

void TestWebBrowser::leavingPage_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<bool>("left");
    // Silent: no question, and the navigation goes ahead. Otherwise the question is asked
    // (the watcher answers it by cancelling, so the page stays).
    QTest::newRow("silent") << true << 0 << true;
    QTest::newRow("not silent") << false << 1 << false;
}

void TestWebBrowser::leavingPage()
{
    QFETCH(bool, silent);
    QFETCH(int, dialogs);
    QFETCH(bool, left);
    m_site->setPage(QStringLiteral("/form.htm"),
                    QStringLiteral("<html><head><title>form</title></head><body style=\"margin:0\">"
                                   "<input style=\"width:400px;height:300px\" "
                                   "onclick=\"document.title = 'touched'\">"
                                   "<script>window.onbeforeunload = function (e) {"
                                   "e.preventDefault(); e.returnValue = ''; return ''; };"
                                   "</script></body></html>"));
    DialogAnswerer watcher;
    PaneHost host;
    host.pane->setSilent(silent);
    host.window.show();
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/form.htm")));
    QVERIFY(host.settle(1));
    QTRY_COMPARE(host.pane->view()->title(), QStringLiteral("form"));
    // The engine asks before leaving only a page the user has touched.
    // Through the window system, as a real click comes.
    QWindow *window = host.window.windowHandle();
    // The page takes input a little after its load; click until it has seen one.
    for (int attempt = 0; attempt < 20 && host.pane->view()->title() != "touched"; ++attempt) {
        QTest::mouseMove(window, QPoint(100, 100));
        QTest::qWait(50);
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::qWait(50);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::qWait(200);
    }
    QTRY_COMPARE(host.pane->view()->title(), QStringLiteral("touched"));

    host.pane->Navigate2(address(Address::Site, QStringLiteral("/good.htm")));
    if (left) {
        QVERIFY(host.settle(2));
        QTRY_COMPARE(host.pane->view()->title(), QStringLiteral("good"));
    } else {
        QTRY_COMPARE(watcher.classNames().size(), dialogs);
        QTest::qWait(500);
        QCOMPARE(host.pane->view()->title(), QStringLiteral("touched"));
        QCOMPARE(m_site->requestCount(QStringLiteral("/good.htm")), 0);
    }
    QCOMPARE(watcher.classNames().size(), dialogs);
}

void TestWebBrowser::newWindowsAreRefused_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("silent") << true;
    QTest::newRow("not silent") << false;
}

void TestWebBrowser::newWindowsAreRefused()
{
    QFETCH(bool, silent);
    m_site->setPage(QStringLiteral("/opener.htm"),
                    QStringLiteral("<html><body><script>window.open('/popup.htm');"
                                   "document.title = 'after';</script></body></html>"));
    PaneHost host;
    host.pane->setSilent(silent);
    host.window.show();
    const QWidgetList before = QApplication::topLevelWidgets();
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/opener.htm")));
    QVERIFY(host.settle(1));
    QTRY_COMPARE(host.pane->view()->title(), QStringLiteral("after"));
    // A popup would have asked for its page by the time a later navigation has completed.
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/good.htm")));
    QVERIFY(host.settle(2));

    QCOMPARE(m_site->requests(),
             QStringList({QStringLiteral("/opener.htm"), QStringLiteral("/good.htm")}));
    QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
}

void TestWebBrowser::profileIsOffTheRecord()
{
    auto host = std::make_unique<PaneHost>();
    host->window.show();
    QTRY_VERIFY(host->pane->view() != nullptr);
    QWebEnginePage *page = host->pane->view()->page();
    QWebEngineProfile *profile = page->profile();
    QVERIFY(profile->isOffTheRecord());
    // What the engine still puts on disk goes to a scratch folder outside the home, which goes
    // with the pane.
    const QString scratch = profile->persistentStoragePath();
    QVERIFY(!scratch.isEmpty());
    QVERIFY(!scratch.startsWith(QDir::homePath()));
    QVERIFY(QFileInfo(scratch).isDir());
    QVERIFY(profile != QWebEngineProfile::defaultProfile());
    QCOMPARE(profile->httpCacheType(), QWebEngineProfile::NoCache);
    QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::NoPersistentCookies);
    QVERIFY(!page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    QVERIFY(!page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
}

BROWSER_TEST_MAIN(TestWebBrowser)
#include "tst_web_browser.moc"
