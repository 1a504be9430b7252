// The About window: every element with its text and place, the looks on its pixels, closing
// by its button whatever the mouse button, no key that closes it, centred on its owner.

#include "BuildSettings.h"
#include "FrmAbout.h"
#include "MyCmd.h"
#include "PixelProbe.h"
#include "UiFont.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

const QColor fill(209, 220, 240);
const QColor outline(126, 179, 252);

} // namespace

class TestFrmAbout : public QObject
{
    Q_OBJECT
private slots:
    void window();
    void labels_data();
    void labels();
    void elements();
    void looks();
    void buttonCloses_data();
    void buttonCloses();
    void keysDoNotClose_data();
    void keysDoNotClose();
    void centredOnOwner_data();
    void centredOnOwner();
};

void TestFrmAbout::window()
{
    FrmAbout about;
    QCOMPARE(about.objectName(), QStringLiteral("FrmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("关于"));
    QCOMPARE(about.size(), QSize(405, 233));
    QCOMPARE(about.minimumSize(), QSize(405, 233));
    QCOMPARE(about.maximumSize(), QSize(405, 233));
    const Qt::WindowFlags flags = about.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!about.windowIcon().isNull());
}

void TestFrmAbout::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("wrapped");

    QTest::newRow("Label2 element 0") << QStringLiteral("Label2_0") << BuildSettings::contact()
                                      << QRect(104, 160, 273, 17) << false;
    QTest::newRow("Label1 element 1")
        << QStringLiteral("Label1_1") << QStringLiteral("有关不锈钢Tarvello。")
        << QRect(104, 32, 257, 17) << false;
    QTest::newRow("Label2 element 1") << QStringLiteral("Label2_1") << QStringLiteral("版本1.0.0.0")
                                      << QRect(104, 144, 273, 17) << false;
    QTest::newRow("Label3") << QStringLiteral("Label3")
                            << QStringLiteral("不锈钢重量计算，化学成份表，中外牌号对照表。")
                            << QRect(104, 56, 273, 65) << true;
    QTest::newRow("Label4") << QStringLiteral("Label4") << BuildSettings::copyright()
                            << QRect(104, 128, 281, 17) << false;
}

void TestFrmAbout::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(bool, wrapped);

    FrmAbout about;
    auto *label = about.findChild<QLabel *>(name);
    QVERIFY(label);
    QVERIFY(!text.isEmpty());
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(), place);
    QCOMPARE(label->wordWrap(), wrapped);
    // One-line texts fit their labels (the build-time lines included).
    if (!wrapped)
        QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= place.width(),
                 qPrintable(QString::number(label->fontMetrics().horizontalAdvance(text))));
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(label->font().pointSizeF(), 10.5);
    QCOMPARE(label->font().family(), UiFont::song().family());
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), fill);
    QCOMPARE(label->palette().color(QPalette::WindowText),
             label->palette().color(QPalette::ButtonText));
}

void TestFrmAbout::elements()
{
    FrmAbout about;
    auto *myCmd1 = about.findChild<MyCmd *>(QStringLiteral("MyCmd1"));
    QVERIFY(myCmd1);
    QCOMPARE(myCmd1->geometry(), QRect(136, 192, 135, 21));
    QCOMPARE(myCmd1->Caption(), QStringLiteral("确定"));
    QCOMPARE(myCmd1->Font().pointSizeF(), 8.25);
    QCOMPARE(myCmd1->Font().family(), UiFont::verdana().family());

    auto *image1 = about.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image1);
    QCOMPARE(image1->geometry(), QRect(16, 32, 72, 137));
    QCOMPARE(image1->pixmap().deviceIndependentSize(), QSizeF(72, 137));

    auto *shape1 = about.findChild<QWidget *>(QStringLiteral("Shape1"));
    QVERIFY(shape1);
    QCOMPARE(shape1->geometry(), QRect(0, -6, 405, 239));

    // Front to back: MyCmd1, the labels, Image1, Shape1.
    const QObjectList order = about.children();
    QVERIFY(order.indexOf(myCmd1) > order.indexOf(about.findChild<QLabel *>("Label2_0")));
    QVERIFY(order.indexOf(about.findChild<QLabel *>("Label4")) > order.indexOf(image1));
    QVERIFY(order.indexOf(image1) > order.indexOf(shape1));
}

void TestFrmAbout::looks()
{
    FrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage shown = about.grab().toImage();
    QCOMPARE(shown.size() / shown.devicePixelRatio(), QSize(405, 233));

    // The light blue background, labels included, with an outline on the left, right and
    // bottom edges only (its top lies above the window).
    QCOMPARE(shown.pixelColor(200, 5), fill);
    QCOMPARE(shown.pixelColor(370, 100), fill); // inside Label3, right of its text
    QCOMPARE(shown.pixelColor(200, 0), fill);
    QCOMPARE(shown.pixelColor(0, 100), outline);
    QCOMPARE(shown.pixelColor(404, 100), outline);
    QCOMPARE(shown.pixelColor(200, 232), outline);
    QCOMPARE(shown.pixelColor(1, 100), fill);
    QCOMPARE(shown.pixelColor(200, 231), fill);

    // The product picture is drawn (many colours), and every label shows dark text.
    QSet<QRgb> colours;
    for (int y = 32; y < 32 + 137; ++y)
        for (int x = 16; x < 16 + 72; ++x)
            colours.insert(shown.pixel(x, y));
    QVERIFY(colours.size() > 50);
    for (const char *name : {"Label2_0", "Label1_1", "Label2_1", "Label3", "Label4"}) {
        const QRect place = about.findChild<QLabel *>(name)->geometry();
        int dark = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                dark += shown.pixelColor(x, y).lightness() < 110 ? 1 : 0;
        QVERIFY2(dark > 20, name);
    }
}

void TestFrmAbout::buttonCloses_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestFrmAbout::buttonCloses()
{
    QFETCH(Qt::MouseButton, button);
    QWidget owner;
    owner.resize(696, 521);
    owner.show();
    FrmAbout about(&owner);
    auto *myCmd1 = about.findChild<MyCmd *>(QStringLiteral("MyCmd1"));
    bool wasModal = false;
    QTimer::singleShot(0, &about, [&] {
        wasModal = QApplication::activeModalWidget() == &about;
        QTest::mouseClick(myCmd1, button, {}, QPoint(60, 10));
    });
    // exec() returns only once the window has closed.
    about.exec();
    QVERIFY(wasModal);
    QVERIFY(!about.isVisible());
}

void TestFrmAbout::keysDoNotClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void TestFrmAbout::keysDoNotClose()
{
    QFETCH(int, key);
    FrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QSignalSpy finished(&about, &QDialog::finished);
    QTest::keyClick(&about, Qt::Key(key));
    QTest::keyClick(about.findChild<MyCmd *>(QStringLiteral("MyCmd1")), Qt::Key(key));
    QVERIFY(about.isVisible());
    QCOMPARE(finished.count(), 0);
}

void TestFrmAbout::centredOnOwner_data()
{
    QTest::addColumn<QPoint>("ownerAt");
    QTest::newRow("top left") << QPoint(20, 30);
    QTest::newRow("moved") << QPoint(250, 250);
}

void TestFrmAbout::centredOnOwner()
{
    QFETCH(QPoint, ownerAt);
    QWidget owner;
    // Kept within the screen, where the window is placed unclamped.
    owner.setGeometry(QRect(ownerAt, QSize(500, 300)));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    FrmAbout about(&owner);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QPoint offset = about.frameGeometry().center() - owner.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frm_about.moc"
