#include "ToolbarButton.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using Shape = ToolbarButton::Shape;
Q_DECLARE_METATYPE(Shape)

namespace {

constexpr int twips = 15;

QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / twips, top / twips, width / twips, height / twips);
}

QPixmap solidPicture(const QColor &colour)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(colour);
    return pixmap;
}

// The main window's title band with its first two tabs, overlapping by 420 twips.
struct Band
{
    QWidget window;
    ToolbarButton *cmdCal;
    ToolbarButton *cmdCRT;

    Band()
        : cmdCal(new ToolbarButton(&window))
        , cmdCRT(new ToolbarButton(&window))
    {
        window.resize(400, 60);
        window.setAutoFillBackground(true);
        QPalette p = window.palette();
        p.setColor(QPalette::Window, QColor(0, 160, 0));
        window.setPalette(p);
        cmdCal->setObjectName("cmdCal");
        cmdCal->setGeometry(fromTwips(30, 15, 1950, 495));
        cmdCal->setShape(Shape::RightSlanted);
        cmdCal->setText("重量计算      ");
        cmdCRT->setObjectName("cmdCRT");
        cmdCRT->setGeometry(fromTwips(1560, 15, 2220, 495));
        cmdCRT->setShape(Shape::BothSlanted);
        cmdCRT->setText("牌号对照        ");
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QWindow *handle() { return window.windowHandle(); }
};

} // namespace

class TestToolbarButton : public QObject
{
    Q_OBJECT
private slots:
    void hitFollowsShape_data();
    void hitFollowsShape();
    void overlappingNeighboursEachGetTheirPart_data();
    void overlappingNeighboursEachGetTheirPart();
    void clickRules_data();
    void clickRules();
    void faceAndCutAwayCorners();
    void rimUnderMouseAndWithFocus();
    void picturePlace_data();
    void picturePlace();
    void captionCentredWithTrailingSpaces();
    void accessibleNameIsVisibleCaption();
};

void TestToolbarButton::hitFollowsShape_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("hit");
    // 130 x 33 pixels: the slanted run is 34 pixels.
    QTest::newRow("right: middle") << Shape::RightSlanted << QPoint(60, 16) << true;
    QTest::newRow("right: top-left corner") << Shape::RightSlanted << QPoint(1, 1) << true;
    QTest::newRow("right: bottom-left corner") << Shape::RightSlanted << QPoint(1, 31) << true;
    QTest::newRow("right: cut top-right") << Shape::RightSlanted << QPoint(125, 3) << false;
    QTest::newRow("right: just left of slant, top") << Shape::RightSlanted << QPoint(97, 3) << true;
    QTest::newRow("right: just right of slant, top")
        << Shape::RightSlanted << QPoint(102, 3) << false;
    QTest::newRow("right: bottom-right corner") << Shape::RightSlanted << QPoint(125, 31) << true;
    QTest::newRow("left: cut bottom-left") << Shape::LeftSlanted << QPoint(3, 30) << false;
    QTest::newRow("left: just right of slant, bottom")
        << Shape::LeftSlanted << QPoint(34, 30) << true;
    QTest::newRow("left: top-left") << Shape::LeftSlanted << QPoint(4, 1) << true;
    QTest::newRow("left: top-right") << Shape::LeftSlanted << QPoint(128, 1) << true;
    QTest::newRow("left: bottom-right") << Shape::LeftSlanted << QPoint(128, 31) << true;
    QTest::newRow("both: cut bottom-left") << Shape::BothSlanted << QPoint(3, 30) << false;
    QTest::newRow("both: cut top-right") << Shape::BothSlanted << QPoint(125, 3) << false;
    QTest::newRow("both: middle") << Shape::BothSlanted << QPoint(65, 16) << true;
    QTest::newRow("both: bottom-right") << Shape::BothSlanted << QPoint(126, 31) << true;
    QTest::newRow("outside the box") << Shape::BothSlanted << QPoint(65, 40) << false;
}

void TestToolbarButton::hitFollowsShape()
{
    QFETCH(Shape, shape);
    QFETCH(QPoint, point);
    QFETCH(bool, hit);
    QWidget window;
    window.resize(200, 60);
    auto *button = new ToolbarButton(&window);
    button->setGeometry(0, 0, 130, 33);
    button->setShape(shape);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->slantRun(), 34);
    QCOMPARE(button->shapeRegion().contains(point), hit);
    QCOMPARE(button->mask().contains(point), hit);
    QCOMPARE(window.childAt(point) == button, hit);
}

void TestToolbarButton::overlappingNeighboursEachGetTheirPart_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("receiver");
    QTest::newRow("own part of cmdCal") << QPoint(60, 16) << "cmdCal";
    QTest::newRow("overlap, top: cmdCRT") << QPoint(110, 5) << "cmdCRT";
    QTest::newRow("overlap, bottom: cmdCal") << QPoint(110, 30) << "cmdCal";
    QTest::newRow("overlap, middle: cmdCRT") << QPoint(125, 20) << "cmdCRT";
    QTest::newRow("gap between the slants") << QPoint(104, 5) << "";
    QTest::newRow("own part of cmdCRT") << QPoint(200, 16) << "cmdCRT";
}

void TestToolbarButton::overlappingNeighboursEachGetTheirPart()
{
    QFETCH(QPoint, point);
    QFETCH(QString, receiver);
    Band band;
    QVERIFY(band.show());
    QStringList clicked;
    for (ToolbarButton *b : {band.cmdCal, band.cmdCRT})
        connect(b, &ToolbarButton::Click, b, [&clicked, b] { clicked << b->objectName(); });

    QTest::mouseClick(band.handle(), Qt::LeftButton, {}, point);
    QCOMPARE(clicked, receiver.isEmpty() ? QStringList() : QStringList{receiver});
}

void TestToolbarButton::clickRules_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left click") << "left" << 1;
    QTest::newRow("right click") << "right" << 0;
    QTest::newRow("middle click") << "middle" << 0;
    QTest::newRow("left released off the button") << "left away" << 0;
    QTest::newRow("left in the cut-away corner") << "left corner" << 0;
    QTest::newRow("space pressed and released") << "space" << 1;
    QTest::newRow("space pressed only") << "space down" << 0;
    QTest::newRow("return") << "return" << 0;
}

void TestToolbarButton::clickRules()
{
    QFETCH(QString, action);
    QFETCH(int, clicks);
    Band band;
    QVERIFY(band.show());
    band.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&band.window));
    band.cmdCal->setFocus();
    QVERIFY(band.cmdCal->hasFocus());
    QSignalSpy spy(band.cmdCal, &ToolbarButton::Click);
    const QPoint inside = band.cmdCal->mapTo(&band.window, QPoint(50, 16));

    if (action == "left")
        QTest::mouseClick(band.handle(), Qt::LeftButton, {}, inside);
    else if (action == "right")
        QTest::mouseClick(band.handle(), Qt::RightButton, {}, inside);
    else if (action == "middle")
        QTest::mouseClick(band.handle(), Qt::MiddleButton, {}, inside);
    else if (action == "left away") {
        QTest::mousePress(band.handle(), Qt::LeftButton, {}, inside);
        QTest::mouseMove(band.handle(), QPoint(300, 50));
        QTest::mouseRelease(band.handle(), Qt::LeftButton, {}, QPoint(300, 50));
    } else if (action == "left corner")
        QTest::mouseClick(band.handle(), Qt::LeftButton, {},
                          band.cmdCal->mapTo(&band.window, QPoint(126, 2)));
    else if (action == "space")
        QTest::keyClick(band.cmdCal, Qt::Key_Space);
    else if (action == "space down")
        QTest::keyPress(band.cmdCal, Qt::Key_Space);
    else if (action == "return")
        QTest::keyClick(band.cmdCal, Qt::Key_Return);
    QCOMPARE(spy.count(), clicks);
    // A plain command button: nothing stays pressed or ticked after a click.
    QVERIFY(!band.cmdCal->isChecked());
    if (action != "space down")
        QVERIFY(!band.cmdCal->isDown());
}

void TestToolbarButton::faceAndCutAwayCorners()
{
    Band band;
    QVERIFY(band.show());
    const QColor systemFace = band.cmdCal->palette().color(QPalette::Button);
    QImage shot = band.window.grab().toImage();
    QCOMPARE(shot.pixelColor(band.cmdCal->mapTo(&band.window, QPoint(60, 8))), systemFace);

    band.cmdCal->setBackColor(qint32(0x00EFEFEF));
    shot = band.window.grab().toImage();
    QCOMPARE(shot.pixelColor(band.cmdCal->mapTo(&band.window, QPoint(60, 8))),
             QColor(239, 239, 239));
    // The flat face: no shading from top to bottom.
    QCOMPARE(shot.pixelColor(band.cmdCal->mapTo(&band.window, QPoint(15, 28))),
             QColor(239, 239, 239));
    // The parent shows in the cut-away corners and in the gap between the tabs.
    QCOMPARE(shot.pixelColor(band.cmdCRT->mapTo(&band.window, QPoint(145, 2))), QColor(0, 160, 0));
    QCOMPARE(shot.pixelColor(QPoint(104, 5)), QColor(0, 160, 0));
    QCOMPARE(shot.pixelColor(QPoint(131, 31)), QColor(0, 160, 0));
}

void TestToolbarButton::rimUnderMouseAndWithFocus()
{
    Band band;
    QVERIFY(band.show());
    const QPoint rim = band.cmdCal->mapTo(&band.window, QPoint(1, 16));
    const QPoint face = band.cmdCal->mapTo(&band.window, QPoint(60, 8));
    auto colourAt = [&band](QPoint p) {
        return band.window.grab().toImage().pixelColor(p);
    };
    QTest::mouseMove(band.handle(), QPoint(380, 50));
    QTRY_VERIFY(!band.cmdCal->underMouse());
    band.window.setFocus();
    QVERIFY(!band.cmdCal->hasFocus());
    const QColor plain = colourAt(rim);
    QCOMPARE(plain, colourAt(face));

    QTest::mouseMove(band.handle(), band.cmdCal->mapTo(&band.window, QPoint(50, 16)));
    QTRY_VERIFY(band.cmdCal->underMouse());
    QCOMPARE(colourAt(rim), QColor(0xFF, 0xCB, 0x6B));
    QCOMPARE(colourAt(face), plain);

    QTest::mouseMove(band.handle(), QPoint(380, 50));
    QTRY_VERIFY(!band.cmdCal->underMouse());
    QCOMPARE(colourAt(rim), plain);

    band.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&band.window));
    band.cmdCal->setFocus();
    QCOMPARE(colourAt(rim), QColor(0xB5, 0xD1, 0xF0));
}

void TestToolbarButton::picturePlace_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<int>("left");
    // 33 pixels high: a slanted left end puts the face at 2/3 of 34, plus 3.
    QTest::newRow("right end slanted") << Shape::RightSlanted << 4;
    QTest::newRow("both ends slanted") << Shape::BothSlanted << 23 + 3 + 4;
    QTest::newRow("left end slanted") << Shape::LeftSlanted << 23 + 3 + 4;
}

void TestToolbarButton::picturePlace()
{
    QFETCH(Shape, shape);
    QFETCH(int, left);
    QWidget window;
    window.resize(200, 50);
    auto *button = new ToolbarButton(&window);
    button->setGeometry(0, 0, 148, 33);
    button->setShape(shape);
    button->setText("牌号对照        ");
    button->setPicture(solidPicture(QColor(200, 0, 200)));
    const QImage shot = button->grab().toImage();
    const QColor picture(200, 0, 200);
    QCOMPARE(shot.pixelColor(left, 4), picture);
    QCOMPARE(shot.pixelColor(left + 23, 4 + 23), picture);
    QVERIFY(shot.pixelColor(left - 1, 16) != picture);
    QVERIFY(shot.pixelColor(left + 24, 16) != picture);
    QVERIFY(shot.pixelColor(left + 10, 3) != picture);
    QVERIFY(shot.pixelColor(left + 10, 28) != picture);
}

void TestToolbarButton::captionCentredWithTrailingSpaces()
{
    QWidget window;
    auto *button = new ToolbarButton(&window);
    button->setGeometry(0, 0, 130, 33);
    button->setText("重量计算      ");
    button->setPicture(solidPicture(Qt::white));
    button->setBackColor(qint32(0x00FFFFFF));
    button->setCaptionColor(qint32(0x000000FF));
    const QImage shot = button->grab().toImage();
    int minX = 1000, maxX = -1;
    for (int y = 2; y < 31; ++y) {
        for (int x = 2; x < 128; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() - c.green() > 80 && c.red() - c.blue() > 80) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    }
    const QFontMetrics metrics(button->font());
    const int areaLeft = 4 + 24;
    const int start = areaLeft + (130 - areaLeft - metrics.horizontalAdvance(button->text())) / 2;
    const int visible = metrics.horizontalAdvance(QString("重量计算"));
    QVERIFY2(std::abs(minX - start) <= 2, qPrintable(QString("%1 vs %2").arg(minX).arg(start)));
    QVERIFY2(std::abs(maxX - (start + visible - 1)) <= 2,
             qPrintable(QString("%1 vs %2").arg(maxX).arg(start + visible - 1)));
    // The visible characters sit left of the middle of the caption area, by half the spaces.
    const int shift = metrics.horizontalAdvance(QString(6, QLatin1Char(' '))) / 2;
    QVERIFY(shift > 0);
    QVERIFY2(std::abs((minX + maxX + 1) / 2 - (areaLeft + (130 - areaLeft) / 2 - shift)) <= 2,
             qPrintable(QString::number((minX + maxX + 1) / 2)));
}

void TestToolbarButton::accessibleNameIsVisibleCaption()
{
    QWidget window;
    auto *button = new ToolbarButton(&window);
    button->setText("关于  ");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QString("关于"));
    QCOMPARE(iface->role(), QAccessible::Button);
    QSignalSpy spy(button, &ToolbarButton::Click);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestToolbarButton)
#include "tst_toolbarbutton.moc"
