// What a screen reader can say about the calculator window: every control a user reads or types
// in carries its caption as the accessible label, for every shape and after every shape change,
// also once the boxes hold values; the results are readable through the text interface.

#include "AccessibleProbe.h"
#include "CatalogueText.h"
#include "FrmCal.h"
#include "MessageRecorder.h"
#include "NumberFormat.h"
#include "ShapeCatalogue.h"
#include "TestControls.h"
#include "WeightEngine.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

QString utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// Combo boxes reach the reader through either their name or a labelled-by relation (on Linux
// their name is their current text); every other control must carry the caption as its name.
void checkAnnounced(QWidget *control, const QString &caption, const QString &when)
{
    const AccessibleProbe probe(control);
    QVERIFY2(probe.valid(), qPrintable(control->objectName()));
    QVERIFY2(!probe.state().invisible, qPrintable(control->objectName() + " is not in view"));
    const QString message = QStringLiteral("%1 %2: expected \"%3\", reader gets %4")
                                .arg(control->objectName(), when, caption, probe.describe());
    if (probe.role() == QAccessible::ComboBox)
        QVERIFY2(probe.announcedLabels().contains(caption), qPrintable(message));
    else
        QVERIFY2(probe.name() == caption, qPrintable(message));
}

} // namespace

class TestAccessibilityCalculator : public QObject
{
    Q_OBJECT
private slots:
    void inputsAnnouncedByCaptions_data();
    void inputsAnnouncedByCaptions();
    void shapeListAndCloseButton();
};

void TestAccessibilityCalculator::inputsAnnouncedByCaptions_data()
{
    QTest::addColumn<int>("previous"); // shape selected before, -1: the load state
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second"); // empty: the slot is hidden
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("sectionClass");

    // Each shape from the load state, and after the one before it (the same inputs or not);
    // the captions come from the catalogue.
    for (const tarvello::ShapeLayout &layout : tarvello::ShapeCatalogue::layouts()) {
        const int shape = int(layout.kind);
        for (const int previous : {-1, shape == 0 ? 8 : shape - 1}) {
            QTest::addRow("%d after %d", shape, previous)
                << previous << shape << fromCatalogue(layout.firstCaption)
                << fromCatalogue(layout.secondCaption) << fromCatalogue(layout.thirdCaption)
                << fromCatalogue(layout.classCaption);
        }
    }
}

void TestAccessibilityCalculator::inputsAnnouncedByCaptions()
{
    QFETCH(int, previous);
    QFETCH(int, shape);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, sectionClass);

    const tarvello::NumberFormat format;
    MessageRecorder messages;
    FrmCal window(format, messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (previous >= 0)
        clickShape(window, previous);
    if (previous >= 0 || shape != 0)
        clickShape(window, shape);

    const bool firstInList = shape <= 3;
    QWidget *firstBox = firstInList ? child(window, "comH") : child(window, "txtH");
    QWidget *hiddenFirst = firstInList ? child(window, "txtH") : child(window, "comH");
    auto *txtW = child<QLineEdit>(window, "txtW");
    auto *txtSH = child<QLineEdit>(window, "txtSH");
    auto *txtL = child<QLineEdit>(window, "txtL");
    auto *combo1 = child<QComboBox>(window, "Combo1");

    // The boxes of slots the shape does not use are out of view, so a reader skips them.
    QVERIFY(AccessibleProbe(hiddenFirst).state().invisible);
    QCOMPARE(AccessibleProbe(txtW).state().invisible, second.isEmpty());
    QCOMPARE(AccessibleProbe(txtSH).state().invisible, third.isEmpty());
    QCOMPARE(AccessibleProbe(combo1).state().invisible, sectionClass.isEmpty());

    QList<QPair<QWidget *, QString>> captioned{
        {child(window, "lstName"), QStringLiteral("计算类别:")},
        {child(window, "comType"), QStringLiteral("材质：")},
        {firstBox, first},
        {txtL, fromCatalogue(tarvello::ShapeCatalogue::LengthCaption)},
        {child(window, "txtDZ"), QStringLiteral("理论单重G(kg/m)")},
        {child(window, "txtTZ"), QStringLiteral("理论单重*长度(kg)")}};
    if (!second.isEmpty())
        captioned.append({txtW, second});
    if (!third.isEmpty())
        captioned.append({txtSH, third});
    if (!sectionClass.isEmpty())
        captioned.append({combo1, sectionClass});

    for (const auto &[control, caption] : captioned)
        checkAnnounced(control, caption, QStringLiteral("while empty"));

    // A reader names a field by its caption whatever it holds, so fill every shown box.
    typeInto(firstBox, QStringLiteral("20"));
    if (!second.isEmpty())
        typeInto(txtW, QStringLiteral("2"));
    if (!third.isEmpty())
        typeInto(txtSH, QStringLiteral("10"));
    typeInto(txtL, QStringLiteral("2"));
    QVERIFY(messages.texts().isEmpty());
    for (const auto &[control, caption] : captioned)
        checkAnnounced(control, caption, QStringLiteral("holding values"));

    // The reader reads the results the window shows, as the engine computes them.
    const QString unitWeight =
        utf8(format.format(tarvello::WeightEngine::UnitWeight(shape, 20, 2, 10, "一般型号", 0)));
    const QString total = utf8(
        format.format(tarvello::WeightEngine::TotalWeight(unitWeight.toStdString(), 2, format)));
    const AccessibleProbe txtDZ(child(window, "txtDZ"));
    const AccessibleProbe txtTZ(child(window, "txtTZ"));
    QCOMPARE(txtDZ.shownText(), unitWeight);
    QCOMPARE(txtTZ.shownText(), total);
    QVERIFY(txtDZ.state().readOnly);
    QVERIFY(txtTZ.state().readOnly);
}

void TestAccessibilityCalculator::shapeListAndCloseButton()
{
    MessageRecorder messages;
    FrmCal window(tarvello::NumberFormat(), messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const AccessibleProbe list(child(window, "lstName"));
    QCOMPARE(list.role(), QAccessible::List);
    const QStringList titles{"圆钢",       "方钢",     "六角钢", "八角钢", "扁钢", "等边角钢",
                             "不等边角钢", "无缝钢管", "槽钢",   "工字钢", "钢板", "方管/矩形管"};
    QAccessibleInterface *listInterface =
        QAccessible::queryAccessibleInterface(child(window, "lstName"));
    QStringList entries;
    for (int i = 0; i < listInterface->childCount(); ++i)
        entries << listInterface->child(i)->text(QAccessible::Name);
    QCOMPARE(entries, titles);

    const AccessibleProbe close(child(window, "MyCmd1"));
    QCOMPARE(close.name(), QStringLiteral("关闭"));
    QCOMPARE(AccessibleProbe(&window).name(), QStringLiteral("重量计算"));
}

QTEST_MAIN(TestAccessibilityCalculator)
#include "tst_accessibility_calculator.moc"
