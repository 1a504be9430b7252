// What a screen reader can say about the shell's windows: the toolbar buttons by their visible
// captions, pressable; the About window's button and texts; the reference windows' notice.
// The windows are not shown, so no browser starts.

#include "AccessibleProbe.h"
#include "FrmAbout.h"
#include "FrmCRT.h"
#include "FrmMain.h"
#include "FrmTable.h"
#include "MessageRecorder.h"
#include "NumberFormat.h"
#include "TestControls.h"

#include <QTest>
#include <QUrl>

namespace {

const QUrl unreachableSite(QStringLiteral("http://tarvello.invalid/"));

} // namespace

class TestAccessibilityShell : public QObject
{
    Q_OBJECT
private slots:
    void toolbarButtons_data();
    void toolbarButtons();
    void aboutWindow();
    void referenceNotice_data();
    void referenceNotice();
};

void TestAccessibilityShell::toolbarButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("cmdCal") << "cmdCal"
                            << "重量计算";
    QTest::newRow("cmdCRT") << "cmdCRT"
                            << "牌号对照";
    QTest::newRow("cmdTable") << "cmdTable"
                              << "化学成分";
    QTest::newRow("cmdAbout") << "cmdAbout"
                              << "关于";
}

void TestAccessibilityShell::toolbarButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    MessageRecorder messages;
    FrmMain window(unreachableSite, tarvello::NumberFormat(), messages);

    const AccessibleProbe probe(child(window, button));
    QVERIFY(probe.valid());
    QCOMPARE(probe.name(), name);
    QCOMPARE(probe.role(), QAccessible::Button);
    QVERIFY2(probe.actionNames().contains(QAccessibleActionInterface::pressAction()),
             qPrintable(probe.actionNames().join(", ")));
    QCOMPARE(AccessibleProbe(&window).name(), QStringLiteral("Tarvello"));
}

void TestAccessibilityShell::aboutWindow()
{
    FrmAbout window;
    QCOMPARE(AccessibleProbe(&window).name(), QStringLiteral("关于"));
    QCOMPARE(AccessibleProbe(child(window, QStringLiteral("MyCmd1"))).name(),
             QStringLiteral("确定"));
    QCOMPARE(AccessibleProbe(child(window, QStringLiteral("Label1_1"))).name(),
             QStringLiteral("有关不锈钢Tarvello。"));
    QCOMPARE(AccessibleProbe(child(window, QStringLiteral("Label3"))).name(),
             QStringLiteral("不锈钢重量计算，化学成份表，中外牌号对照表。"));
    QCOMPARE(AccessibleProbe(child(window, QStringLiteral("Label2_1"))).name(),
             QStringLiteral("版本1.0.0.0"));
}

void TestAccessibilityShell::referenceNotice_data()
{
    QTest::addColumn<bool>("composition");
    QTest::addColumn<QString>("title");
    QTest::newRow("FrmTable") << true << "化学成分";
    QTest::newRow("FrmCRT") << false << "牌号对照";
}

void TestAccessibilityShell::referenceNotice()
{
    QFETCH(bool, composition);
    QFETCH(QString, title);
    std::unique_ptr<QWidget> window;
    if (composition)
        window = std::make_unique<FrmTable>(unreachableSite);
    else
        window = std::make_unique<FrmCRT>(unreachableSite);
    QCOMPARE(AccessibleProbe(window.get()).name(), title);
    QCOMPARE(AccessibleProbe(child(*window, QStringLiteral("Label2"))).name(),
             QStringLiteral("此功能需连网，请查看网路是否连接！"));
}

QTEST_MAIN(TestAccessibilityShell)
#include "tst_accessibility_shell.moc"
