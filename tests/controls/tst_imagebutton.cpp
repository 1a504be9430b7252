#include "MyCmd.h"
#include "PropertyStore.h"
#include "UiFont.h"
#include "XPOption.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using Face = ImageButton::Face;
Q_DECLARE_METATYPE(Face)

namespace {

const Face allFaces[] = {Face::None,        Face::Over,        Face::Down, Face::Checked,
                         Face::CheckedOver, Face::CheckedDown, Face::Glyph};

// Left of the caption and of the focus outline the control shows nothing but its face.
QRect faceProbe(const QPixmap &picture)
{
    return QRect(0, 0, std::min(15, picture.width()), picture.height());
}

bool samePixels(const QImage &a, const QImage &b, const QRect &r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

// Which picture the control shows, judged on its pixels.
QString shownFace(ImageButton *button)
{
    const QImage shot = button->grab().toImage();
    for (Face face : allFaces) {
        const QPixmap picture = button->facePicture(face);
        if (samePixels(shot, picture.toImage(), faceProbe(picture)))
            return QVariant::fromValue(face).toString();
    }
    return QStringLiteral("no picture");
}

QString faceName(Face face)
{
    return QVariant::fromValue(face).toString();
}

std::unique_ptr<ImageButton> makeControl(const QString &kind, QWidget *parent)
{
    if (kind == QLatin1String("MyCmd"))
        return std::make_unique<MyCmd>(parent);
    return std::make_unique<XPOption>(parent);
}

// Records ValueChanged, which QSignalSpy cannot (its argument is a bool&).
struct ValueRecorder
{
    QVector<bool> values;
    bool resetTo = false;
    bool reset = false;

    void attach(ImageButton *button)
    {
        QObject::connect(
            button, &ImageButton::ValueChanged, button,
            [this](bool &blnValue) {
                values.append(blnValue);
                if (reset)
                    blnValue = resetTo;
            },
            Qt::DirectConnection);
    }
};

// A window holding two controls of one kind, shown and exposed, with stored properties loaded
// as a form would load them.
struct Form
{
    QWidget window;
    ImageButton *first = nullptr;
    ImageButton *second = nullptr;

    explicit Form(const QString &kind)
    {
        window.resize(320, 120);
        first = makeControl(kind, &window).release();
        second = makeControl(kind, &window).release();
        first->setObjectName("First");
        second->setObjectName("Second");
        first->setGeometry(10, 10, 135, 21);
        second->setGeometry(10, 60, 135, 21);
        PropertyStore store;
        store.write("Caption", "关闭");
        first->ReadProperties(store);
        store.write("Caption", "确定");
        second->ReadProperties(store);
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    QWindow *handle() { return window.windowHandle(); }
    // A mouse move onto the control; the pointer first goes to a free spot, since a move to
    // where the pointer already is reaches no one.
    void hover(ImageButton *b, QPoint local = QPoint(5, 5))
    {
        QTest::mouseMove(handle(), QPoint(window.width() - 2, window.height() - 2));
        QTest::mouseMove(handle(), at(b, local));
    }
    QPoint at(ImageButton *b, QPoint local = QPoint(5, 5)) { return b->mapTo(&window, local); }
};

} // namespace

class TestImageButton : public QObject
{
    Q_OBJECT
private slots:
    void pictures_data();
    void pictures();
    void clicksToggle_data();
    void clicksToggle();
    void handlerAssignsValue_data();
    void handlerAssignsValue();
    void optionsToggleIndependently();
    void pressMoveAwayRelease_data();
    void pressMoveAwayRelease();
    void valueSetterRaisesNoEvent_data();
    void valueSetterRaisesNoEvent();
    void hoverEndsAtFirstTickAfterCursorLeft_data();
    void hoverEndsAtFirstTickAfterCursorLeft();
    void load_data();
    void load();
    void saveWritesOnlyChangedKeys();
    void descriptionStrings_data();
    void descriptionStrings();
    void settersReport_data();
    void settersReport();
    void heightSnaps_data();
    void heightSnaps();
    void tabFocusShowsInvertingOutline_data();
    void tabFocusShowsInvertingOutline();
    void disabledCaptionAndNoInput_data();
    void disabledCaptionAndNoInput();
    void screenReaderSeesToggleButton_data();
    void screenReaderSeesToggleButton();
};

void TestImageButton::pictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("MyCmd") << "MyCmd" << QSize(133, 21);
    QTest::newRow("XPOption") << "XPOption" << QSize(16, 26);
}

void TestImageButton::pictures()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    auto button = makeControl(kind, nullptr);

    QCOMPARE(button->facePicture(Face::Glyph).size(), QSize(13, 13));
    QList<QImage> seen;
    for (Face face : allFaces) {
        const QPixmap picture = button->facePicture(face);
        const QImage image = picture.toImage();
        QCOMPARE(picture.size(), face == Face::Glyph ? QSize(13, 13) : size);
        QVERIFY2(!image.hasAlphaChannel(), qPrintable(faceName(face)));
        // Every face looks different where the control shows nothing else.
        for (const QImage &other : seen) {
            const QRect probe = faceProbe(picture) & other.rect();
            QVERIFY2(!samePixels(image, other, probe), qPrintable(faceName(face)));
        }
        seen.append(image);

        // A device pixel ratio of 2 gets the picture drawn at twice the size, not scaled up.
        const QPixmap sharp = button->facePicture(face, 2.0);
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QCOMPARE(sharp.size(), picture.size() * 2);
        const QImage doubled = image.scaled(picture.size() * 2);
        QVERIFY2(!samePixels(sharp.toImage(), doubled, doubled.rect()), qPrintable(faceName(face)));
    }
}

void TestImageButton::clicksToggle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Qt::MouseButton>("button");
    for (const char *kind : {"MyCmd", "XPOption"}) {
        QTest::addRow("%s left", kind) << kind << Qt::LeftButton;
        QTest::addRow("%s right", kind) << kind << Qt::RightButton;
        QTest::addRow("%s middle", kind) << kind << Qt::MiddleButton;
    }
}

void TestImageButton::clicksToggle()
{
    QFETCH(QString, kind);
    QFETCH(Qt::MouseButton, button);
    Form form(kind);
    QVERIFY(form.show());
    ValueRecorder recorder;
    recorder.attach(form.first);
    QCOMPARE(shownFace(form.first), faceName(Face::None));

    QTest::mousePress(form.handle(), button, {}, form.at(form.first));
    QCOMPARE(shownFace(form.first), faceName(Face::Down));
    QVERIFY(recorder.values.isEmpty());
    QCOMPARE(form.first->Value(), false);
    QTest::mouseRelease(form.handle(), button, {}, form.at(form.first));
    QCOMPARE(recorder.values, QVector<bool>({true}));
    QCOMPARE(form.first->Value(), true);
    // Idle right after the release, though the cursor is still over the control.
    QCOMPARE(shownFace(form.first), faceName(Face::Checked));

    QTest::mousePress(form.handle(), button, {}, form.at(form.first, QPoint(60, 10)));
    QCOMPARE(shownFace(form.first), faceName(Face::CheckedDown));
    QTest::mouseRelease(form.handle(), button, {}, form.at(form.first, QPoint(60, 10)));
    QCOMPARE(recorder.values, QVector<bool>({true, false}));
    QCOMPARE(form.first->Value(), false);
    QCOMPARE(shownFace(form.first), faceName(Face::None));
    QCOMPARE(form.second->Value(), false);
}

void TestImageButton::handlerAssignsValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<Face>("face");
    QTest::newRow("MyCmd reset to False") << "MyCmd" << false << false << true << Face::None;
    QTest::newRow("MyCmd kept True") << "MyCmd" << false << true << true << Face::Checked;
    QTest::newRow("XPOption reset to True") << "XPOption" << true << true << false << Face::Checked;
}

void TestImageButton::handlerAssignsValue()
{
    QFETCH(QString, kind);
    QFETCH(bool, initial);
    QFETCH(bool, assigned);
    QFETCH(bool, raised);
    QFETCH(Face, face);
    Form form(kind);
    QVERIFY(form.show());
    form.first->setValue(initial);
    ValueRecorder recorder;
    recorder.reset = true;
    recorder.resetTo = assigned;
    recorder.attach(form.first);

    QTest::mouseClick(form.handle(), Qt::LeftButton, {}, form.at(form.first));
    QCOMPARE(recorder.values, QVector<bool>({raised}));
    QCOMPARE(form.first->Value(), assigned);
    QCOMPARE(shownFace(form.first), faceName(face));
}

void TestImageButton::optionsToggleIndependently()
{
    Form form("XPOption");
    QVERIFY(form.show());
    ValueRecorder first, second;
    first.attach(form.first);
    second.attach(form.second);

    QTest::mouseClick(form.handle(), Qt::LeftButton, {}, form.at(form.first));
    QCOMPARE(first.values, QVector<bool>({true}));
    QVERIFY(second.values.isEmpty());
    QCOMPARE(shownFace(form.first), faceName(Face::Checked));
    QCOMPARE(shownFace(form.second), faceName(Face::None));

    QTest::mouseClick(form.handle(), Qt::LeftButton, {}, form.at(form.second));
    QCOMPARE(form.first->Value(), true);
    QCOMPARE(form.second->Value(), true);
    QCOMPARE(shownFace(form.first), faceName(Face::Checked));

    form.second->setValue(false);
    QCOMPARE(form.first->Value(), true);
    QCOMPARE(shownFace(form.first), faceName(Face::Checked));
    QCOMPARE(shownFace(form.second), faceName(Face::None));
}

void TestImageButton::pressMoveAwayRelease_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("MyCmd left") << "MyCmd" << Qt::LeftButton;
    QTest::newRow("MyCmd right") << "MyCmd" << Qt::RightButton;
    QTest::newRow("XPOption left") << "XPOption" << Qt::LeftButton;
}

void TestImageButton::pressMoveAwayRelease()
{
    QFETCH(QString, kind);
    QFETCH(Qt::MouseButton, button);
    Form form(kind);
    QVERIFY(form.show());
    ValueRecorder first, second;
    first.attach(form.first);
    second.attach(form.second);

    QTest::mousePress(form.handle(), button, {}, form.at(form.first));
    // Moving while pressed, even over the other control, keeps the pressed face.
    const QPoint elsewhere = form.at(form.second, QPoint(6, 6));
    QTest::mouseMove(form.handle(), form.at(form.first, QPoint(40, 8)));
    QCOMPARE(shownFace(form.first), faceName(Face::Down));
    QTest::mouseMove(form.handle(), elsewhere);
    QCOMPARE(shownFace(form.first), faceName(Face::Down));
    QCOMPARE(shownFace(form.second), faceName(Face::None));
    QTest::mouseRelease(form.handle(), button, {}, elsewhere);

    QCOMPARE(first.values, QVector<bool>({true}));
    QVERIFY(second.values.isEmpty());
    QCOMPARE(form.second->Value(), false);
    QCOMPARE(shownFace(form.first), faceName(Face::Checked));
}

void TestImageButton::valueSetterRaisesNoEvent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<Face>("face");
    for (const char *kind : {"MyCmd", "XPOption"}) {
        QTest::addRow("%s False to True", kind) << kind << false << true << Face::Checked;
        QTest::addRow("%s True to False", kind) << kind << true << false << Face::None;
        QTest::addRow("%s True again", kind) << kind << true << true << Face::Checked;
        QTest::addRow("%s False again", kind) << kind << false << false << Face::None;
    }
}

void TestImageButton::valueSetterRaisesNoEvent()
{
    QFETCH(QString, kind);
    QFETCH(bool, initial);
    QFETCH(bool, assigned);
    QFETCH(Face, face);
    Form form(kind);
    QVERIFY(form.show());
    form.first->setValue(initial);
    // The hover face too gives way to the idle face of the value set.
    form.hover(form.first);
    QCOMPARE(shownFace(form.first), faceName(initial ? Face::CheckedOver : Face::Over));
    ValueRecorder recorder;
    recorder.attach(form.first);
    QSignalSpy reports(form.first, &UserControl::PropertyChanged);

    QVERIFY(form.first->setProperty("Value", assigned));
    QVERIFY(recorder.values.isEmpty());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), QString("Value"));
    QCOMPARE(form.first->property("Value").toBool(), assigned);
    QCOMPARE(shownFace(form.first), faceName(face));
}

void TestImageButton::hoverEndsAtFirstTickAfterCursorLeft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("value");
    QTest::newRow("MyCmd False") << "MyCmd" << false;
    QTest::newRow("MyCmd True") << "MyCmd" << true;
    QTest::newRow("XPOption False") << "XPOption" << false;
}

void TestImageButton::hoverEndsAtFirstTickAfterCursorLeft()
{
    QFETCH(QString, kind);
    QFETCH(bool, value);
    Form form(kind);
    QVERIFY(form.show());
    form.first->setValue(value);
    QPoint cursor(500, 400);
    form.first->setCursorReader([&cursor] { return cursor; });
    auto *timer = form.first->findChild<QTimer *>("Timer1");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 50);
    QVERIFY(!timer->isActive());
    const Face idle = value ? Face::Checked : Face::None;
    const Face over = value ? Face::CheckedOver : Face::Over;

    form.hover(form.first);
    QCOMPARE(shownFace(form.first), faceName(over));
    QVERIFY(timer->isActive());

    // The cursor resting still over the control: ticks change nothing.
    QSignalSpy ticks(timer, &QTimer::timeout);
    QVERIFY(ticks.wait());
    QCOMPARE(shownFace(form.first), faceName(over));
    QVERIFY(timer->isActive());

    // Held down, ticks do nothing even though the cursor is elsewhere.
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, form.at(form.first));
    cursor = QPoint(10, 10);
    QVERIFY(ticks.wait());
    QCOMPARE(shownFace(form.first), faceName(value ? Face::CheckedDown : Face::Down));
    QVERIFY(timer->isActive());
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, form.at(form.first));
    QCOMPARE(shownFace(form.first), faceName(value ? Face::None : Face::Checked));
    form.first->setValue(value);

    // Hover again, then the cursor leaves without a move reaching the control.
    cursor = QPoint(500, 400);
    form.hover(form.first, QPoint(30, 6));
    QCOMPARE(shownFace(form.first), faceName(over));
    cursor = QPoint(900, 900);
    const int before = ticks.count();
    QVERIFY(ticks.wait());
    QCOMPARE(ticks.count(), before + 1);
    QCOMPARE(shownFace(form.first), faceName(idle));
    QVERIFY(!timer->isActive());
}

void TestImageButton::load_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fromStore");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("value");
    QTest::addColumn<Face>("face");
    for (const char *kind : {"MyCmd", "XPOption"}) {
        QTest::addRow("%s created without stored properties", kind)
            << kind << false << QVariantMap() << "XP Option Button" << true << false << Face::Glyph;
        QTest::addRow("%s empty store", kind)
            << kind << true << QVariantMap() << "XP Check Box" << true << false << Face::None;
        QTest::addRow("%s caption and value", kind)
            << kind << true << QVariantMap{{"Caption", "关闭"}, {"Value", true}} << "关闭" << true
            << true << Face::Checked;
        QTest::addRow("%s keys in other case", kind)
            << kind << true << QVariantMap{{"CAPTION", "确定"}, {"enabled", false}} << "确定"
            << false << false << Face::None;
    }
}

void TestImageButton::load()
{
    QFETCH(QString, kind);
    QFETCH(bool, fromStore);
    QFETCH(QVariantMap, stored);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, value);
    QFETCH(Face, face);
    QWidget window;
    window.setFont(QFont("DejaVu Serif", 13));
    auto button = makeControl(kind, &window);
    QSignalSpy reports(button.get(), &UserControl::PropertyChanged);
    if (fromStore) {
        PropertyStore store;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store.write(it.key(), it.value());
        button->ReadProperties(store);
        // The font defaults to the font of the window holding the control.
        QCOMPARE(button->Font(), window.font());
    } else {
        button->InitProperties();
    }
    QCOMPARE(reports.count(), 0);
    QCOMPARE(button->Caption(), caption);
    QCOMPARE(button->accessibleName(), caption);
    QCOMPARE(button->Enabled(), enabled);
    QCOMPARE(button->findChild<QLabel *>("Label1")->isEnabled(), enabled);
    QCOMPARE(button->Value(), value);
    QCOMPARE(shownFace(button.get()), faceName(face));
    // The caption label sizes itself to its text.
    QLabel *label = button->findChild<QLabel *>("Label1");
    QCOMPARE(label->size(), label->sizeHint());
}

void TestImageButton::saveWritesOnlyChangedKeys()
{
    QWidget window;
    MyCmd button(&window);
    PropertyStore empty;
    button.ReadProperties(empty);
    PropertyStore saved;
    button.WriteProperties(saved);
    QCOMPARE(saved.keys(), QStringList());

    PropertyStore stored;
    stored.write("Value", true);
    stored.write("Font", UiFont::verdana(8.25));
    stored.write("Caption", "关闭");
    stored.write("Enabled", false);
    button.ReadProperties(stored);
    QSignalSpy reports(&button, &UserControl::PropertyChanged);
    button.WriteProperties(saved);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(saved.keys(), QStringList({"Caption", "Enabled", "Value", "Font"}));
    QCOMPARE(saved.read("Caption").toString(), QString("关闭"));
    QCOMPARE(saved.read("Font").value<QFont>(), UiFont::verdana(8.25));
}

void TestImageButton::descriptionStrings_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("description");
    QTest::newRow("Caption") << "Caption"
                             << "Returns/sets the text displayed in an object's title bar or below "
                                "an object's icon.";
    QTest::newRow("Enabled")
        << "Enabled"
        << "Returns/sets a value that determines whether an object can respond "
           "to user-generated events.";
    QTest::newRow("Font") << "Font"
                          << "Returns a Font object.";
    QTest::newRow("Value has none") << "Value"
                                    << "";
}

void TestImageButton::descriptionStrings()
{
    QFETCH(QString, property);
    QFETCH(QString, description);
    for (const QMetaObject *meta : {&MyCmd::staticMetaObject, &XPOption::staticMetaObject}) {
        QVERIFY(meta->indexOfProperty(qPrintable(property)) >= 0);
        const int index = meta->indexOfClassInfo(qPrintable(property));
        QCOMPARE(index >= 0 ? QString::fromUtf8(meta->classInfo(index).value()) : QString(),
                 description);
    }
}

void TestImageButton::settersReport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    for (const char *kind : {"MyCmd", "XPOption"}) {
        QTest::addRow("%s Caption", kind) << kind << "Caption" << QVariant("关闭");
        QTest::addRow("%s Caption unchanged", kind)
            << kind << "Caption" << QVariant("XP Check Box");
        QTest::addRow("%s Enabled", kind) << kind << "Enabled" << QVariant(false);
        QTest::addRow("%s Enabled unchanged", kind) << kind << "Enabled" << QVariant(true);
        QTest::addRow("%s Font", kind) << kind << "Font" << QVariant(QFont("DejaVu Sans", 20));
    }
}

void TestImageButton::settersReport()
{
    QFETCH(QString, kind);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QWidget window;
    auto button = makeControl(kind, &window);
    PropertyStore empty;
    button->ReadProperties(empty);
    QLabel *label = button->findChild<QLabel *>("Label1");
    QSignalSpy reports(button.get(), &UserControl::PropertyChanged);

    QVERIFY(button->setProperty(qPrintable(property), value));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), property);
    QCOMPARE(button->property(qPrintable(property)), value);
    // A plain QWidget call and the property agree.
    QCOMPARE(button->isEnabled(), button->Enabled());
    QCOMPARE(label->isEnabled(), button->isEnabled());
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(button->accessibleName(), button->Caption());
}

void TestImageButton::heightSnaps_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("requested");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("MyCmd taller") << "MyCmd" << QRect(432, 24, 135, 60) << QRect(432, 24, 135, 21);
    QTest::newRow("MyCmd shorter") << "MyCmd" << QRect(0, 0, 135, 5) << QRect(0, 0, 135, 21);
    QTest::newRow("MyCmd width kept") << "MyCmd" << QRect(3, 4, 300, 21) << QRect(3, 4, 300, 21);
    QTest::newRow("XPOption taller") << "XPOption" << QRect(5, 5, 120, 40) << QRect(5, 5, 120, 26);
    QTest::newRow("XPOption shorter") << "XPOption" << QRect(5, 5, 90, 1) << QRect(5, 5, 90, 26);
}

void TestImageButton::heightSnaps()
{
    QFETCH(QString, kind);
    QFETCH(QRect, requested);
    QFETCH(QRect, expected);
    QWidget window;
    window.resize(400, 200);
    auto button = makeControl(kind, &window);
    button->setGeometry(requested);
    QCOMPARE(button->geometry(), expected);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->resize(button->width(), 99);
    QCOMPARE(button->geometry(), expected);
}

void TestImageButton::tabFocusShowsInvertingOutline_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("MyCmd") << "MyCmd";
    QTest::newRow("XPOption") << "XPOption";
}

void TestImageButton::tabFocusShowsInvertingOutline()
{
    QFETCH(QString, kind);
    Form form(kind);
    QVERIFY(form.show());
    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.first->setFocus();
    QVERIFY(form.first->hasFocus());
    const QImage before = form.second->grab().toImage();

    QTest::keyClick(&form.window, Qt::Key_Tab);
    QVERIFY(form.second->hasFocus());
    const QImage after = form.second->grab().toImage();
    const QRect label = form.second->findChild<QLabel *>("Label1")->geometry();
    const QRect outline = label.adjusted(-1, -1, 1, 1);
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb was = before.pixel(x, y) & 0xFFFFFF;
            const QRgb now = after.pixel(x, y) & 0xFFFFFF;
            if (was == now)
                continue;
            ++changed;
            const bool onOutline = (x == outline.left() || x == outline.right() ||
                                    y == outline.top() || y == outline.bottom()) &&
                                   outline.contains(x, y);
            QVERIFY2(onOutline, qPrintable(QString("changed pixel %1,%2").arg(x).arg(y)));
            QCOMPARE(now, was ^ 0xFFFFFF);
        }
    }
    // Dotted: every other pixel of the visible outline.
    const QRect visible = outline & after.rect();
    const int perimeter = 2 * (visible.width() + visible.height()) - 4;
    QVERIFY2(changed > perimeter / 3 && changed < perimeter * 2 / 3,
             qPrintable(QString::number(changed)));

    // No key presses it.
    ValueRecorder recorder;
    recorder.attach(form.second);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(form.second, key);
    QVERIFY(recorder.values.isEmpty());
    QCOMPARE(form.second->Value(), false);

    form.first->setFocus();
    QVERIFY(samePixels(form.second->grab().toImage(), before, before.rect()));
}

void TestImageButton::disabledCaptionAndNoInput_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("MyCmd") << "MyCmd";
    QTest::newRow("XPOption") << "XPOption";
}

void TestImageButton::disabledCaptionAndNoInput()
{
    QFETCH(QString, kind);
    Form form(kind);
    QPalette palette = form.window.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 0, 0));
    form.window.setPalette(palette);
    QVERIFY(form.show());
    ValueRecorder recorder;
    recorder.attach(form.first);
    QSignalSpy reports(form.first, &UserControl::PropertyChanged);

    auto captionColours = [&form] {
        const QImage shot = form.first->grab().toImage();
        const QRect label = form.first->findChild<QLabel *>("Label1")->geometry() & shot.rect();
        int black = 0, red = 0;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.left(); x <= label.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                black += c.red() < 60 && c.green() < 60 && c.blue() < 60;
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        }
        return qMakePair(black, red);
    };
    const auto enabledLook = captionColours();
    QVERIFY(enabledLook.first > 0);
    QCOMPARE(enabledLook.second, 0);

    form.first->setEnabledProperty(false);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), QString("Enabled"));
    QVERIFY(!form.first->isEnabled());
    const auto disabledLook = captionColours();
    QCOMPARE(disabledLook.first, 0);
    QVERIFY(disabledLook.second > 0);

    form.hover(form.first);
    QCOMPARE(shownFace(form.first), faceName(Face::None));
    QTest::mouseClick(form.handle(), Qt::LeftButton, {}, form.at(form.first));
    QVERIFY(recorder.values.isEmpty());
    QCOMPARE(form.first->Value(), false);
    QCOMPARE(shownFace(form.first), faceName(Face::None));
}

void TestImageButton::screenReaderSeesToggleButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("MyCmd") << "MyCmd";
    QTest::newRow("XPOption") << "XPOption";
}

void TestImageButton::screenReaderSeesToggleButton()
{
    QFETCH(QString, kind);
    Form form(kind);
    QVERIFY(form.show());
    ValueRecorder recorder;
    recorder.attach(form.first);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form.first);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("关闭"));
    QVERIFY(iface->state().checkable);
    QVERIFY(!iface->state().checked);

    // Pressing through the screen reader is a completed click: Value flips, the event is raised
    // and the face follows.
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(recorder.values, QVector<bool>({true}));
    QVERIFY(iface->state().checked);
    QCOMPARE(shownFace(form.first), faceName(Face::Checked));

    form.first->setCaption(QStringLiteral("确定"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("确定"));
}

QTEST_MAIN(TestImageButton)
#include "tst_imagebutton.moc"
