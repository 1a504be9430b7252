// FrmTable and FrmCRT against a local server: their settings, the page each opens, the notice
// behind the pane when the site cannot be reached, the browser's own dialogs kept, and no key
// that closes them.

#include "BrowserTestMain.h"
#include "DialogAnswerer.h"
#include "FrmCRT.h"
#include "FrmTable.h"
#include "PageWatch.h"
#include "PixelProbe.h"
#include "TestServer.h"
#include "WebBrowser.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <memory>

namespace {

const QColor windowColour(209, 220, 240);
const QString notice = QStringLiteral("此功能需连网，请查看网路是否连接！");

std::unique_ptr<ReferenceWindow> makeWindow(const QString &kind, const QUrl &site, QWidget *owner)
{
    if (kind == QLatin1String("FrmTable"))
        return std::make_unique<FrmTable>(site, owner);
    return std::make_unique<FrmCRT>(site, owner);
}

} // namespace

class TestReferenceWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void settings_data();
    void settings();
    void opensItsPage_data();
    void opensItsPage();
    void unreachableSiteShowsNotice_data();
    void unreachableSiteShowsNotice();
    void keepsBrowserDialogs_data();
    void keepsBrowserDialogs();
    void keysDoNotClose_data();
    void keysDoNotClose();

private:
    // Shows the window and waits for its first download and the rule's reading of it.
    bool showAndSettle(ReferenceWindow &window);

    std::unique_ptr<TestServer> m_site;
};

void TestReferenceWindows::init()
{
    m_site = std::make_unique<TestServer>();
    const QString page = QStringLiteral(
        "<html><body style=\"margin:0;background:rgb(250,240,20)\">%1</body></html>");
    m_site->setPage(QStringLiteral("/qzr/CFDZ.htm"), page.arg(QStringLiteral("化学成分")));
    m_site->setPage(QStringLiteral("/qzr/ZWDZ.htm"), page.arg(QStringLiteral("牌号对照")));
}

void TestReferenceWindows::cleanup()
{
    m_site.reset();
}

bool TestReferenceWindows::showAndSettle(ReferenceWindow &window)
{
    PageWatch watch(window.findChild<WebBrowser *>(QStringLiteral("WebBrowser1")));
    window.show();
    return watch.settle(1);
}

void TestReferenceWindows::settings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("pane");
    QTest::addColumn<QRect>("label");

    QTest::newRow("FrmTable") << QStringLiteral("FrmTable") << QStringLiteral("化学成分")
                              << QSize(845, 779) << QRect(0, 0, 841, 777)
                              << QRect(290, 112, 265, 89);
    QTest::newRow("FrmCRT") << QStringLiteral("FrmCRT") << QStringLiteral("牌号对照")
                            << QSize(842, 781) << QRect(0, 0, 841, 801) << QRect(289, 96, 265, 89);
}

void TestReferenceWindows::settings()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QRect, pane);
    QFETCH(QRect, label);

    // An owner away from the centre: the window still centres on the screen.
    QWidget owner;
    owner.setGeometry(10, 10, 300, 200);
    owner.show();
    auto window = makeWindow(kind, m_site->address(), &owner);
    QCOMPARE(window->objectName(), kind);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->parentWidget(), &owner);
    QCOMPARE(window->minimumSize(), client);
    QCOMPARE(window->maximumSize(), client);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!window->windowIcon().isNull());

    auto *webBrowser1 = window->findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    auto *label2 = window->findChild<QLabel *>(QStringLiteral("Label2"));
    QVERIFY(webBrowser1 && label2);
    QCOMPARE(webBrowser1->geometry(), pane);
    QVERIFY(!webBrowser1->Silent());
    QCOMPARE(label2->geometry(), label);
    QCOMPARE(label2->text(), notice);
    QCOMPARE(label2->font().pointSizeF(), 10.5);
    QVERIFY(label2->wordWrap());
    QCOMPARE(label2->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(!label2->autoFillBackground());
    QCOMPARE(label2->palette().color(QPalette::WindowText),
             label2->palette().color(QPalette::ButtonText));
    // The pane lies in front of the notice.
    QVERIFY(window->children().indexOf(webBrowser1) > window->children().indexOf(label2));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label2);
    QCOMPARE(accessible->text(QAccessible::Name), notice);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestReferenceWindows::opensItsPage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("paneBottom");
    QTest::newRow("FrmTable") << QStringLiteral("FrmTable") << QStringLiteral("/qzr/CFDZ.htm")
                              << 776;
    QTest::newRow("FrmCRT") << QStringLiteral("FrmCRT") << QStringLiteral("/qzr/ZWDZ.htm") << 780;
}

void TestReferenceWindows::opensItsPage()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(int, paneBottom);

    auto window = makeWindow(kind, m_site->address(), nullptr);
    QVERIFY(showAndSettle(*window));
    QCOMPARE(m_site->requests(), QStringList{path});
    auto *pane = window->findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    QVERIFY(pane->Visible());

    // The page covers the notice; the window's colour shows in the strip right of the pane.
    const QColor page(250, 240, 20);
    QTRY_VERIFY(PixelProbe::near(PixelProbe::at(*window, {400, 140}), page));
    const QImage shown = PixelProbe::grab(*window);
    QVERIFY(PixelProbe::near(shown.pixelColor(840, paneBottom), page));
    QVERIFY(PixelProbe::near(shown.pixelColor(841, 300), windowColour, 0));
}

void TestReferenceWindows::unreachableSiteShowsNotice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QUrl>("site");
    QTest::newRow("FrmTable, refused port")
        << QStringLiteral("FrmTable") << TestServer::refusedAddress();
    QTest::newRow("FrmTable, unresolvable host")
        << QStringLiteral("FrmTable") << TestServer::unresolvableAddress();
    QTest::newRow("FrmCRT, refused port")
        << QStringLiteral("FrmCRT") << TestServer::refusedAddress();
    QTest::newRow("FrmCRT, unresolvable host")
        << QStringLiteral("FrmCRT") << TestServer::unresolvableAddress();
}

void TestReferenceWindows::unreachableSiteShowsNotice()
{
    QFETCH(QString, kind);
    QFETCH(QUrl, site);

    auto window = makeWindow(kind, site, nullptr);
    QVERIFY(showAndSettle(*window));
    auto *pane = window->findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    auto *label2 = window->findChild<QLabel *>(QStringLiteral("Label2"));
    QVERIFY(!pane->Visible());
    QVERIFY(label2->isVisible());

    // The notice's text on the window's colour: dark text pixels inside the label, the plain
    // colour around it.
    QTRY_VERIFY(PixelProbe::near(PixelProbe::at(*window, {400, 400}), windowColour, 0));
    const QImage shown = PixelProbe::grab(*window);
    int textPixels = 0;
    const QRect place = label2->geometry();
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor colour = shown.pixelColor(x, y);
            if (colour.lightness() < 100)
                ++textPixels;
            else
                QVERIFY(colour.blue() >= colour.red()); // nothing but text on the light blue
        }
    }
    QVERIFY2(textPixels > 100, qPrintable(QString::number(textPixels)));
    QVERIFY(PixelProbe::near(shown.pixelColor(place.left() - 2, place.top() + 5), windowColour, 0));

    // The next good page shows the pane again.
    QSignalSpy downloads(pane, &WebBrowser::DownloadComplete);
    QUrl good = m_site->address();
    good.setPath(QStringLiteral("/qzr/CFDZ.htm"));
    pane->Navigate2(good);
    QTRY_VERIFY_WITH_TIMEOUT(downloads.count() >= 1, 30000);
    QTRY_VERIFY(pane->Visible());
    QTRY_VERIFY(PixelProbe::near(PixelProbe::at(*window, {400, 140}), QColor(250, 240, 20)));
}

void TestReferenceWindows::keepsBrowserDialogs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::newRow("FrmTable") << QStringLiteral("FrmTable") << QStringLiteral("/qzr/CFDZ.htm");
    QTest::newRow("FrmCRT") << QStringLiteral("FrmCRT") << QStringLiteral("/qzr/ZWDZ.htm");
}

void TestReferenceWindows::keepsBrowserDialogs()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    m_site->setPage(path, QStringLiteral("<html><body><script>alert('x');"
                                         "document.title = 'after';</script></body></html>"));
    auto window = makeWindow(kind, m_site->address(), nullptr);
    DialogAnswerer watcher;
    watcher.expect(window.get());
    QVERIFY(showAndSettle(*window));
    auto *pane = window->findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    QTRY_COMPARE(pane->view()->title(), QStringLiteral("after"));
    QCOMPARE(watcher.classNames(), QStringList{QStringLiteral("QMessageBox")});
}

void TestReferenceWindows::keysDoNotClose_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::newRow("FrmTable, Esc") << QStringLiteral("FrmTable") << int(Qt::Key_Escape);
    QTest::newRow("FrmTable, Enter") << QStringLiteral("FrmTable") << int(Qt::Key_Return);
    QTest::newRow("FrmCRT, Esc") << QStringLiteral("FrmCRT") << int(Qt::Key_Escape);
    QTest::newRow("FrmCRT, Enter") << QStringLiteral("FrmCRT") << int(Qt::Key_Return);
}

void TestReferenceWindows::keysDoNotClose()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QWidget owner;
    auto window = makeWindow(kind, m_site->address(), &owner);
    QVERIFY(showAndSettle(*window));
    QSignalSpy finished(window.get(), &QDialog::finished);

    QTest::keyClick(window.get(), Qt::Key(key));
    // Keys the page does not take come back to the window through the pane.
    auto *pane = window->findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    QTest::keyClick(pane->view()->focusProxy() ? pane->view()->focusProxy() : pane->view(),
                    Qt::Key(key));
    QTest::qWait(200);
    QVERIFY(window->isVisible());
    QCOMPARE(finished.count(), 0);

    // The title bar's close button still closes it.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
}

BROWSER_TEST_MAIN(TestReferenceWindows)
#include "tst_reference_windows.moc"
