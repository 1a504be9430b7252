// The toolbar buttons' orange rim against the real pointer on an X server with a window
// manager: after a button's click has opened a modal window (which no enter or leave event
// passes while it blocks), the rims follow the pointer once the window takes input again.

#include "ToolbarButton.h"

#include <QCursor>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Real input through the X server, as a user gives it.
void xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void movePointer(const QPoint &to)
{
    xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
}

} // namespace

class TestToolbarButtonPointer : public QObject
{
    Q_OBJECT
private slots:
    void rimFollowsPointerAfterModal_data();
    void rimFollowsPointerAfterModal();
};

void TestToolbarButtonPointer::rimFollowsPointerAfterModal_data()
{
    QTest::addColumn<bool>("ontoOther"); // the pointer went onto the other button meanwhile
    QTest::newRow("onto the other button while blocked") << true;
    QTest::newRow("off the window while blocked") << false;
}

void TestToolbarButtonPointer::rimFollowsPointerAfterModal()
{
    QFETCH(bool, ontoOther);
    QWidget window;
    window.setGeometry(100, 100, 400, 200);
    const auto addButton = [&](const QRect &place, ToolbarButton::Shape shape) {
        auto *button = new ToolbarButton(&window);
        button->setGeometry(place);
        button->setShape(shape);
        button->setFocusPolicy(Qt::NoFocus); // only the hover rim shows
        return button;
    };
    ToolbarButton *cmdCal = addButton(QRect(2, 10, 130, 33), ToolbarButton::Shape::RightSlanted);
    ToolbarButton *cmdAbout = addButton(QRect(200, 10, 108, 33), ToolbarButton::Shape::LeftSlanted);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QPoint off(900, 900);
    const QPoint overCal = cmdCal->mapToGlobal(QPoint(60, 16));
    const QPoint overAbout = cmdAbout->mapToGlobal(QPoint(54, 16));
    const auto rim = [](ToolbarButton *button) {
        return button->grab().toImage().pixelColor(54, 1);
    };
    movePointer(off);
    QTest::qWait(200);
    const QColor plain = rim(cmdAbout);
    QCOMPARE(rim(cmdCal), plain);

    // A click on cmdCal opens a modal window, as the toolbar does; while it is open the pointer
    // moves, then the window closes as Alt+F4 closes it.
    bool closed = false;
    QObject::connect(cmdCal, &ToolbarButton::Click, &window, [&] {
        QDialog modal(&window);
        modal.setGeometry(700, 700, 200, 100);
        QTimer::singleShot(500, &modal, [&] { movePointer(ontoOther ? overAbout : off); });
        QTimer::singleShot(1000, &modal, [] { xdotool({"key", "alt+F4"}); });
        modal.exec();
        closed = true;
    });
    movePointer(overCal);
    QTRY_VERIFY(rim(cmdCal) != plain);
    xdotool({"click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(closed, 10000);

    QTRY_COMPARE(rim(cmdCal), plain);
    if (ontoOther) {
        QTRY_VERIFY(rim(cmdAbout) != plain);
        movePointer(off);
    }
    QTRY_COMPARE(rim(cmdAbout), plain);
    // And a later visit still lights it up.
    movePointer(overAbout);
    QTRY_VERIFY(rim(cmdAbout) != plain);
    movePointer(off);
    QTRY_COMPARE(rim(cmdAbout), plain);
}

QTEST_MAIN(TestToolbarButtonPointer)
#include "tst_toolbarbutton_pointer.moc"
