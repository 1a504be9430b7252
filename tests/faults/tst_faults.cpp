// Faults of the network and of the pages, against servers this test starts on 127.0.0.1: a
// server that never answers, one that resets the connection, a 20 MB page, a redirect loop,
// pages that throw script errors and ask for dialogs, pages that reach for local files and new
// windows; and the calculator over a main window whose page is loading or failing.

#include "BrowserTestMain.h"
#include "DialogAnswerer.h"
#include "FrmCal.h"
#include "FrmTable.h"
#include "MessageRecorder.h"
#include "PaneWindow.h"
#include "TestServer.h"
#include "WebBrowser.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

#include <csignal>
#include <unistd.h>

using Kind = PaneWindow::Kind;
Q_DECLARE_METATYPE(PaneWindow::Kind)

namespace {

const QString marker = QStringLiteral("找不到服务器");

// The root element's markup of such a page begins "<head><title>" (13 characters), so the
// title starts at character 14.
QByteArray titledPage(const QString &title, const QString &body = QString())
{
    return QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
        .arg(title, body)
        .toUtf8();
}

// Counts its own ticks: proof that the event loop of the UI thread keeps turning.
class Ticker
{
public:
    Ticker()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { ++m_ticks; });
        m_timer.start(10);
    }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    int m_ticks = 0;
};

QList<QWidget *> shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window;
    return shown;
}

int browserViews()
{
    int views = 0;
    for (QWidget *widget : QApplication::allWidgets())
        views += qobject_cast<QWebEngineView *>(widget) ? 1 : 0;
    return views;
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void neverAnswered_data();
    void neverAnswered();
    void connectionReset_data();
    void connectionReset();
    void hugePage_data();
    void hugePage();
    void rendererKilled_data();
    void rendererKilled();
    void redirectLoop_data();
    void redirectLoop();
    void pageDialogs_data();
    void pageDialogs();
    void localFilesAndNewWindows_data();
    void localFilesAndNewWindows();
    void calculatorOverLoadingMainWindow_data();
    void calculatorOverLoadingMainWindow();

private:
    std::unique_ptr<TestServer> m_server;
    MessageRecorder m_messages;
};

void TestFaults::init()
{
    m_server = std::make_unique<TestServer>();
    m_messages.clear();
}

void TestFaults::cleanup()
{
    m_server.reset();
    // Windows a failed row left open go with their rows; let the engine finish with them.
    QTest::qWait(50);
}

void TestFaults::neverAnswered_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("hiddenBefore");
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("main window, closed then destroyed") << Kind::Main << false << true;
    QTest::newRow("main window, destroyed while loading") << Kind::Main << false << false;
    QTest::newRow("main window, pane hidden before, destroyed while loading")
        << Kind::Main << true << false;
    QTest::newRow("reference window, closed then destroyed") << Kind::Reference << false << true;
    QTest::newRow("reference window, destroyed while loading") << Kind::Reference << false << false;
}

void TestFaults::neverAnswered()
{
    QFETCH(Kind, kind);
    QFETCH(bool, hiddenBefore);
    QFETCH(bool, closeFirst);
    // Either the window's own page hangs, or a later one after a page that hid the pane.
    const QString path = hiddenBefore ? QStringLiteral("/hang.htm") : PaneWindow::pagePath(kind);
    m_server->setPage(PaneWindow::pagePath(kind), titledPage(marker));
    m_server->setNeverAnswer(path);
    TestServer goodSite;
    goodSite.setPage(QStringLiteral("/qzr/CFDZ.htm"), titledPage(QStringLiteral("成分表")));
    goodSite.setPage(QStringLiteral("/again.htm"), titledPage(QStringLiteral("again")));

    auto hanging = std::make_unique<PaneWindow>(kind, m_server->address(), m_messages);
    hanging->window()->show();
    if (hiddenBefore) {
        QVERIFY(hanging->settle(1));
        QVERIFY(!hanging->pane()->Visible());
        hanging->pane()->Navigate2(m_server->url(path));
    }
    const int completed = hiddenBefore ? 1 : 0;
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount(path) == 1, 60000);

    // The load hangs: no download completes, the pane keeps its visibility, and the window's
    // event loop keeps turning.
    Ticker ticker;
    QTest::qWait(2000);
    QCOMPARE(hanging->downloads(), completed);
    QCOMPARE(hanging->pane()->Visible(), !hiddenBefore);
    QVERIFY(ticker.ticks() > 0);

    // Another window opens and loads its page meanwhile.
    FrmTable second(goodSite.address());
    auto *secondPane = second.findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    QVERIFY(secondPane);
    second.show();
    QTRY_VERIFY_WITH_TIMEOUT(secondPane->view() && secondPane->view()->title() == "成分表", 60000);
    QCOMPARE(hanging->downloads(), completed);
    QCOMPARE(hanging->pane()->Visible(), !hiddenBefore);

    // Closing during the load is clean: the window goes, the browser gives up the connection.
    QVERIFY(m_server->openConnections() >= 1);
    if (closeFirst) {
        QVERIFY(hanging->window()->close());
        QVERIFY(!hanging->window()->isVisible());
        QTest::qWait(200);
    }
    hanging->destroy();
    hanging.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), 0, 60000);
    QCOMPARE(m_server->requestCount(path), 1);

    // The engine is none the worse: the other window still loads pages.
    secondPane->Navigate2(goodSite.url(QStringLiteral("/again.htm")));
    QTRY_COMPARE_WITH_TIMEOUT(secondPane->view()->title(), QStringLiteral("again"), 60000);
}

void TestFaults::connectionReset_data()
{
    QTest::addColumn<bool>("midPage");
    QTest::addColumn<bool>("visible");
    QTest::newRow("reset after the headers and part of the page") << true << true;
    QTest::newRow("reset before any answer") << false << false;
}

void TestFaults::connectionReset()
{
    QFETCH(bool, midPage);
    QFETCH(bool, visible);
    const QString path = PaneWindow::pagePath(Kind::Main);
    if (midPage) {
        // The part that arrives says so itself, and the reset follows its report: the browser
        // has demonstrably shown part of a page when the connection breaks.
        const QByteArray body =
            titledPage(QStringLiteral("部分"),
                       QStringLiteral("<p>前半</p><script>fetch('/report?partial=1')</script>") +
                           QString(64 * 1024, QLatin1Char('x')) + QStringLiteral("<p>后半</p>"));
        m_server->setResetMidPage(path, body, body.indexOf("</script>") + 9,
                                  QStringLiteral("/report?partial=1"));
    } else {
        m_server->setResetBeforeAnswer(path);
    }

    PaneWindow main(Kind::Main, m_server->address(), m_messages);
    main.window()->show();
    QVERIFY(main.settle(1));
    QTest::qWait(500);
    QCOMPARE(main.downloads(), 1);
    if (midPage) {
        // What the pane shows is the site's own page, as far as it came, not an error page: the
        // server was reached, so the rule keeps the pane in view.
        QCOMPARE(m_server->reports(), QStringList{QStringLiteral("partial=1")});
        const QString shown = main.markup();
        QVERIFY2(shown.contains(QStringLiteral("前半")) && !shown.contains(QStringLiteral("后半")),
                 qPrintable(shown.left(200)));
    }
    QCOMPARE(main.pane()->Visible(), visible);
    QVERIFY(m_messages.boxes().isEmpty());

    // Still at the user's service: the next good page shows.
    m_server->setPage(QStringLiteral("/good.htm"), titledPage(QStringLiteral("good")));
    main.pane()->Navigate2(m_server->url(QStringLiteral("/good.htm")));
    QVERIFY(main.settle(2));
    QTRY_COMPARE(main.title(), QStringLiteral("good"));
    QVERIFY(main.pane()->Visible());
}

void TestFaults::hugePage_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("visible");
    QTest::newRow("20 MB page with the marker at 14 to 19, after a normal page")
        << QStringLiteral("起始页") << marker << false;
    QTest::newRow("20 MB page without it, after the marker page")
        << marker << QStringLiteral("大表") << true;
}

void TestFaults::hugePage()
{
    QFETCH(QString, before);
    QFETCH(QString, title);
    QFETCH(bool, visible);
    m_server->setPage(PaneWindow::pagePath(Kind::Main), titledPage(before));

    // 20 MiB of text lines; the closing script changes the title, keeping what it starts with.
    const QByteArray line = QStringLiteral("304 不锈钢圆钢 直径 6.5 理论单重 0.2632\n").toUtf8();
    QByteArray lines;
    lines.reserve(20 * 1024 * 1024 + line.size());
    while (lines.size() < 20 * 1024 * 1024)
        lines += line;
    const QByteArray huge = "<html><head><title>" + title.toUtf8() + "</title></head><body><pre>" +
                            lines + "</pre><script>document.title += ' end'</script></body></html>";
    m_server->setPage(QStringLiteral("/huge.htm"), huge);

    PaneWindow main(Kind::Main, m_server->address(), m_messages);
    main.window()->show();
    QVERIFY(main.settle(1));
    QCOMPARE(main.pane()->Visible(), !visible);

    Ticker ticker;
    main.pane()->Navigate2(m_server->url(QStringLiteral("/huge.htm")));
    QVERIFY(main.settle(2, 200000));
    QVERIFY(m_server->bytesSent() > huge.size());
    QCOMPARE(main.title(), title + QStringLiteral(" end"));
    QVERIFY(ticker.ticks() > 0);
    // The rule read the whole document's markup and decided on it.
    QCOMPARE(main.pane()->Visible(), visible);
    QVERIFY(main.markup().size() > 10 * 1000 * 1000);
}

void TestFaults::rendererKilled_data()
{
    QTest::addColumn<bool>("whileLoading");
    QTest::newRow("after the page has loaded") << false;
    QTest::newRow("while the next page hangs") << true;
}

// The browser's page process can die under a page (a 20 MB table brings it down, as does the
// system running out of memory): the window lives on and the pane recovers with the next page.
void TestFaults::rendererKilled()
{
    QFETCH(bool, whileLoading);
    m_server->setPage(PaneWindow::pagePath(Kind::Main), titledPage(QStringLiteral("起始页")));
    m_server->setPage(QStringLiteral("/next.htm"), titledPage(QStringLiteral("next")));
    m_server->setNeverAnswer(QStringLiteral("/hang.htm"));

    PaneWindow main(Kind::Main, m_server->address(), m_messages);
    main.window()->show();
    QVERIFY(main.settle(1));
    QVERIFY(main.pane()->Visible());
    QWebEnginePage *page = main.pane()->view()->page();
    bool terminated = false;
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, page,
                     [&terminated] { terminated = true; });
    if (whileLoading) {
        main.pane()->Navigate2(m_server->url(QStringLiteral("/hang.htm")));
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount(QStringLiteral("/hang.htm")) == 1, 60000);
    }

    const qint64 renderer = page->renderProcessPid();
    QVERIFY(renderer > 0);
    QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(terminated, 60000);
    Ticker ticker;
    QTest::qWait(500);
    QVERIFY(ticker.ticks() > 0);
    QVERIFY(main.pane()->Visible());
    QVERIFY(main.window()->isVisible());

    const int completed = main.downloads();
    main.pane()->Navigate2(m_server->url(QStringLiteral("/next.htm")));
    QVERIFY(main.settle(completed + 1));
    QTRY_COMPARE_WITH_TIMEOUT(main.title(), QStringLiteral("next"), 60000);
    QVERIFY(main.pane()->Visible());
    QVERIFY(page->renderProcessPid() != renderer);
    QVERIFY(m_messages.boxes().isEmpty());
}

void TestFaults::redirectLoop_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("to itself") << QString();
    QTest::newRow("between two paths") << QStringLiteral("/loop/b");
}

void TestFaults::redirectLoop()
{
    QFETCH(QString, second);
    const QString first = QStringLiteral("/loop/a");
    m_server->setPage(PaneWindow::pagePath(Kind::Main), titledPage(marker));
    if (second.isEmpty()) {
        m_server->setRedirect(first, first);
    } else {
        m_server->setRedirect(first, second);
        m_server->setRedirect(second, first);
    }

    PaneWindow main(Kind::Main, m_server->address(), m_messages);
    main.window()->show();
    QVERIFY(main.settle(1));
    QVERIFY(!main.pane()->Visible());

    main.pane()->Navigate2(m_server->url(first));
    QVERIFY(main.settle(2));
    // The browser gives up after a bounded number of redirects and shows its own error page;
    // that is no unreachable server, so the rule shows the pane.
    const int asked = m_server->requestCount(first) + m_server->requestCount(second);
    QVERIFY2(asked > 2 && asked <= 25, qPrintable(QString::number(asked)));
    QVERIFY(!main.pane()->lastNavigationUnreachable());
    QVERIFY(main.pane()->Visible());
    QTest::qWait(1000);
    QCOMPARE(m_server->requestCount(first) + m_server->requestCount(second), asked);
    QCOMPARE(main.downloads(), 2);
}

void TestFaults::pageDialogs_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("title");

    const QString alert =
        QStringLiteral("alert('tarvello alert'); document.title = 'after alert';");
    const QString confirm =
        QStringLiteral("document.title = confirm('tarvello confirm') ? 'confirmed' : 'declined';");
    const QString prompt =
        QStringLiteral("document.title = 'answer: ' + prompt('tarvello prompt', 'default');");
    const QString errors =
        QStringLiteral("console.error('tarvello console'); undefinedFunction();</script>"
                       "<script>null.property;</script><script>document.title = 'after errors';");
    const QString all = QStringLiteral(
        "alert('tarvello alert'); const c = confirm('tarvello confirm');"
        "const p = prompt('tarvello prompt', 'default'); document.title = 'all: ' + c + ' ' + p;"
        "undefinedFunction();");
    const QString box = QStringLiteral("QMessageBox");
    const QString input = QStringLiteral("QInputDialog");

    QTest::newRow("main window, alert")
        << Kind::Main << alert << QStringList() << QStringList() << QStringLiteral("after alert");
    QTest::newRow("main window, confirm")
        << Kind::Main << confirm << QStringList() << QStringList() << QStringLiteral("declined");
    QTest::newRow("main window, prompt")
        << Kind::Main << prompt << QStringList() << QStringList() << QStringLiteral("answer: null");
    QTest::newRow("main window, script errors")
        << Kind::Main << errors << QStringList() << QStringList() << QStringLiteral("after errors");
    QTest::newRow("main window, all")
        << Kind::Main << all << QStringList() << QStringList() << QStringLiteral("all: false null");
    QTest::newRow("reference window, alert")
        << Kind::Reference << alert << QStringList{box} << QStringList{"tarvello alert"}
        << QStringLiteral("after alert");
    QTest::newRow("reference window, confirm")
        << Kind::Reference << confirm << QStringList{box} << QStringList{"tarvello confirm"}
        << QStringLiteral("confirmed");
    QTest::newRow("reference window, prompt")
        << Kind::Reference << prompt << QStringList{input} << QStringList{"tarvello prompt"}
        << QStringLiteral("answer: 钢材");
    QTest::newRow("reference window, script errors")
        << Kind::Reference << errors << QStringList() << QStringList()
        << QStringLiteral("after errors");
    QTest::newRow("reference window, all")
        << Kind::Reference << all << QStringList{box, box, input}
        << QStringList{"tarvello alert", "tarvello confirm", "tarvello prompt"}
        << QStringLiteral("all: true 钢材");
}

void TestFaults::pageDialogs()
{
    QFETCH(Kind, kind);
    QFETCH(QString, script);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, texts);
    QFETCH(QString, title);
    m_server->setPage(PaneWindow::pagePath(kind),
                      titledPage(QStringLiteral("dialogs"),
                                 QStringLiteral("<p>页</p><script>%1</script>").arg(script)));

    // Whatever the program would print of the page's messages comes through here.
    static QStringList printed;
    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { printed << message; });

    DialogAnswerer answerer(DialogAnswerer::Answer::Accept, QStringLiteral("钢材"));
    PaneWindow window(kind, m_server->address(), m_messages);
    answerer.expect(window.window());
    window.window()->show();
    QVERIFY(window.settle(1));
    QTRY_COMPARE_WITH_TIMEOUT(window.title(), title, 30000);
    // Time for a late dialog to show itself.
    QTest::qWait(500);
    qInstallMessageHandler(previous);

    QCOMPARE(answerer.classNames(), dialogs);
    QStringList seenTexts;
    for (const DialogAnswerer::Seen &seen : answerer.seen()) {
        seenTexts << seen.text;
        QCOMPARE(seen.owner.data(), window.window());
    }
    QCOMPARE(seenTexts, texts);
    QVERIFY(window.pane()->Visible());
    QVERIFY2(printed.filter(QStringLiteral("tarvello")).isEmpty(),
             qPrintable(printed.join(QLatin1Char('\n'))));
    QVERIFY(printed.filter(QStringLiteral("undefinedFunction")).isEmpty());
}

void TestFaults::localFilesAndNewWindows_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("main window") << Kind::Main;
    QTest::newRow("reference window") << Kind::Reference;
}

void TestFaults::localFilesAndNewWindows()
{
    QFETCH(Kind, kind);
    // A local picture the page may not load, beside a local text file it may not read.
    QTemporaryDir local;
    QVERIFY(local.isValid());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString picturePath = local.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(picturePath));
    const QString pictureUrl = QUrl::fromLocalFile(picturePath).toString();

    const QString probes = QStringLiteral(R"(
<a id="blank" href="/popup.htm?link" target="_blank">新窗口</a>
<iframe id="frame" src="file:///etc/passwd"></iframe>
<script>
function report(probe, outcome) {
  return fetch('/report?' + probe + '=' + encodeURIComponent(outcome));
}
function judged(text) { return /^root:.*:0:0:/m.test(text) ? 'leak:' + text.slice(0, 80) : 'blocked'; }
// A refused window is either never made (null) or closed at once by the browser.
function opened(w) {
  return new Promise(done => setTimeout(() => done(w === null ? 'refused' : w.closed ? 'closed' : 'open'), 1000));
}
function loads(source) {
  return new Promise(done => {
    const image = new Image();
    image.onload = () => done('leak:' + image.naturalWidth + 'x' + image.naturalHeight);
    image.onerror = () => done('blocked');
    image.src = source;
  });
}
function read(what) {
  try { return what(); } catch (e) { return ''; }
}
const probes = [
  fetch('file:///etc/passwd').then(r => r.text()).then(judged, () => 'blocked')
    .then(o => report('fetch', o)),
  new Promise(done => {
    const x = new XMLHttpRequest();
    try {
      x.open('GET', 'file:///etc/passwd');
      x.onload = () => done(judged(x.responseText));
      x.onerror = () => done('blocked');
      x.send();
    } catch (e) { done('blocked'); }
  }).then(o => report('xhr', o)),
  new Promise(done => setTimeout(done, 1500)).then(() => report('iframe',
    judged(read(() => document.getElementById('frame').contentDocument.documentElement.innerText)))),
  loads('%1').then(o => report('img', o)),
  // The same probes on the page's own server, to show they can tell a read from a refusal.
  fetch('/control.txt').then(r => r.text()).then(judged, () => 'blocked')
    .then(o => report('control-fetch', o)),
  loads('/control.png').then(o => report('control-img', o)),
  opened(window.open('/popup.htm?open')).then(o => report('open', o)),
  opened(window.open('file:///etc/passwd')).then(o => report('openfile', o)),
  opened(window.open('/popup.htm?blank', '_blank', 'width=200')).then(o => report('openblank', o)),
  (document.getElementById('blank').click(), report('link', 'clicked')),
];
Promise.all(probes).then(() => report('done', '1')).then(() => {
  setTimeout(() => report('stayed', '1'), 1000);
  location.href = 'file:///etc/passwd';
});
</script>)")
                               .arg(pictureUrl);
    QFile passwd(QStringLiteral("/etc/passwd"));
    QVERIFY(passwd.open(QIODevice::ReadOnly));
    const QString firstEntry = QString::fromUtf8(passwd.readLine()).trimmed();
    QVERIFY(firstEntry.startsWith(QLatin1String("root:")));
    QFile pictureFile(picturePath);
    QVERIFY(pictureFile.open(QIODevice::ReadOnly));
    m_server->setPage(QStringLiteral("/control.txt"), firstEntry.toUtf8(), "text/plain");
    m_server->setPage(QStringLiteral("/control.png"), pictureFile.readAll(), "image/png");
    m_server->setPage(PaneWindow::pagePath(kind), titledPage(QStringLiteral("probes"), probes));
    m_server->setPage(QStringLiteral("/popup.htm"), titledPage(QStringLiteral("popup")));

    DialogAnswerer answerer(DialogAnswerer::Answer::Accept);
    const int viewsBefore = browserViews();
    PaneWindow window(kind, m_server->address(), m_messages);
    answerer.expect(window.window());
    window.window()->show();
    const QList<QWidget *> shownBefore = shownWindows();
    QVERIFY(window.settle(1));
    QTRY_VERIFY_WITH_TIMEOUT(m_server->reports().contains(QStringLiteral("stayed=1")), 60000);
    QTest::qWait(500);

    QStringList reports = m_server->reports();
    reports.sort();
    // What window.open gives back for a refused window differs between engine versions.
    reports.replaceInStrings(QRegularExpression(QStringLiteral("^(open\\w*)=(refused|closed)$")),
                             QStringLiteral("\\1=not opened"));
    QCOMPARE(reports,
             QStringList({"control-fetch=leak:" + firstEntry.left(80), "control-img=leak:4x4",
                          "done=1", "fetch=blocked", "iframe=blocked", "img=blocked",
                          "link=clicked", "open=not opened", "openblank=not opened",
                          "openfile=not opened", "stayed=1", "xhr=blocked"}));
    QCOMPARE(m_server->requestCount(QStringLiteral("/popup.htm")), 0);
    QCOMPARE(shownWindows(), shownBefore);
    QCOMPARE(browserViews(), viewsBefore + 1);
    QVERIFY(answerer.seen().isEmpty());
    // The page stayed where it was; no navigation to the file happened.
    QCOMPARE(window.url(), m_server->url(PaneWindow::pagePath(kind)));
    QCOMPARE(window.downloads(), 1);
    QVERIFY(!window.markup().contains(firstEntry));
    QCOMPARE(m_server->requests().filter(QStringLiteral("root")).size(), 1);
}

void TestFaults::calculatorOverLoadingMainWindow_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("paneVisible");
    QTest::newRow("main page never answers") << QStringLiteral("never") << true;
    QTest::newRow("main page refused") << QStringLiteral("refused") << false;
    QTest::newRow("main page reset") << QStringLiteral("reset") << false;
}

void TestFaults::calculatorOverLoadingMainWindow()
{
    QFETCH(QString, fault);
    QFETCH(bool, paneVisible);
    const QString path = PaneWindow::pagePath(Kind::Main);
    QUrl site = m_server->address();
    if (fault == QLatin1String("never")) {
        m_server->setNeverAnswer(path);
    } else if (fault == QLatin1String("reset")) {
        m_server->setResetBeforeAnswer(path);
    } else {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        site.setPort(probe.serverPort());
        probe.close();
    }

    PaneWindow main(Kind::Main, site, m_messages);
    main.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.window()));

    // Opened over the main window as its toolbar does, but without a nested event loop.
    FrmCal calculator(tarvello::NumberFormat(), m_messages, main.window());
    calculator.setModal(true);
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    auto *comH = calculator.findChild<QComboBox *>(QStringLiteral("comH"));
    auto *txtL = calculator.findChild<QLineEdit *>(QStringLiteral("txtL"));
    auto *txtDZ = calculator.findChild<QLineEdit *>(QStringLiteral("txtDZ"));
    auto *txtTZ = calculator.findChild<QLineEdit *>(QStringLiteral("txtTZ"));
    QVERIFY(comH && txtL && txtDZ && txtTZ);

    // Typing while the main page is on its way.
    comH->setFocus();
    QTest::keyClicks(comH, QStringLiteral("10"));
    QCOMPARE(txtDZ->text(), QStringLiteral("0.6230"));

    if (fault == QLatin1String("never")) {
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount(path) == 1, 60000);
        QTest::qWait(1000);
        QCOMPARE(main.downloads(), 0);
    } else {
        QVERIFY(main.settle(1));
    }
    QCOMPARE(main.pane()->Visible(), paneVisible);
    QCOMPARE(QApplication::activeModalWidget(), &calculator);

    // And after the main pane has failed (or while it still waits).
    txtL->setFocus();
    QTest::keyClicks(txtL, QStringLiteral("2"));
    QCOMPARE(txtTZ->text(), QStringLiteral("1.2460"));
    comH->setFocus();
    QTest::keyClick(comH, Qt::Key_Backspace);
    QTest::keyClick(comH, Qt::Key_Backspace);
    QTest::keyClicks(comH, QStringLiteral("20"));
    QCOMPARE(txtDZ->text(), QStringLiteral("2.4920"));
    QVERIFY(m_messages.boxes().isEmpty());
    calculator.close();
}

BROWSER_TEST_MAIN(TestFaults)

#include "tst_faults.moc"
