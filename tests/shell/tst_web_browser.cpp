// The page pane against a real local server: the page-pane rule, stale readings, page scripts
// that do not run, clicks that open nothing, its own context menu, permissions refused, the
// off-the-record profile.

#include "BrowserTestMain.h"
#include "DialogAnswerer.h"
#include "PagePaneRule.h"
#include "PageWatch.h"
#include "TestServer.h"
#include "WebBrowser.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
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
    void pageScriptsDoNotRun_data();
    void pageScriptsDoNotRun();
    void loginIsCancelled_data();
    void loginIsCancelled();
    void clicksOpenNothing_data();
    void clicksOpenNothing();
    void contextMenuOffersCopyAndSelectAll();
    void permissionsAreRefusedAtOnce_data();
    void permissionsAreRefusedAtOnce();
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

void TestWebBrowser::pageScriptsDoNotRun_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("script");

    const QStringList scripts = {
        QStringLiteral("alert('x');"),
        QStringLiteral("confirm('x');"),
        QStringLiteral("prompt('x', 'y');"),
        QStringLiteral("window.open('/popup.htm');"),
        // Would ask before the next navigation leaves the page.
        QStringLiteral("window.onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; };"),
        QStringLiteral("for (;;) alert('x');"),
    };
    for (const bool silent : {true, false})
        for (const QString &script : scripts)
            QTest::addRow("%s%s", silent ? "silent, " : "", qPrintable(script)) << silent << script;
}

void TestWebBrowser::pageScriptsDoNotRun()
{
    QFETCH(bool, silent);
    QFETCH(QString, script);

    m_site->setPage(QStringLiteral("/script.htm"),
                    QStringLiteral("<html><head><title>start</title></head><body><p>页</p>"
                                   "<script>document.title = 'ran'; fetch('/report?ran=1');"
                                   "console.log('noise'); %1</script></body></html>")
                        .arg(script));
    DialogAnswerer watcher;
    PaneHost host;
    host.pane->setSilent(silent);
    host.window.show();
    const QWidgetList before = QApplication::topLevelWidgets();
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/script.htm")));
    QVERIFY(host.settle(1));
    // The program's own reading of the markup runs all the same.
    const std::optional<QString> markup = host.watch.markup();
    QVERIFY(markup && markup->contains(QStringLiteral("<p>页</p>")));
    QTest::qWait(500);
    QCOMPARE(host.pane->view()->title(), QStringLiteral("start"));

    // The next page follows without a question, and no window was opened meanwhile.
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/good.htm")));
    QVERIFY(host.settle(2));
    QTRY_COMPARE(host.pane->view()->title(), QStringLiteral("good"));
    QCOMPARE(m_site->requests(),
             QStringList({QStringLiteral("/script.htm"), QStringLiteral("/good.htm")}));
    QCOMPARE(QApplication::topLevelWidgets(), before);
    QCOMPARE(watcher.classNames(), QStringList());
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

void TestWebBrowser::clicksOpenNothing_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("shown");
    const QString click = QStringLiteral("/click.htm");
    const QString blank = QStringLiteral("<a href=\"/popup.htm\" target=\"_blank\" "
                                         "style=\"display:block;height:300px\">新窗口</a>");
    const QString file =
        QStringLiteral("<input type=\"file\" style=\"display:block;width:400px;height:300px\">");
    // Shows that the click reaches the page.
    QTest::newRow("link in the pane")
        << false
        << QStringLiteral("<a href=\"/good.htm\" style=\"display:block;height:300px\">库存</a>")
        << QStringLiteral("/good.htm");
    QTest::newRow("silent, link to a new window") << true << blank << click;
    QTest::newRow("link to a new window") << false << blank << click;
    QTest::newRow("silent, file field") << true << file << click;
    QTest::newRow("file field") << false << file << click;
}

// What needs no script but the user's click: a link that asks for a new window, a file field.
void TestWebBrowser::clicksOpenNothing()
{
    QFETCH(bool, silent);
    QFETCH(QString, element);
    QFETCH(QString, shown);
    m_site->setPage(QStringLiteral("/click.htm"),
                    QStringLiteral("<html><head><title>click</title></head>"
                                   "<body style=\"margin:0\">%1</body></html>")
                        .arg(element));
    DialogAnswerer watcher;
    PaneHost host;
    host.pane->setSilent(silent);
    host.window.show();
    const QWidgetList before = QApplication::topLevelWidgets();
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/click.htm")));
    QVERIFY(host.settle(1));
    QTest::qWait(300);
    // Through the window system, as a real click comes.
    QWindow *window = host.window.windowHandle();
    QTest::mouseMove(window, QPoint(100, 100));
    QTest::qWait(50);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 100));
    QTRY_COMPARE(host.pane->view()->url(), address(Address::Site, shown));
    QTest::qWait(1000);

    QCOMPARE(watcher.classNames(), QStringList());
    QCOMPARE(QApplication::topLevelWidgets(), before);
    QStringList asked{QStringLiteral("/click.htm")};
    if (!asked.contains(shown))
        asked << shown;
    QCOMPARE(m_site->requests(), asked);
    QCOMPARE(host.pane->view()->url(), address(Address::Site, shown));
}

void TestWebBrowser::contextMenuOffersCopyAndSelectAll()
{
    PaneHost host;
    host.window.show();
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/good.htm")));
    QVERIFY(host.settle(1));
    QTest::qWait(300);
    QWindow *window = host.window.windowHandle();
    const auto openMenu = [window]() -> QMenu * {
        QTest::mouseMove(window, QPoint(200, 150));
        QTest::qWait(50);
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(200, 150));
        if (!QTest::qWaitFor(
                [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }))
            return nullptr;
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    };
    const auto texts = [](const QMenu *menu) {
        QStringList found;
        for (const QAction *action : menu->actions())
            found << action->text();
        return found;
    };

    QMenu *menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(texts(menu), QStringList{QStringLiteral("全选")});
    menu->actions().constFirst()->trigger();
    menu->close();
    QTRY_VERIFY(host.pane->view()->page()->hasSelection());

    menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(texts(menu), QStringList({QStringLiteral("复制"), QStringLiteral("全选")}));
    QGuiApplication::clipboard()->clear();
    menu->actions().constFirst()->trigger();
    menu->close();
    QTRY_COMPARE(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("库存"));
}

void TestWebBrowser::permissionsAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QWebEnginePage::Feature>("feature");
    // Whether the engine passes the request on at all.
    QTest::addColumn<bool>("requested");
    QTest::newRow("notifications")
        << QStringLiteral("Notification.requestPermission()") << QStringLiteral("denied")
        << QWebEnginePage::Notifications << true;
    QTest::newRow("location") << QStringLiteral(
                                     "new Promise(done => navigator.geolocation.getCurrentPosition("
                                     "() => done('granted'), e => done('error ' + e.code)))")
                              << QStringLiteral("error 1") << QWebEnginePage::Geolocation << true;
    QTest::newRow("camera") << QStringLiteral("navigator.mediaDevices.getUserMedia({video: true})"
                                              ".then(() => 'granted', e => e.name)")
                            << QStringLiteral("NotAllowedError")
                            << QWebEnginePage::MediaVideoCapture << true;
    QTest::newRow("microphone") << QStringLiteral(
                                       "navigator.mediaDevices.getUserMedia({audio: true})"
                                       ".then(() => 'granted', e => e.name)")
                                << QStringLiteral("NotAllowedError")
                                << QWebEnginePage::MediaAudioCapture << true;
    // The engine's way of asking for the screen; it refuses that itself, without asking.
    QTest::newRow("screen")
        << QStringLiteral("navigator.mediaDevices.getUserMedia({video: {mandatory: "
                          "{chromeMediaSource: 'desktop'}}}).then(() => 'granted', e => e.name)")
        << QStringLiteral("NotAllowedError") << QWebEnginePage::DesktopVideoCapture << false;
}

// With scripts off no page can ask; the test turns them on for its own page to reach the
// handler through a real request, made on a click as some requests must be.
void TestWebBrowser::permissionsAreRefusedAtOnce()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QFETCH(QWebEnginePage::Feature, feature);
    QFETCH(bool, requested);
    m_site->setPage(
        QStringLiteral("/ask.htm"),
        QStringLiteral("<html><head><title>asking</title></head>"
                       "<body style=\"margin:0;height:300px\"><script>"
                       "let asked = false;"
                       "document.addEventListener('click', () => {"
                       "  if (asked) return;"
                       "  asked = true;"
                       "  Promise.resolve(%1).then(a => { document.title = String(a); },"
                       "    e => { document.title = 'threw ' + e.name; });"
                       "});</script></body></html>")
            .arg(request));
    DialogAnswerer watcher;
    PaneHost host;
    host.window.show();
    QTRY_VERIFY(host.pane->view() != nullptr);
    QWebEnginePage *page = host.pane->view()->page();
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    QList<QWebEnginePage::Feature> asked;
    QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                     [&asked](const QUrl &, QWebEnginePage::Feature f) { asked << f; });
    host.pane->Navigate2(address(Address::Site, QStringLiteral("/ask.htm")));
    QVERIFY(host.settle(1));
    QTRY_COMPARE(page->title(), QStringLiteral("asking"));

    // The page takes input a little after its load; click until it has seen one.
    QWindow *window = host.window.windowHandle();
    for (int attempt = 0; attempt < 20 && page->title() == QLatin1String("asking"); ++attempt) {
        QTest::mouseMove(window, QPoint(100, 100));
        QTest::qWait(50);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::qWait(200);
    }
    QTRY_COMPARE_WITH_TIMEOUT(page->title(), answer, 10000);
    QCOMPARE(asked, requested ? QList<QWebEnginePage::Feature>{feature}
                              : QList<QWebEnginePage::Feature>());
    QCOMPARE(watcher.classNames(), QStringList());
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
