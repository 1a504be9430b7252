// The main window against a local copy of the site: layout, the gradient looks on screen, the
// page pane and its rule, the silent start page, and the toolbar opening each window modally
// and afresh.

#include "BrowserTestMain.h"
#include "DialogAnswerer.h"
#include "FrmCal.h"
#include "FrmMain.h"
#include "MessageRecorder.h"
#include "PageWatch.h"
#include "PixelProbe.h"
#include "ProgressBar.h"
#include "TestControls.h"
#include "TestServer.h"
#include "ToolbarButton.h"
#include "WebBrowser.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace {

const QColor pageColour(20, 160, 60);
const QColor bandBottom(236, 233, 216);
const QColor pageBackgroundLeft(209, 220, 240);

QString startPage(const QString &script = QString())
{
    return QStringLiteral("<html><head><title>start</title></head>"
                          "<body style=\"margin:0;background:rgb(20,160,60)\">"
                          "<script>%1</script></body></html>")
        .arg(script);
}

enum class Via { LeftClick, SpaceKey };

} // namespace

Q_DECLARE_METATYPE(Via)

class TestFrmMain : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void window();
    void panels();
    void toolbarButtons_data();
    void toolbarButtons();
    void startPageShowsInPane();
    void unreachableSiteShowsPageBackground_data();
    void unreachableSiteShowsPageBackground();
    void startPageScriptOpensNoDialog();
    void toolbarOpensWindowModallyAndAfresh_data();
    void toolbarOpensWindowModallyAndAfresh();
    void rightClickOpensNothing();

private:
    // Shows a main window for the given site and waits for its start page's rule to run.
    void showMain(const QUrl &site);
    bool startPageSettled();

    std::unique_ptr<TestServer> m_site;
    MessageRecorder m_messages;
    std::unique_ptr<FrmMain> m_main;
    std::unique_ptr<PageWatch<WebBrowser>> m_pageWatch;
};

void TestFrmMain::init()
{
    m_site = std::make_unique<TestServer>();
    m_site->setPage(QStringLiteral("/qzr/index.htm"), startPage());
    m_site->setPage(QStringLiteral("/qzr/CFDZ.htm"),
                    QStringLiteral("<html><body>化学成分</body></html>"));
    m_site->setPage(QStringLiteral("/qzr/ZWDZ.htm"),
                    QStringLiteral("<html><body>牌号对照</body></html>"));
}

void TestFrmMain::cleanup()
{
    m_pageWatch.reset();
    m_main.reset();
    m_site.reset();
}

void TestFrmMain::showMain(const QUrl &site)
{
    m_main = std::make_unique<FrmMain>(site, tarvello::NumberFormat(), m_messages);
    m_pageWatch = std::make_unique<PageWatch<WebBrowser>>(
        child<WebBrowser>(*m_main, QStringLiteral("WebBrowser1")));
    m_main->move(100, 80);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

bool TestFrmMain::startPageSettled()
{
    // A failed navigation's error page answers the reading too.
    return m_pageWatch->settle(1);
}

void TestFrmMain::window()
{
    showMain(m_site->address());
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Tarvello"));
    QCOMPARE(m_main->size(), QSize(696, 521));
    QCOMPARE(m_main->minimumSize(), QSize(696, 521));
    QCOMPARE(m_main->maximumSize(), QSize(696, 521));
    const Qt::WindowFlags flags = m_main->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!m_main->windowIcon().isNull());
    QVERIFY(m_main->windowIcon().availableSizes().contains(QSize(64, 64)));

    // The white window background shows at the right edge and left of the title band.
    QVERIFY(startPageSettled());
    QTRY_VERIFY(PixelProbe::near(PixelProbe::at(*m_main, {695, 300}), Qt::white, 0));
    QVERIFY(PixelProbe::near(PixelProbe::at(*m_main, {695, 10}), Qt::white, 0));
    QVERIFY(PixelProbe::near(PixelProbe::at(*m_main, {0, 10}), Qt::white, 0));
}

void TestFrmMain::panels()
{
    showMain(m_site->address());
    auto *band = child<ProgressBar>(*m_main, QStringLiteral("ProgressBar1"));
    auto *background = child<ProgressBar>(*m_main, QStringLiteral("PBAR"));
    auto *pane = child<WebBrowser>(*m_main, QStringLiteral("WebBrowser1"));
    QVERIFY(band && background && pane);

    QCOMPARE(band->parentWidget(), m_main.get());
    QCOMPARE(band->geometry(), QRect(1, 0, 694, 36));
    QCOMPARE(background->parentWidget(), m_main.get());
    QCOMPARE(background->geometry(), QRect(0, 24, 694, 497));
    QCOMPARE(pane->parentWidget(), background);
    QCOMPARE(pane->geometry(), QRect(-16, 8, 713, 489));
    // The band lies in front of the page background.
    const QObjectList order = m_main->children();
    QVERIFY(order.indexOf(band) > order.indexOf(background));

    // The stored properties, as the two panels read them back.
    QCOMPARE(band->Orientation(), 3);
    QCOMPARE(band->FromColor(), 0x00FFFFFF);
    QCOMPARE(band->ToColor(), 14215660);
    QCOMPARE(band->Steps(), 100);
    QCOMPARE(band->Value(), 100);
    QCOMPARE(band->BorderStyle(), 0);
    QCOMPARE(band->BorderColor(), 14737632);
    QCOMPARE(band->BackColor(), 15724527);
    QCOMPARE(background->Orientation(), 2);
    QCOMPARE(background->FromColor(), 0x00FFFFFF);
    QCOMPARE(background->ToColor(), 15785169);
    QCOMPARE(background->Steps(), 100);
    QCOMPARE(background->Value(), 100);
    QCOMPARE(background->BorderStyle(), 0);
    QCOMPARE(background->BorderColor(), 0);
    QCOMPARE(background->BackColor(), 15724527);

    // The title band on screen: white at its top, RGB 236, 233, 216 at its bottom (right of
    // the toolbar).
    QVERIFY(startPageSettled());
    QTRY_VERIFY(PixelProbe::near(PixelProbe::at(*m_main, {600, 0}), Qt::white));
    const QColor bottom = PixelProbe::at(*m_main, {600, 35});
    QVERIFY2(PixelProbe::near(bottom, bandBottom), qPrintable(PixelProbe::describe(bottom)));
}

void TestFrmMain::toolbarButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<ToolbarButton::Shape>("shape");
    QTest::addColumn<QRect>("place");

    using Shape = ToolbarButton::Shape;
    QTest::newRow("cmdCal") << QStringLiteral("cmdCal") << QStringLiteral("重量计算      ")
                            << Shape::RightSlanted << QRect(2, 1, 130, 33);
    QTest::newRow("cmdCRT") << QStringLiteral("cmdCRT") << QStringLiteral("牌号对照        ")
                            << Shape::BothSlanted << QRect(104, 1, 148, 33);
    QTest::newRow("cmdTable") << QStringLiteral("cmdTable") << QStringLiteral("化学成分     ")
                              << Shape::BothSlanted << QRect(224, 1, 148, 33);
    QTest::newRow("cmdAbout") << QStringLiteral("cmdAbout") << QStringLiteral("关于  ")
                              << Shape::LeftSlanted << QRect(344, 1, 108, 33);
}

void TestFrmMain::toolbarButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(ToolbarButton::Shape, shape);
    QFETCH(QRect, place);

    showMain(m_site->address());
    auto *button = child<ToolbarButton>(*m_main, name);
    QVERIFY(button);
    QCOMPARE(button->parentWidget(), child<ProgressBar>(*m_main, QStringLiteral("ProgressBar1")));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->shape(), shape);
    QCOMPARE(button->geometry(), place);
    QCOMPARE(button->font().pointSizeF(), 9.0);
    QVERIFY(!button->font().bold());
    QVERIFY(!button->isCheckable());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->picture().size() / button->picture().devicePixelRatio(), QSize(24, 24));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), caption.trimmed());
}

void TestFrmMain::startPageShowsInPane()
{
    showMain(m_site->address());
    QVERIFY(startPageSettled());
    auto *pane = child<WebBrowser>(*m_main, QStringLiteral("WebBrowser1"));
    QVERIFY(pane->Visible());
    QCOMPARE(m_site->requests(), QStringList{QStringLiteral("/qzr/index.htm")});
    QVERIFY(pane->Silent());

    // The page shows from below the band to the bottom, clipped by the page background.
    QTRY_VERIFY(PixelProbe::near(PixelProbe::at(*m_main, {300, 300}), pageColour));
    const QImage shown = PixelProbe::grab(*m_main);
    QVERIFY(PixelProbe::near(shown.pixelColor(0, 36), pageColour));
    QVERIFY(PixelProbe::near(shown.pixelColor(693, 520), pageColour));
    QVERIFY(PixelProbe::near(shown.pixelColor(600, 35), bandBottom));
    QVERIFY(PixelProbe::near(shown.pixelColor(694, 300), Qt::white, 0));
}

void TestFrmMain::unreachableSiteShowsPageBackground_data()
{
    QTest::addColumn<QUrl>("site");
    QTest::newRow("refused port") << TestServer::refusedAddress();
    QTest::newRow("unresolvable host") << TestServer::unresolvableAddress();
}

void TestFrmMain::unreachableSiteShowsPageBackground()
{
    QFETCH(QUrl, site);
    showMain(site);
    QVERIFY(startPageSettled());
    auto *pane = child<WebBrowser>(*m_main, QStringLiteral("WebBrowser1"));
    QVERIFY(!pane->Visible());

    // The page background's gradient: white at its right edge, RGB 209, 220, 240 at its left.
    QTRY_VERIFY(PixelProbe::near(PixelProbe::at(*m_main, {693, 300}), Qt::white));
    const QImage shown = PixelProbe::grab(*m_main);
    QVERIFY2(PixelProbe::near(shown.pixelColor(0, 300), pageBackgroundLeft),
             qPrintable(PixelProbe::describe(shown.pixelColor(0, 300))));
    QVERIFY(PixelProbe::near(shown.pixelColor(0, 520), pageBackgroundLeft));
    QVERIFY(PixelProbe::near(shown.pixelColor(693, 40), Qt::white));
    // Between the ends it runs from one to the other.
    const QColor middle = shown.pixelColor(347, 300);
    QVERIFY(middle.red() > 209 && middle.red() < 255);

    // The toolbar still works.
    auto *about = child<ToolbarButton>(*m_main, QStringLiteral("cmdAbout"));
    QString opened;
    QTimer::singleShot(200, m_main.get(), [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    QTest::mouseClick(about, Qt::LeftButton, {}, about->rect().center());
    QCOMPARE(opened, QStringLiteral("FrmAbout"));
}

void TestFrmMain::startPageScriptOpensNoDialog()
{
    m_site->setPage(QStringLiteral("/qzr/index.htm"),
                    startPage(QStringLiteral("alert('x'); confirm('y'); prompt('z');"
                                             "document.title = 'after'; undefinedCall();")));
    DialogAnswerer watcher;
    showMain(m_site->address());
    QVERIFY(startPageSettled());
    auto *pane = child<WebBrowser>(*m_main, QStringLiteral("WebBrowser1"));
    QTRY_COMPARE(pane->view()->title(), QStringLiteral("after"));
    QVERIFY(pane->Visible());
    QCOMPARE(watcher.classNames(), QStringList());
}

void TestFrmMain::toolbarOpensWindowModallyAndAfresh_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");

    QTest::newRow("cmdCal") << QStringLiteral("cmdCal") << Via::LeftClick
                            << QStringLiteral("FrmCal") << QString();
    QTest::newRow("cmdCRT") << QStringLiteral("cmdCRT") << Via::LeftClick
                            << QStringLiteral("FrmCRT") << QStringLiteral("/qzr/ZWDZ.htm");
    QTest::newRow("cmdTable") << QStringLiteral("cmdTable") << Via::LeftClick
                              << QStringLiteral("FrmTable") << QStringLiteral("/qzr/CFDZ.htm");
    QTest::newRow("cmdAbout") << QStringLiteral("cmdAbout") << Via::LeftClick
                              << QStringLiteral("FrmAbout") << QString();
    QTest::newRow("cmdCal, space key")
        << QStringLiteral("cmdCal") << Via::SpaceKey << QStringLiteral("FrmCal") << QString();
    QTest::newRow("cmdTable, space key")
        << QStringLiteral("cmdTable") << Via::SpaceKey << QStringLiteral("FrmTable")
        << QStringLiteral("/qzr/CFDZ.htm");
}

void TestFrmMain::toolbarOpensWindowModallyAndAfresh()
{
    QFETCH(QString, button);
    QFETCH(Via, via);
    QFETCH(QString, window);
    QFETCH(QString, page);

    showMain(m_site->address());
    QVERIFY(startPageSettled());
    auto *toolbarButton = child<ToolbarButton>(*m_main, button);
    QVERIFY(toolbarButton);

    for (int opening = 1; opening <= 2; ++opening) {
        struct Seen
        {
            QString objectName;
            QWidget *owner = nullptr;
            Qt::WindowModality modality = Qt::NonModal;
            bool fresh = false;
            QString pstrPar;
            bool closedByTest = false;
        } seen;
        QElapsedTimer waited;
        waited.start();
        // Runs inside the window's modal loop: look at it, then close it once its page (if
        // any) has been asked for again.
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, m_main.get(), [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (seen.objectName.isEmpty()) {
                seen.objectName = modal->objectName();
                seen.owner = modal->parentWidget();
                seen.modality = modal->windowModality();
                seen.fresh = !modal->property("openedBefore").isValid();
                modal->setProperty("openedBefore", true);
                if (auto *cal = qobject_cast<FrmCal *>(modal)) {
                    seen.pstrPar = cal->pstrPar;
                    cal->pstrPar = QStringLiteral("c"); // must not survive the closing
                }
            }
            const bool pageAsked = page.isEmpty() || m_site->requestCount(page) >= opening;
            if (pageAsked || waited.elapsed() > 30000) {
                seen.closedByTest = true;
                modal->close();
            }
        });
        look.start();
        if (via == Via::LeftClick) {
            QTest::mouseClick(toolbarButton, Qt::LeftButton, {}, toolbarButton->rect().center());
        } else {
            toolbarButton->setFocus();
            QTest::keyClick(toolbarButton, Qt::Key_Space);
        }
        look.stop();

        QCOMPARE(seen.objectName, window);
        QCOMPARE(seen.owner, m_main.get());
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QVERIFY(seen.fresh);
        QVERIFY(seen.closedByTest);
        if (window == QLatin1String("FrmCal"))
            QCOMPARE(seen.pstrPar, QStringLiteral("一般型号"));
        if (!page.isEmpty())
            QCOMPARE(m_site->requestCount(page), opening);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
    QCOMPARE(m_messages.texts(), QStringList());
}

void TestFrmMain::rightClickOpensNothing()
{
    showMain(m_site->address());
    bool opened = false;
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, m_main.get(), [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    look.start();
    for (const QString &name : {QStringLiteral("cmdCal"), QStringLiteral("cmdCRT"),
                                QStringLiteral("cmdTable"), QStringLiteral("cmdAbout")}) {
        auto *button = child<ToolbarButton>(*m_main, name);
        QTest::mouseClick(button, Qt::RightButton, {}, button->rect().center());
    }
    QTest::qWait(100);
    QVERIFY(!opened);
}

BROWSER_TEST_MAIN(TestFrmMain)
#include "tst_frm_main.moc"
