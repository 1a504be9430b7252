// Where the windows open under a window manager, as the user sees them with their frames: the
// main window, the calculator and both reference windows centred on the screen's available
// area, the About window centred over the main window, also after the main window has moved.

#include "BrowserTestMain.h"
#include "FrmAbout.h"
#include "FrmCRT.h"
#include "FrmCal.h"
#include "FrmMain.h"
#include "FrmTable.h"
#include "MessageRecorder.h"
#include "TestServer.h"

#include <QScreen>
#include <QTest>

#include <memory>

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window as the window manager has framed it, once it has.
bool framed(const QWidget &window)
{
    return QTest::qWaitFor([&] { return window.frameGeometry().size() != window.size(); }, 5000);
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void centredOnScreen_data();
    void centredOnScreen();
    void aboutCentredOnMainWindow_data();
    void aboutCentredOnMainWindow();

private:
    // Shows the main window and waits until it is framed and in place.
    void showMain();
    void checkCentred(const QWidget &window, const QPoint &centre);

    std::unique_ptr<TestServer> m_site;
    MessageRecorder m_messages;
    std::unique_ptr<FrmMain> m_main;
};

void TestWindowPlacement::init()
{
    m_site = std::make_unique<TestServer>();
    for (const char *path : {"/qzr/index.htm", "/qzr/CFDZ.htm", "/qzr/ZWDZ.htm"})
        m_site->setPage(QString::fromLatin1(path), QStringLiteral("<html><body></body></html>"));
    m_main = std::make_unique<FrmMain>(m_site->address(), tarvello::NumberFormat(), m_messages);
}

void TestWindowPlacement::cleanup()
{
    m_main.reset();
    m_site.reset();
}

void TestWindowPlacement::showMain()
{
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    QVERIFY2(framed(*m_main), "the window manager framed no window");
}

void TestWindowPlacement::checkCentred(const QWidget &window, const QPoint &centre)
{
    QVERIFY2(framed(window), qPrintable(window.objectName() + " has no frame"));
    // The frame is known a moment after the window shows; then the window is placed again.
    const auto offset = [&] {
        return window.frameGeometry().center() - centre;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        offset().manhattanLength() <= 1,
        qPrintable(QStringLiteral("%1 at %2, centre %3,%4")
                       .arg(window.objectName(), describe(window.frameGeometry()))
                       .arg(centre.x())
                       .arg(centre.y())),
        5000);
    // Placed by its whole frame, not by its client area.
    QVERIFY(window.frameGeometry().top() < window.geometry().top());
}

void TestWindowPlacement::centredOnScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("FrmMain") << QStringLiteral("FrmMain");
    QTest::newRow("FrmCal") << QStringLiteral("FrmCal");
    QTest::newRow("FrmCRT") << QStringLiteral("FrmCRT");
    QTest::newRow("FrmTable") << QStringLiteral("FrmTable");
}

void TestWindowPlacement::centredOnScreen()
{
    QFETCH(QString, window);
    showMain();
    const QPoint centre = m_main->screen()->availableGeometry().center();
    if (window == QLatin1String("FrmMain")) {
        checkCentred(*m_main, centre);
        return;
    }
    // The main window away from the centre: the others still centre on the screen.
    m_main->move(20, 30);
    QTRY_COMPARE(m_main->frameGeometry().topLeft(), QPoint(20, 30));
    std::unique_ptr<QDialog> shown;
    if (window == QLatin1String("FrmCal"))
        shown = std::make_unique<FrmCal>(tarvello::NumberFormat(), m_messages, m_main.get());
    else if (window == QLatin1String("FrmCRT"))
        shown = std::make_unique<FrmCRT>(m_site->address(), m_main.get());
    else
        shown = std::make_unique<FrmTable>(m_site->address(), m_main.get());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    checkCentred(*shown, centre);
}

void TestWindowPlacement::aboutCentredOnMainWindow_data()
{
    QTest::addColumn<QPoint>("mainAt"); // empty: where it opened
    QTest::newRow("main window where it opened") << QPoint();
    QTest::newRow("main window moved") << QPoint(40, 50);
    QTest::newRow("main window moved to the right") << QPoint(520, 400);
}

void TestWindowPlacement::aboutCentredOnMainWindow()
{
    QFETCH(QPoint, mainAt);
    showMain();
    if (!mainAt.isNull()) {
        m_main->move(mainAt);
        QTRY_COMPARE(m_main->frameGeometry().topLeft(), mainAt);
    }
    FrmAbout about(m_main.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    checkCentred(about, m_main->frameGeometry().center());
}

BROWSER_TEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
