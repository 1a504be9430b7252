/*
 * Exercises the ProgressBar control through its properties, its stored-property interface and the
 * pixels it draws. Bars are loaded from a PropertyStore or changed through setters, then getters,
 * PropertyChanged reports and grabbed pixels are compared with expected values. Colours go in as
 * OLE integers and come out as Qt pixels, so rgbOf and pixelAt bring both to one 24-bit form.
 * initTestCase installs edgePalette application-wide first, and the expected face and edge colours
 * come from it. The later tests cover the drawing surface being built, released, busy or
 * impossible to create.
 */
#include "OleColor.h"
#include "ProgressBar.h"
#include "PropertyStore.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <stdexcept>

namespace {

constexpr qint32 black = 0x00000000;
constexpr qint32 red = 0x000000FF;
constexpr qint32 green = 0x0000FF00;
constexpr qint32 blue = 0x00FF0000;
constexpr qint32 white = 0x00FFFFFF;
constexpr qint32 int32Max = std::numeric_limits<qint32>::max();
constexpr qint32 int32Min = std::numeric_limits<qint32>::min();

// Swaps 0x00BBGGRR to Qt's 0xRRGGBB and drops the alpha that qRgb sets to 255, so 0x00123456
// becomes 0x563412. The other side of a comparison needs the same mask.
QRgb rgbOf(qint32 ole)
{
    return qRgb(ole & 255, (ole >> 8) & 255, (ole >> 16) & 255) & 0xFFFFFF;
}

// Grabs the widget with its children, whether shown or not, and masks off alpha to match rgbOf. x
// and y are image pixels, equal to widget coordinates at a device pixel ratio of 1.
QRgb pixelAt(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixel(x, y) & 0xFFFFFF;
}

// A bar loaded from stored properties, as a window's form loads it.
struct Bar
{
    // Declared before bar because members are initialised in this order and bar needs its parent.
    // The window also owns bar and deletes it.
    QWidget window;
    ProgressBar *bar;

    Bar(const QSize &size, const QVariantMap &stored)
        : bar(new ProgressBar(&window))
    {
        window.resize(size + QSize(20, 20));
        bar->setGeometry(QRect(QPoint(5, 5), size));
        PropertyStore store;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store.write(it.key(), it.value());
        bar->ReadProperties(store);
    }
};

// Writes into the middle of a redraw, as a re-entrant setter would.
class ReenteringBar : public ProgressBar
{
public:
    using ProgressBar::ProgressBar;
    qint32 valueDuringRedraw = -1;

protected:
    // Called while the bar is being redrawn. The request is copied and cleared before setValue, so
    // a nested or later redraw does not write it again.
    void drawOverlay(QPainter &) override
    {
        if (valueDuringRedraw < 0)
            return;
        const qint32 v = valueDuringRedraw;
        valueDuringRedraw = -1;
        setValue(v);
    }
};

// Gives the button face and the four edge roles colours that differ from one another, so borders
// can tell which role painted a pixel.
QPalette edgePalette()
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::All, QPalette::Button, QColor(236, 233, 216));
    p.setColor(QPalette::All, QPalette::Light, QColor(255, 255, 250));
    p.setColor(QPalette::All, QPalette::Midlight, QColor(241, 239, 226));
    p.setColor(QPalette::All, QPalette::Dark, QColor(172, 168, 153));
    p.setColor(QPalette::All, QPalette::Shadow, QColor(113, 111, 100));
    return p;
}

} // namespace

// Qt Test runs initTestCase first, then the slots in declaration order, once per row where a
// matching _data slot exists. The application palette is the state they share.
class TestProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setPalette(edgePalette()); }
    void settersClampAndReport_data();
    void settersClampAndReport();
    void stepOverflowReachesTheCaller_data();
    void stepOverflowReachesTheCaller();
    void lineCountFollowsValue_data();
    void lineCountFollowsValue();
    void orientationEnds_data();
    void orientationEnds();
    void borders_data();
    void borders();
    void colourTranslation();
    void descriptionStrings_data();
    void descriptionStrings();
    void loadTakesStoredValuesAsTheyAre();
    void saveWritesKeysInOrderWithoutReports();
    void surfaceLifecycle();
    void busyRedrawReturnsAtOnce();
    void failuresPassedOnOrSwallowed();
    void childrenLieOverTheFace();
};

// steps and value are loaded as stored, then assigned goes through the setter or Step. Value is
// held between 0 and Steps, with zero winning: 5 against a stored Steps of -7 ends at 0, not -7.
// Lowering Steps leaves Value alone, so 80 survives Steps going to 50. Step adds and then clamps:
// 95 + 10 gives 100, 50 - 200 gives 0.
void TestProgressBar::settersClampAndReport_data()
{
    QTest::addColumn<qint32>("steps");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("property");
    QTest::addColumn<qint32>("assigned");
    QTest::addColumn<qint32>("expectedSteps");
    QTest::addColumn<qint32>("expectedValue");

    QTest::newRow("Value above Steps") << 100 << 0 << "Value" << 150 << 100 << 100;
    QTest::newRow("Value below zero") << 100 << 40 << "Value" << -5 << 100 << 0;
    QTest::newRow("Value inside") << 100 << 0 << "Value" << 37 << 100 << 37;
    QTest::newRow("Value unchanged") << 100 << 37 << "Value" << 37 << 100 << 37;
    QTest::newRow("Steps below zero") << 100 << 0 << "Steps" << -3 << 0 << 0;
    QTest::newRow("Value with Steps 0") << 0 << 0 << "Value" << 10 << 0 << 0;
    QTest::newRow("Steps lowered below Value") << 100 << 80 << "Steps" << 50 << 50 << 80;
    QTest::newRow("Value with a stored negative Steps") << -7 << 0 << "Value" << 5 << -7 << 0;
    QTest::newRow("Step 10 from 95") << 100 << 95 << "Step" << 10 << 100 << 100;
    QTest::newRow("Step -200 from 50") << 100 << 50 << "Step" << -200 << 100 << 0;
    QTest::newRow("Step 5 from 20") << 100 << 20 << "Step" << 5 << 100 << 25;
}

// Expects exactly one report per call, even when nothing changes, as in the row that assigns 37
// over 37. Step reports under the name Value, the property it alters.
void TestProgressBar::settersClampAndReport()
{
    QFETCH(qint32, steps);
    QFETCH(qint32, value);
    QFETCH(QString, property);
    QFETCH(qint32, assigned);
    QFETCH(qint32, expectedSteps);
    QFETCH(qint32, expectedValue);
    Bar b(QSize(60, 10), {{"Steps", steps}, {"Value", value}});
    QSignalSpy reports(b.bar, &UserControl::PropertyChanged);

    if (property == "Step")
        b.bar->Step(assigned);
    else
        QVERIFY(b.bar->setProperty(qPrintable(property), assigned));
    QCOMPARE(b.bar->Steps(), expectedSteps);
    QCOMPARE(b.bar->Value(), expectedValue);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), property == "Step" ? QString("Value") : property);
}

// The sum itself leaves the 32-bit range in these rows, unlike 95 + 10, which fits and is clamped.
// The last row brings in -5 through the stored properties, because setValue would raise it to 0.
// The overflow must be detected before Value is stored or reported.
void TestProgressBar::stepOverflowReachesTheCaller_data()
{
    QTest::addColumn<qint32>("steps");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<qint32>("step");
    QTest::newRow("beyond the top") << int32Max << int32Max - 1 << int32Max;
    QTest::newRow("one past the top") << int32Max << int32Max << 1;
    QTest::newRow("below the bottom from a stored negative") << 100 << -5 << int32Min;
}

void TestProgressBar::stepOverflowReachesTheCaller()
{
    QFETCH(qint32, steps);
    QFETCH(qint32, value);
    QFETCH(qint32, step);
    Bar b(QSize(60, 10), {{"Steps", steps}, {"Value", value}});
    QSignalSpy reports(b.bar, &UserControl::PropertyChanged);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, b.bar->Step(step));
    QCOMPARE(b.bar->Value(), value);
    QCOMPARE(reports.count(), 0);
}

// The last line drawn is 255 * Value / Steps rounded down: 50 of 100 gives 127.5 and so 127, 3 of
// 7 gives 109, 999 of 1000 gives 254. -1 stands for no line at all, which applies to Value 0 and
// to Steps 0, where the division is impossible. A Value above Steps counts as full.
void TestProgressBar::lineCountFollowsValue_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<qint32>("steps");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<int>("lastLine");

    // 255 pixels along the axis: one logical unit per pixel, and line i has red = i.
    for (int orientation : {1, 0, 2, 3}) {
        QTest::addRow("o%d Steps 100 Value 50", orientation) << orientation << 100 << 50 << 127;
        QTest::addRow("o%d Steps 100 Value 1", orientation) << orientation << 100 << 1 << 2;
        QTest::addRow("o%d Steps 100 Value 100", orientation) << orientation << 100 << 100 << 255;
        QTest::addRow("o%d Value 0", orientation) << orientation << 100 << 0 << -1;
    }
    QTest::newRow("Steps 0 Value 0") << 1 << 0 << 0 << -1;
    QTest::newRow("Steps 7 Value 3") << 1 << 7 << 3 << 109;
    QTest::newRow("Steps 1000 Value 999") << 1 << 1000 << 999 << 254;
    QTest::newRow("stored Value above Steps") << 1 << 100 << 150 << 255;
}

void TestProgressBar::lineCountFollowsValue()
{
    QFETCH(int, orientation);
    QFETCH(qint32, steps);
    QFETCH(qint32, value);
    QFETCH(int, lastLine);
    // Refers to the gradient lines, not the bar: in orientations 0 and 3 progress runs vertically,
    // so the lines lie across a bar 12 wide and 255 high.
    const bool horizontal = orientation == 0 || orientation == 3;
    const bool fromFar = orientation == 0 || orientation == 2;
    Bar b(horizontal ? QSize(12, 255) : QSize(255, 12), {{"Orientation", orientation},
                                                         {"FromColor", black},
                                                         {"ToColor", red},
                                                         {"BackColor", green},
                                                         {"BorderStyle", 0},
                                                         {"Steps", steps},
                                                         {"Value", value}});
    const QImage shot = b.bar->grab().toImage();
    QCOMPARE(shot.size(), horizontal ? QSize(12, 255) : QSize(255, 12));

    // Walk along the axis from the FromColor end.
    int highest = -1;
    int filled = 0;
    for (int k = 0; k < 255; ++k) {
        const int p = fromFar ? 254 - k : k;
        const QRgb rgb = (horizontal ? shot.pixel(6, p) : shot.pixel(p, 6)) & 0xFFFFFF;
        // Rows across the axis all carry one colour.
        const QRgb other = (horizontal ? shot.pixel(0, p) : shot.pixel(p, 11)) & 0xFFFFFF;
        QCOMPARE(other, rgb);
        // Skips on rather than ending the loop, so a filled pixel after a gap still reaches the k
        // == filled check and fails it.
        if (rgb == rgbOf(green))
            continue;
        QCOMPARE(qGreen(rgb), 0);
        QCOMPARE(qBlue(rgb), 0);
        QVERIFY2(k == filled, "the filled part is one run from the FromColor end");
        ++filled;
        highest = std::max(highest, qRed(rgb));
    }
    QCOMPARE(highest, lastLine);
    // With one pixel per logical unit each line adds one pixel to the filled part.
    if (lastLine >= 0)
        QCOMPARE(filled, std::min(255, lastLine + (fromFar ? 0 : 1)));
    else
        QCOMPARE(filled, 0);
}

void TestProgressBar::orientationEnds_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("fromEnd");
    QTest::addColumn<QPoint>("toEnd");
    // A 90 x 60 bar.
    QTest::newRow("0 bottom to top") << 0 << QPoint(45, 59) << QPoint(45, 0);
    QTest::newRow("1 left to right") << 1 << QPoint(0, 30) << QPoint(89, 30);
    QTest::newRow("2 right to left") << 2 << QPoint(89, 30) << QPoint(0, 30);
    QTest::newRow("3 top to bottom") << 3 << QPoint(45, 0) << QPoint(45, 59);
    QTest::newRow("7 draws like 1") << 7 << QPoint(0, 30) << QPoint(89, 30);
    QTest::newRow("-1 draws like 1") << -1 << QPoint(0, 30) << QPoint(89, 30);
}

// Steps is not stored, so Value 100 fills the bar because Steps reads as its default of 100. From
// white to blue, red and green fall from 255 to 0 while blue stays at 255, which is why near wants
// blue exact.
void TestProgressBar::orientationEnds()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, fromEnd);
    QFETCH(QPoint, toEnd);
    Bar b(QSize(90, 60), {{"Orientation", orientation},
                          {"FromColor", white},
                          {"ToColor", blue},
                          {"BorderStyle", 0},
                          {"Value", 100}});
    // Within a few of the 256 lines of each end.
    auto near = [](QRgb rgb, QRgb wanted) {
        return std::abs(qRed(rgb) - qRed(wanted)) <= 8 &&
               std::abs(qGreen(rgb) - qGreen(wanted)) <= 8 && qBlue(rgb) == qBlue(wanted);
    };
    const QImage shot = b.bar->grab().toImage();
    const QRgb from = shot.pixel(fromEnd) & 0xFFFFFF;
    const QRgb to = shot.pixel(toEnd) & 0xFFFFFF;
    QVERIFY2(near(from, rgbOf(white)), qPrintable(QString::number(from, 16)));
    QVERIFY2(near(to, rgbOf(blue)), qPrintable(QString::number(to, 16)));
    // The middle lies halfway.
    const QRgb middle = shot.pixel(45, 30) & 0xFFFFFF;
    // A reversed gradient would pass here as well, so the direction rests on the two end checks.
    QVERIFY2(qRed(middle) > 100 && qRed(middle) < 155, qPrintable(QString::number(middle, 16)));
}

// The border is described as an outer and an inner ring, each with a top-left and a bottom-right
// colour. Bump and etched swap their two colours between the rings. Single paints the outer ring
// with BorderColor and leaves the inner one to BackColor; an unlisted style such as 9 draws no
// border.
void TestProgressBar::borders_data()
{
    const QPalette p = edgePalette();
    const QRgb light = p.color(QPalette::Light).rgb() & 0xFFFFFF;
    const QRgb midlight = p.color(QPalette::Midlight).rgb() & 0xFFFFFF;
    const QRgb dark = p.color(QPalette::Dark).rgb() & 0xFFFFFF;
    const QRgb shadow = p.color(QPalette::Shadow).rgb() & 0xFFFFFF;
    const QRgb back = rgbOf(green);
    const QRgb frame = rgbOf(0x00123456);

    QTest::addColumn<int>("style");
    // Outer top-left, outer bottom-right, inner top-left, inner bottom-right, interior.
    QTest::addColumn<QList<QRgb>>("expected");
    QTest::newRow("0 none") << 0 << QList<QRgb>{back, back, back, back, back};
    QTest::newRow("1 bump") << 1 << QList<QRgb>{midlight, shadow, shadow, midlight, back};
    QTest::newRow("2 etched") << 2 << QList<QRgb>{dark, light, light, dark, back};
    QTest::newRow("3 raised") << 3 << QList<QRgb>{midlight, shadow, light, dark, back};
    QTest::newRow("4 single") << 4 << QList<QRgb>{frame, frame, back, back, back};
    QTest::newRow("5 sunken") << 5 << QList<QRgb>{dark, light, shadow, midlight, back};
    QTest::newRow("9 none") << 9 << QList<QRgb>{back, back, back, back, back};
}

// In a 40 x 20 bar the outer ring lies at x 0 and 39, y 0 and 19, the inner one pixel further in,
// and the interior starts at 2. The bottom-left corner (0, 19) takes the bottom-right colour, like
// the top-right one.
void TestProgressBar::borders()
{
    QFETCH(int, style);
    QFETCH(QList<QRgb>, expected);
    // Value 0: nothing but BackColor and the border.
    Bar b(
        QSize(40, 20),
        {{"BorderStyle", style}, {"BorderColor", 0x00123456}, {"BackColor", green}, {"Value", 0}});
    const QImage shot = b.bar->grab().toImage();
    auto at = [&shot](int x, int y) {
        return shot.pixel(x, y) & 0xFFFFFF;
    };
    QCOMPARE(at(0, 0), expected[0]);
    QCOMPARE(at(20, 0), expected[0]);
    QCOMPARE(at(0, 10), expected[0]);
    QCOMPARE(at(39, 19), expected[1]);
    QCOMPARE(at(39, 0), expected[1]); // the top-right corner belongs to the dark side
    QCOMPARE(at(0, 19), expected[1]);
    QCOMPARE(at(20, 19), expected[1]);
    QCOMPARE(at(1, 1), expected[2]);
    QCOMPARE(at(20, 1), expected[2]);
    QCOMPARE(at(38, 18), expected[3]);
    QCOMPARE(at(38, 10), expected[3]);
    QCOMPARE(at(2, 2), expected[4]);
    QCOMPARE(at(37, 17), expected[4]);
}

// A system code given to a setter comes back from the getter as the resolved colour. A newly
// constructed bar already has its BackColor resolved, without InitProperties.
void TestProgressBar::colourTranslation()
{
    ProgressBar bar;
    const qint32 face = OleColor::fromQColor(QApplication::palette().color(QPalette::Button));
    QCOMPARE(bar.BackColor(), face);
    // Moves BackColor away from the face colour first; otherwise the 0x8000000F step would pass
    // even if the setter did nothing.
    bar.setBackColor(blue);
    QCOMPARE(bar.BackColor(), blue);
    bar.setBackColor(qint32(0x8000000F));
    QCOMPARE(bar.BackColor(), face);
    QCOMPARE(bar.property("BackColor").toInt(), face);
    // No counterpart: stored unchanged.
    bar.setFromColor(qint32(0x80000001));
    QCOMPARE(bar.FromColor(), qint32(0x80000001));
    bar.setToColor(qint32(0x80000012));
    QCOMPARE(bar.ToColor(),
             OleColor::fromQColor(QApplication::palette().color(QPalette::ButtonText)));
    bar.setBorderColor(qint32(0x00E0E0E0));
    QCOMPARE(bar.BorderColor(), qint32(0x00E0E0E0));
}

void TestProgressBar::descriptionStrings_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("description");
    QTest::newRow("BackColor")
        << "BackColor"
        << "Returns/sets the background color used to draw the progress bar.";
    QTest::newRow("BorderStyle")
        << "BorderStyle"
        << "Returns/sets the style of border to be drawn on the progress bar control.";
    QTest::newRow("BorderColor")
        << "BorderColor"
        << "Returns/sets the color to use when drawing the singe line border around the progress "
           "bar. (Only applies when BorderStyle = scSingle)";
    QTest::newRow("Value has none") << "Value"
                                    << "";
}

// Descriptions are class info entries filed under the property's own name. The property itself has
// to exist, so a misspelt name cannot pass for one without a description.
void TestProgressBar::descriptionStrings()
{
    QFETCH(QString, property);
    QFETCH(QString, description);
    const QMetaObject &meta = ProgressBar::staticMetaObject;
    QVERIFY(meta.indexOfProperty(qPrintable(property)) >= 0);
    const int index = meta.indexOfClassInfo(qPrintable(property));
    QCOMPARE(index >= 0 ? QString::fromUtf8(meta.classInfo(index).value()) : QString(),
             description);
}

// Loading bypasses the clamping and reports of the setters, so -7 and 150 are kept although
// setSteps and setValue would clamp them. Colours are still translated.
void TestProgressBar::loadTakesStoredValuesAsTheyAre()
{
    QWidget window;
    auto *bar = new ProgressBar(&window);
    bar->resize(255, 8);
    QSignalSpy reports(bar, &UserControl::PropertyChanged);
    PropertyStore store;
    // Written as steps and VALUE, yet read back as Steps and Value: keys are matched without
    // regard to case.
    store.write("steps", -7);
    store.write("VALUE", 150);
    store.write("BackColor", qint32(0x8000000F));
    store.write("FromColor", black);
    store.write("ToColor", red);
    store.write("BorderStyle", 0);
    bar->ReadProperties(store);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(bar->Steps(), -7);
    QCOMPARE(bar->Value(), 150);
    QCOMPARE(bar->BackColor(),
             OleColor::fromQColor(QApplication::palette().color(QPalette::Button)));
    // Drawn full: the last column carries ToColor.
    QCOMPARE(pixelAt(bar, 254, 4), rgbOf(red));

    // Created without stored properties: the defaults, drawn.
    bar->InitProperties();
    QCOMPARE(reports.count(), 0);
    QCOMPARE(bar->Steps(), 100);
    QCOMPARE(bar->Value(), 0);
    QCOMPARE(bar->Orientation(), 1);
    QCOMPARE(bar->BorderStyle(), 5);
    QCOMPARE(bar->FromColor(), white);
    QCOMPARE(bar->ToColor(), blue);
    QCOMPARE(pixelAt(bar, 100, 4),
             QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF);
}

// WriteProperties leaves out values equal to their defaults. The key order is its own and not that
// of the setter calls, which differs here. Reading the saved store into a second bar must restore
// the same values.
void TestProgressBar::saveWritesKeysInOrderWithoutReports()
{
    ProgressBar bar;
    bar.InitProperties();
    QSignalSpy reports(&bar, &UserControl::PropertyChanged);
    PropertyStore saved;
    bar.WriteProperties(saved);
    // BackColor is kept translated, so it never equals its system-colour default.
    QCOMPARE(saved.keys(), QStringList({"BackColor"}));

    // The values set here differ from their defaults, else their keys would be missing below.
    // Value becomes 100 while Steps is still 100, so it is not clamped.
    bar.setOrientation(3);
    bar.setToColor(qint32(0x00D8E9EC));
    bar.setValue(100);
    bar.setBorderStyle(0);
    bar.setBorderColor(qint32(0x00E0E0E0));
    bar.setSteps(200);
    bar.setFromColor(red);
    reports.clear();
    PropertyStore all;
    bar.WriteProperties(all);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(all.keys(), QStringList({"Steps", "FromColor", "ToColor", "Value", "BorderStyle",
                                      "BorderColor", "Orientation", "BackColor"}));

    ProgressBar copy;
    copy.ReadProperties(all);
    for (const char *name : {"Steps", "FromColor", "ToColor", "Value", "BorderStyle", "BorderColor",
                             "Orientation", "BackColor"})
        QCOMPARE(copy.property(name), bar.property(name));
}

// Follows the drawing surface through resize, hide, show and a property change. shownImage is the
// picture last drawn and outlives the surface, so a bar that is shown again can paint its face
// without building a new one.
void TestProgressBar::surfaceLifecycle()
{
    Bar b(QSize(100, 30), {{"FromColor", white},
                           {"ToColor", blue},
                           {"Value", 100},
                           {"BorderStyle", 4},
                           {"BorderColor", red}});
    b.window.show();
    // Qt holds back resize events of hidden widgets. With the window up, the resize below is
    // handled before the call returns, without an event loop.
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    QVERIFY(b.bar->hasSurface());
    const QImage first = b.bar->shownImage();
    QCOMPARE(first.size(), QSize(100, 30));

    // Resize: released, then drawn again at the new size.
    b.bar->resize(150, 40);
    QVERIFY(b.bar->hasSurface());
    QCOMPARE(b.bar->shownImage().size(), QSize(150, 40));
    QCOMPARE(pixelAt(b.bar, 149, 39), rgbOf(red));
    const QImage resized = b.bar->shownImage();

    // Hide: released, the face stays; showing again draws nothing new yet shows the face.
    b.bar->hide();
    QVERIFY(!b.bar->hasSurface());
    b.bar->show();
    QVERIFY(!b.bar->hasSurface());
    QCOMPARE(b.bar->shownImage(), resized);
    // QImage equality includes the pixel format, and grab may deliver a different one from the
    // kept image.
    QCOMPARE(b.bar->grab().toImage().convertToFormat(resized.format()), resized);

    // The next property change builds it again.
    b.bar->setValue(0);
    QVERIFY(b.bar->hasSurface());
    QCOMPARE(pixelAt(b.bar, 75, 20),
             QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF);
}

// Refresh starts a redraw, drawOverlay calls setValue(100) from inside it, and the redraw that
// setValue asks for finds the bar busy. The outer redraw still shows Value 0, so the new value
// becomes visible with the next Refresh.
void TestProgressBar::busyRedrawReturnsAtOnce()
{
    QWidget window;
    window.resize(300, 40);
    auto *bar = new ReenteringBar(&window);
    bar->setGeometry(0, 0, 255, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyStore store;
    store.write("FromColor", black);
    store.write("ToColor", red);
    store.write("BackColor", green);
    store.write("BorderStyle", 0);
    bar->ReadProperties(store);
    QSignalSpy reports(bar, &UserControl::PropertyChanged);

    bar->valueDuringRedraw = 100;
    bar->Refresh();
    // Stored and reported, but not drawn: the redraw under way returned at once.
    QCOMPARE(bar->Value(), 100);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), QString("Value"));
    QCOMPARE(pixelAt(bar, 128, 5), rgbOf(green));
    bar->Refresh();
    QCOMPARE(pixelAt(bar, 254, 5), rgbOf(red));
}

void TestProgressBar::failuresPassedOnOrSwallowed()
{
    QWidget window;
    window.resize(300, 40);
    auto *bar = new ProgressBar(&window);
    bar->setGeometry(0, 0, 255, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyStore store;
    store.write("FromColor", black);
    store.write("ToColor", red);
    store.write("BackColor", green);
    store.write("BorderStyle", 0);
    store.write("Value", 100);
    bar->ReadProperties(store);
    const QImage good = bar->shownImage();

    // A surface too large to create: the resize carries on, the image last shown stays.
    const int huge = ProgressBar::MaximumSurfaceSide + 1;
    bar->resize(huge, 10);
    QVERIFY(!bar->hasSurface());
    QCOMPARE(bar->shownImage(), good);
    // Both calls must return normally at the impossible size; an exception escaping here would
    // fail the test. InitProperties also puts Value back to 0 and Steps to 100, which leaves room
    // for 40 and 42 below.
    bar->ReadProperties(store);
    bar->InitProperties();

    // Setters, Step and Refresh pass the failure on, after storing and reporting.
    QSignalSpy reports(bar, &UserControl::PropertyChanged);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bar->setValue(40));
    QCOMPARE(bar->Value(), 40);
    QCOMPARE(reports.count(), 1);
    // std::overflow_error is itself a runtime_error, so this check alone would accept an overflow;
    // the 42 below shows that the sum was stored.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bar->Step(2));
    QCOMPARE(bar->Value(), 42);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bar->Refresh());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bar->setBorderStyle(4));

    // The busy flag was cleared by each failure: back at a drawable size it draws again.
    bar->resize(255, 10);
    QVERIFY(bar->hasSurface());
    bar->setBackColor(green);
    bar->setFromColor(black);
    bar->setToColor(red);
    bar->setValue(100);
    // Style 4 was assigned in a call that threw, yet the corner shows BorderColor: the style was
    // kept.
    QCOMPARE(pixelAt(bar, 0, 0), rgbOf(bar->BorderColor()));
}

// A child widget has to appear on top of the drawn face instead of being covered by it. The label
// spans x and y from 10 to 29, so (20, 20) falls inside.
void TestProgressBar::childrenLieOverTheFace()
{
    Bar b(QSize(120, 40), {{"Value", 100}, {"BorderStyle", 0}, {"ToColor", blue}});
    auto *child = new QLabel(b.bar);
    child->setAutoFillBackground(true);
    QPalette p = child->palette();
    p.setColor(QPalette::Window, QColor(200, 10, 10));
    child->setPalette(p);
    child->setGeometry(10, 10, 20, 20);
    b.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    QCOMPARE(pixelAt(b.bar, 20, 20), qRgb(200, 10, 10) & 0xFFFFFF);
    QVERIFY(pixelAt(b.bar, 60, 20) != qRgb(200, 10, 10));
}

QTEST_MAIN(TestProgressBar)
#include "tst_progressbar.moc"
