// Writes screenshots of the tool's windows, as the X server shows them, into the build
// directory's screenshots/ folder: the main window with the site's start page and offline,
// the calculator, both reference windows online and offline, and the About window.

#include "BrowserTestMain.h"
#include "FrmAbout.h"
#include "FrmCRT.h"
#include "FrmCal.h"
#include "FrmMain.h"
#include "FrmTable.h"
#include "MessageRecorder.h"
#include "PageWatch.h"
#include "PixelProbe.h"
#include "TestServer.h"
#include "WebBrowser.h"

#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windows_data();
    void windows();

private:
    std::unique_ptr<TestServer> m_site;
};

namespace {

// Waits until the window's page pane (if any) has settled and the page has been drawn.
void settle(QWidget &window)
{
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (auto *pane = window.findChild<WebBrowser *>(QStringLiteral("WebBrowser1"))) {
        PageWatch watch(pane);
        QVERIFY(watch.settle(1));
    }
    QTest::qWait(800); // the engine draws its frame a little after the load
}

} // namespace

void TestScreenshots::initTestCase()
{
    m_site = std::make_unique<TestServer>();
    QVERIFY(m_site->serveFolder(QStringLiteral(TARVELLO_SITE_FOLDER "/qzr"),
                                QStringLiteral("/qzr")) >= 3);
    QVERIFY(QDir().mkpath(QStringLiteral(TARVELLO_SCREENSHOT_DIR)));
}

void TestScreenshots::windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QSize>("size");

    QTest::newRow("main") << QStringLiteral("main") << true << QSize(696, 521);
    QTest::newRow("main-offline") << QStringLiteral("main") << false << QSize(696, 521);
    QTest::newRow("calculator") << QStringLiteral("calculator") << true << QSize();
    QTest::newRow("FrmCRT") << QStringLiteral("FrmCRT") << true << QSize(842, 781);
    QTest::newRow("FrmCRT-offline") << QStringLiteral("FrmCRT") << false << QSize(842, 781);
    QTest::newRow("FrmTable") << QStringLiteral("FrmTable") << true << QSize(845, 779);
    QTest::newRow("FrmTable-offline") << QStringLiteral("FrmTable") << false << QSize(845, 779);
    QTest::newRow("about") << QStringLiteral("about") << true << QSize(405, 233);
}

void TestScreenshots::windows()
{
    QFETCH(QString, window);
    QFETCH(bool, online);
    QFETCH(QSize, size);

    const QUrl site = online ? m_site->address() : TestServer::refusedAddress();
    MessageRecorder messages;
    FrmMain frmMain(site, tarvello::NumberFormat(), messages);
    frmMain.show();
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("calculator"))
        shown = std::make_unique<FrmCal>(tarvello::NumberFormat(), messages, &frmMain);
    else if (window == QLatin1String("FrmCRT"))
        shown = std::make_unique<FrmCRT>(site, &frmMain);
    else if (window == QLatin1String("FrmTable"))
        shown = std::make_unique<FrmTable>(site, &frmMain);
    else if (window == QLatin1String("about"))
        shown = std::make_unique<FrmAbout>(&frmMain);
    QWidget &target = shown ? *shown : frmMain;
    target.show();
    settle(target);

    const QImage image = PixelProbe::grab(target);
    if (size.isValid())
        QCOMPARE(image.size(), size);
    const QString file = QStringLiteral(TARVELLO_SCREENSHOT_DIR "/%1.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(image.save(file));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 20);
    QCOMPARE(messages.texts(), QStringList());
}

BROWSER_TEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
