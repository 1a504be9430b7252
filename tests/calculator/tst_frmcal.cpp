// The calculator window driven by key and mouse events: results, messages, focus, layout per
// shape, Tab and Enter order, looks, opening and closing.

#include "CalculatorDriver.h"

#include "CatalogueText.h"
#include "FrmCal.h"
#include "ShapeCatalogue.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A window opened as the program opens it, with "." and "," as separators.
struct Opened
{
    // The tests read the recorder after driving the window, so the window has to report to this
    // very object. It is declared before the window, hence built first and destroyed last, and the
    // two members must keep that order.
    explicit Opened(QWidget *owner = nullptr)
        : window(tarvello::NumberFormat(), messages, owner)
    {
    }

    // Returns false when the window does not become active in time. Callers wrap it in QVERIFY,
    // because key input and focusName() mean nothing while another window holds the focus.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }

    MessageRecorder messages;
    FrmCal window;
};

// Expected form of one recorded box: the icon, a bar, then the text. This is the message for bad
// text in the box being worked in, which is also emptied.
const QString NumberPlease = QStringLiteral("NoIcon|请数字输入!");

// Message for bad text found in some other box during a calculation. Unlike NumberPlease it quotes
// the text, and the offending box keeps what it holds.
QString notANumber(const QString &text)
{
    return QStringLiteral("Warning|“%1”不是有效的数字。").arg(text);
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot named x_data first to fill
// the rows for x. Each test builds its own window, so no input, grade or result carries over from
// one row to the next.
class TestFrmCal : public QObject
{
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void layout_data();
    void layout();
    void selectionFromCode();
    void shapeStaysSelected_data();
    void shapeStaysSelected();
    void tabOrder_data();
    void tabOrder();
    void enterChain_data();
    void enterChain();
    void loadState();
    void placement_data();
    void placement();
    void looks();
    void window();
    void resultBoxes();
    void closing_data();
    void closing();
    void execReturnsOnClose();
    void reopening();
};

// A row gives the shape, the steps to play, and what must stand afterwards in the two result
// boxes, the focus, chosen inputs and the messages. Steps are separated by bars and run from left
// to right. The order matters, because a result depends on which box received the last key and
// what the others held then.
void TestFrmCal::typing_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("unitWeight");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("messages");

    // An empty list in the texts column checks no input box, while in the messages column it
    // demands that no message came up.
    const QStringList none;
    // Round bar, standard sizes typed or picked.
    QTest::newRow("round 1") << 0 << "comH:1"
                             << "0.0062"
                             << ""
                             << "comH" << QStringList{"comH=1"} << none;
    QTest::newRow("round 10") << 0 << "comH:10"
                              << "0.6230"
                              << ""
                              << "comH" << QStringList{"comH=10"} << none;
    // The length multiplies the unit weight: 0.6230 × 6 = 3.7380.
    QTest::newRow("round 10 length 6") << 0 << "comH:10|txtL:6"
                                       << "0.6230"
                                       << "3.7380"
                                       << "txtL" << none << none;
    QTest::newRow("round pick 6.5 keyboard") << 0 << "pick:comH:6.5"
                                             << "0.2632"
                                             << ""
                                             << "comH" << QStringList{"comH=6.5"} << none;
    // The length is typed first, so one pick in the list has to refresh both results: 0.2632, then
    // 0.2632 × 2 = 0.5264.
    QTest::newRow("round pick 6.5 mouse") << 0 << "txtL:2|click:comH:6.5"
                                          << "0.2632"
                                          << "0.5264"
                                          << "comH" << QStringList{"comH=6.5"} << none;
    QTest::newRow("round pick after typing") << 0 << "comH:7|click:comH:6.5"
                                             << "0.2632"
                                             << ""
                                             << "comH" << QStringList{"comH=6.5"} << none;
    // No entry is current in the size box at first, so Down moves to entry 0, which is 5.5, and
    // the move counts as a pick that calculates.
    QTest::newRow("round arrow picks first size") << 0 << "key:comH:Down"
                                                  << "0.1885"
                                                  << ""
                                                  << "comH" << QStringList{"comH=5.5"} << none;
    // The pasted x is a probe. Pasting calculates nothing by itself, but a calculation would read
    // it and complain. 10 is also a listed size, so if leaving the box picked that entry, a
    // message would show up here.
    QTest::newRow("leaving size box picks nothing")
        << 0 << "comH:10|paste:txtL:x|focus:comType"
        << "0.6230"
        << ""
        << "comType" << QStringList{"comH=10", "txtL=x"} << none;
    // Enter moves the focus on to txtL, and the x there is then refused as that box's own bad
    // input: the box is emptied and NumberPlease appears. The quoting warning would mean instead
    // that the size box had calculated again.
    QTest::newRow("Enter in size box picks nothing")
        << 0 << "comH:10|paste:txtL:x|key:comH:Return"
        << "0.6230"
        << ""
        << "txtL" << QStringList{"comH=10", "txtL="} << QStringList{NumberPlease};
    // Pasting alone leaves the old results standing. The new grade starts a calculation that finds
    // the bad size, empties both results and that box, and takes the focus from comType to comH.
    // The length is left as typed.
    QTest::newRow("round pasted size, grade change checks it")
        << 0 << "comH:10|txtL:6|paste:comH:x|pick:comType:316"
        << ""
        << ""
        << "comH" << QStringList{"comH=", "txtL=6"} << QStringList{NumberPlease};
    QTest::newRow("round 1a in comH")
        << 0 << "comH:1a"
        << ""
        << ""
        << "comH" << QStringList{"comH="} << QStringList{NumberPlease};
    // The non-finite texts a result may show are no input, nor is a magnitude beyond a double.
    QTest::newRow("NaN pasted in first")
        << 4 << "txtW:5|paste:txtH:NaN|key:txtH:Right"
        << ""
        << ""
        << "txtH" << QStringList{"txtH=", "txtW=5"} << QStringList{NumberPlease};
    QTest::newRow("infinity pasted in size")
        << 0 << "paste:comH:∞|key:comH:Right"
        << ""
        << ""
        << "comH" << QStringList{"comH="} << QStringList{NumberPlease};
    // The size was typed properly, so its unit weight stays. The length is refused on its own, on
    // the next key in its box.
    QTest::newRow("1e400 pasted in length")
        << 0 << "comH:10|paste:txtL:1e400|key:txtL:Left"
        << "0.6230"
        << ""
        << "txtL" << QStringList{"txtL="} << QStringList{NumberPlease};
    QTest::newRow("square 10") << 1 << "comH:10"
                               << "0.7930"
                               << ""
                               << "comH" << none << none;
    QTest::newRow("hexagon 10") << 2 << "comH:10"
                                << "0.6867"
                                << ""
                                << "comH" << none << none;
    QTest::newRow("octagon 10") << 3 << "comH:10"
                                << "0.6569"
                                << ""
                                << "comH" << none << none;

    // Shapes of two and three boxes wait for all of them.
    QTest::newRow("flat waits for width") << 4 << "txtH:50"
                                          << ""
                                          << ""
                                          << "txtH" << QStringList{"txtH=50"} << none;
    // Height times thickness sets the result, so 50 × 5 gives 1.9825 here, and the next row gets
    // the same from the opposite typing order.
    QTest::newRow("flat both") << 4 << "txtH:50|txtW:5"
                               << "1.9825"
                               << ""
                               << "txtW" << none << none;
    QTest::newRow("flat thickness first") << 4 << "txtW:5|txtH:50"
                                          << "1.9825"
                                          << ""
                                          << "txtH" << none << none;
    // The length typed first finds no unit weight yet. Once both dimensions are there the total
    // follows without another key in txtL: 1.9825 × 2 = 3.9650.
    QTest::newRow("flat length first") << 4 << "txtL:2|txtH:50|txtW:5"
                                       << "1.9825"
                                       << "3.9650"
                                       << "txtW" << none << none;
    // A paste reaches the box without a key, so nothing is calculated until the arrow key in txtH.
    // That key changes no text, which shows that the key itself starts the calculation and not a
    // change of text.
    QTest::newRow("flat any key counts") << 4 << "txtH:50|paste:txtW:5|key:txtH:Right"
                                         << "1.9825"
                                         << ""
                                         << "txtH" << none << none;
    QTest::newRow("equal angle") << 5 << "txtH:40|txtW:4"
                                 << "2.4107"
                                 << ""
                                 << "txtW" << none << none;
    // With two of three dimensions filled the result stays empty, without any message: a missing
    // input is not treated as a bad one.
    QTest::newRow("unequal angle waits for short leg") << 6 << "txtH:63|txtW:5"
                                                       << ""
                                                       << ""
                                                       << "txtW" << none << none;
    QTest::newRow("unequal angle") << 6 << "txtH:63|txtW:5|txtSH:40"
                                   << "3.8857"
                                   << ""
                                   << "txtSH" << none << none;
    QTest::newRow("pipe") << 7 << "txtH:57|txtW:3.5"
                          << "4.6644"
                          << ""
                          << "txtW" << none << none;
    QTest::newRow("channel waits for leg") << 8 << "txtH:100|txtW:5.3"
                                           << ""
                                           << ""
                                           << "txtW" << none << none;
    QTest::newRow("channel") << 8 << "txtH:100|txtW:5.3|txtSH:48|txtL:2"
                             << "10.0534"
                             << "20.1068"
                             << "txtL" << none << none;
    // Picking the class calculates at once from the same dimensions: 8.5818 where the row above
    // has 10.0534.
    QTest::newRow("channel class b") << 8 << "txtH:100|txtW:5.3|txtSH:48|pick:Combo1:b"
                                     << "8.5818"
                                     << ""
                                     << "Combo1" << none << none;
    // The boxes are filled in the order third, second, first, so the last one typed completes the
    // set whichever box it is.
    QTest::newRow("ibeam") << 9 << "txtSH:68|txtW:4.5|txtH:100"
                           << "11.1369"
                           << ""
                           << "txtH" << none << none;
    // The plate's first dimension counts a thousand times as much as the flat bar's: 1.5 × 2 gives
    // 23.7900, that is 7.93 per unit of the product, where 50 × 5 gives 1.9825, that is 0.00793.
    QTest::newRow("plate") << 10 << "txtH:1.5|txtW:2"
                           << "23.7900"
                           << ""
                           << "txtW" << none << none;
    // The missing short side blocks the unit weight, not the total. The length still calculates,
    // taking the empty unit weight as zero, hence 0.0000.
    QTest::newRow("tube waits for short side") << 11 << "txtH:50|txtW:2|txtL:1"
                                               << ""
                                               << "0.0000"
                                               << "txtL" << none << none;
    QTest::newRow("tube") << 11 << "txtH:50|txtW:2|txtSH:30"
                          << "2.4107"
                          << ""
                          << "txtSH" << none << none;

    // Emptying an input stops before anything is written.
    QTest::newRow("emptied dimension keeps results") << 4 << "txtH:5|txtW:50|txtL:2|txtH:\b"
                                                     << "1.9825"
                                                     << "3.9650"
                                                     << "txtH" << QStringList{"txtH="} << none;
    // The backspace turns 50 into 5, which is still a number. The total comes from the unit weight
    // as shown: 0.1982 × 2 = 0.3964, where the unrounded 0.19825 × 2 would give 0.3965.
    QTest::newRow("each shorter text recomputes") << 4 << "txtH:50|txtW:5|txtL:2|txtH:\b"
                                                  << "0.1982"
                                                  << "0.3964"
                                                  << "txtH" << QStringList{"txtH=5"} << none;
    QTest::newRow("emptied length keeps total") << 4 << "txtH:50|txtW:5|txtL:2|txtL:\b"
                                                << "1.9825"
                                                << "3.9650"
                                                << "txtL" << QStringList{"txtL="} << none;
    // One backspace removes the 5 and two spaces follow. Text made of spaces counts as empty and
    // brings no message.
    QTest::newRow("blank width keeps results") << 4 << "txtH:50|txtW:5|txtW:\b  "
                                               << "1.9825"
                                               << ""
                                               << "txtW" << none << none;

    // Bad input.
    QTest::newRow("1a in width with first")
        << 4 << "txtL:2|txtH:50|txtW:1a"
        << ""
        << ""
        << "txtW" << QStringList{"txtW=", "txtH=50", "txtL=2"} << QStringList{NumberPlease};
    // With the first dimension empty the calculation stops before it reads the width, so 1a stays
    // in the box without complaint. The next row shows it being found later.
    QTest::newRow("1a in width without first") << 4 << "txtW:1a"
                                               << ""
                                               << ""
                                               << "txtW" << QStringList{"txtW=1a"} << none;
    // The key goes to txtH, so the bad width belongs to another box: it is quoted in a warning,
    // keeps its text, and the focus stays where the user types.
    QTest::newRow("1a in width, then first")
        << 4 << "txtW:1a|txtH:5"
        << ""
        << ""
        << "txtH" << QStringList{"txtW=1a", "txtH=5"} << QStringList{notANumber("1a")};
    // Typing 0 after 50 makes 500, and that calculation meets the pasted width. It gives up before
    // writing anything, so the results for 50 × 5 at length 2 remain.
    QTest::newRow("pasted width keeps results")
        << 4 << "txtH:50|txtW:5|txtL:2|paste:txtW:1a|txtH:0"
        << "1.9825"
        << "3.9650"
        << "txtH" << QStringList{"txtH=500"} << QStringList{notANumber("1a")};
    // The unit weight is written before the length is read, so it appears although the length is
    // bad. The 0.0000 is left from typing the length while there was no unit weight, as the
    // warning leaves the total alone.
    QTest::newRow("pasted length: warning after unit weight")
        << 4 << "txtH:50|txtL:2|paste:txtL:2x|txtW:5"
        << "1.9825"
        << "0.0000"
        << "txtW" << none << QStringList{notANumber("2x")};
    QTest::newRow("1a in first") << 6 << "txtW:5|txtSH:4|txtH:1a"
                                 << ""
                                 << ""
                                 << "txtH" << QStringList{"txtH=", "txtW=5"}
                                 << QStringList{NumberPlease};
    // A valid result for 40 stands before the x is typed. The box then holds 40x, and refusing it
    // clears the result as well as the box.
    QTest::newRow("x in short leg")
        << 6 << "txtH:63|txtW:5|txtSH:40|txtSH:x"
        << ""
        << ""
        << "txtSH" << QStringList{"txtSH="} << QStringList{NumberPlease};
    // A bad length empties the total but spares the unit weight, which does not depend on it. Bad
    // dimensions in the rows above take both away.
    QTest::newRow("x in length") << 0 << "comH:10|txtL:6|txtL:x"
                                 << "0.6230"
                                 << ""
                                 << "txtL" << QStringList{"txtL="} << QStringList{NumberPlease};

    // Signs, zero, grouping.
    QTest::newRow("negative diameter") << 0 << "comH:10|key:comH:Home|comH:-"
                                       << "0.6230"
                                       << ""
                                       << "comH" << QStringList{"comH=-10"} << none;
    // The minus is judged as soon as it is typed, while the box holds nothing else. A negative
    // value is therefore reached by putting the sign before digits that are already there, as in
    // the row above.
    QTest::newRow("a lone minus is no number")
        << 0 << "comH:-"
        << ""
        << ""
        << "comH" << QStringList{"comH="} << QStringList{NumberPlease};
    // Nothing checks that the dimensions fit together. With diameter 3 and wall 57 the difference
    // 3 − 57 is negative, and so is the weight that is shown.
    QTest::newRow("pipe wall thicker than diameter") << 7 << "txtH:3|txtW:57"
                                                     << "-76.6730"
                                                     << ""
                                                     << "txtW" << none << none;
    QTest::newRow("negative length") << 0 << "comH:10|txtL:2|key:txtL:Home|txtL:-"
                                     << "0.6230"
                                     << "-1.2460"
                                     << "txtL" << none << none;
    QTest::newRow("length without unit weight") << 0 << "txtL:6"
                                                << ""
                                                << "0.0000"
                                                << "txtL" << none << none;
    // The shown unit weight has a comma in it and the total is built from that text, so the comma
    // has to be read back: 1,234.5000 × 2 = 2,469.0000. Reading it as far as the comma would give
    // 2.
    QTest::newRow("grouped result and total from it") << 4 << "txtH:1000|txtW:155.67465|txtL:2"
                                                      << "1,234.5000"
                                                      << "2,469.0000"
                                                      << "txtL" << none << none;
    // The grouped number is pasted whole. Typed key by key it would pass through "1,", which the
    // next row shows being refused.
    QTest::newRow("grouped input") << 4 << "paste:txtH:1,000|txtW:155.67465"
                                   << "1,234.5000"
                                   << ""
                                   << "txtW" << none << none;
    QTest::newRow("a half-typed group is no number")
        << 4 << "txtH:1,"
        << ""
        << ""
        << "txtH" << QStringList{"txtH="} << QStringList{NumberPlease};

    // Grade and class.
    QTest::newRow("grade 316") << 0 << "comH:10|txtL:6|pick:comType:316"
                               << "0.6269"
                               << "3.7614"
                               << "comType" << none << none;
    QTest::newRow("grade 430 flat") << 4 << "txtH:50|txtW:5|pick:comType:430"
                                    << "1.9375"
                                    << ""
                                    << "comType" << none << none;
    // The pasted x serves as the probe once more. Picking the grade already in force brings no
    // warning, so no calculation ran, and both results stand.
    QTest::newRow("same grade again computes nothing")
        << 0 << "comH:10|txtL:6|paste:txtL:x|pick:comType:304"
        << "0.6230"
        << "3.7380"
        << "comType" << none << none;
    // Here the grade does change, so the unit weight moves from 0.6230 to 0.6269 before the bad
    // length is met. The total then still shows the value for the old grade.
    QTest::newRow("new grade with pasted length")
        << 0 << "comH:10|txtL:6|paste:txtL:x|pick:comType:316"
        << "0.6269"
        << "3.7380"
        << "comType" << none << QStringList{notANumber("x")};
    // The same probe for the class list: picking the class in force must leave the x unread.
    QTest::newRow("same class again computes nothing")
        << 8 << "txtH:100|txtW:5.3|txtSH:48|txtL:2|paste:txtL:x|pick:Combo1:一般型号"
        << "10.0534"
        << "20.1068"
        << "Combo1" << none << none;
    QTest::newRow("new class with pasted length")
        << 8 << "txtH:100|txtW:5.3|txtSH:48|txtL:2|paste:txtL:x|pick:Combo1:b"
        << "8.5818"
        << "20.1068"
        << "Combo1" << none << QStringList{notANumber("x")};
    // The first pick of 316 calculates. The second is no change, so the x pasted into the size box
    // in between is neither reported nor removed.
    QTest::newRow("grade then same grade")
        << 0 << "comH:10|pick:comType:316|paste:comH:x|pick:comType:316"
        << "0.6269"
        << ""
        << "comType" << QStringList{"comH=x"} << none;

    // A shape click, also on the selected entry, and a keyboard change empty everything.
    QTest::newRow("click on selected shape") << 0 << "comH:10|txtL:6|shape:0"
                                             << ""
                                             << ""
                                             << "lstName" << QStringList{"comH=", "txtL="} << none;
    QTest::newRow("arrow in shape list") << 0 << "comH:10|txtL:6|key:lstName:Down"
                                         << ""
                                         << ""
                                         << "lstName" << QStringList{"comH=", "txtL="} << none;
    // Resetting the grade from 316 to 304 is a change, and a change of grade calculates. If the
    // boxes were emptied after the reset, that calculation would read the x and warn, so the order
    // is emptying first, grade second.
    QTest::newRow("shape change empties before the grade resets")
        << 4 << "txtH:50|txtW:5|txtL:2|pick:comType:316|paste:txtL:x|shape:5"
        << ""
        << ""
        << "lstName" << QStringList{"comType=304", "txtL="} << none;
    // The result equals the plain equal angle row, 2.4107, which is the value for grade 304. The
    // earlier pick of 316 has no effect on the new shape.
    QTest::newRow("shape change resets grade") << 4 << "pick:comType:316|shape:5|txtH:40|txtW:4"
                                               << "2.4107"
                                               << ""
                                               << "txtW" << none << none;
}

// Plays one row in a fresh window. The shape is always clicked, even shape 0, which is selected
// from the start, so every row begins with a layout just applied.
void TestFrmCal::typing()
{
    QFETCH(int, shape);
    QFETCH(QString, steps);

    Opened opened;
    QVERIFY(opened.show());
    clickShape(opened.window, shape);
    QCOMPARE(child<QListWidget>(opened.window, "lstName")->currentRow(), shape);
    runSteps(opened.window, steps);

    // QTEST compares with the column of the given name in the current row.
    QTEST(child<QLineEdit>(opened.window, "txtDZ")->text(), "unitWeight");
    QTEST(child<QLineEdit>(opened.window, "txtTZ")->text(), "total");
    QTEST(focusName(), "focus");
    QFETCH(QStringList, texts);
    // The expected entries themselves name the boxes to read, so a row checks just the boxes it
    // lists, and an empty list checks none.
    QCOMPARE(textsOf(opened.window, texts), texts);
    QTEST(opened.messages.described(), "messages");
    // Each message must have been given this window as its owner.
    for (const MessageRecorder::Box &box : opened.messages.boxes())
        QCOMPARE(box.owner.data(), &opened.window);
}

// One row for each layout in the catalogue. The names are gathered in the fixed order first,
// second, third, class, since layout() compares whole lists and an order that differs would fail.
void TestFrmCal::layout_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("captions"); // of the shown labels lblH, lblW, lblSH, lblType
    QTest::addColumn<int>("sizes");
    QTest::addColumn<QString>("lastSize");

    // Expected texts come from the catalogue (whose own test checks them against the table).
    for (const tarvello::ShapeLayout &layout : tarvello::ShapeCatalogue::layouts()) {
        // The first dimension is entered either in the list box comH or in the plain box txtH,
        // which share one place in the window. Exactly one of them is expected in view.
        QStringList shown{layout.firstInList ? "comH" : "txtH"};
        QStringList captions{fromCatalogue(layout.firstCaption)};
        // A null caption means the shape has no such dimension, so neither its label nor its box
        // may show.
        if (layout.secondCaption) {
            shown << "lblW"
                  << "txtW";
            captions << fromCatalogue(layout.secondCaption);
        }
        if (layout.thirdCaption) {
            shown << "lblSH"
                  << "txtSH";
            captions << fromCatalogue(layout.thirdCaption);
        }
        if (layout.classCaption) {
            shown << "lblType"
                  << "Combo1";
            captions << fromCatalogue(layout.classCaption);
        }
        // back() may not be called on an empty list, so a shape without standard sizes gets an
        // empty text, which layout() does not look at.
        const QString lastSize =
            layout.standardSizes.empty() ? QString() : fromCatalogue(layout.standardSizes.back());
        QTest::addRow("%d %s", int(layout.kind), qPrintable(fromCatalogue(layout.title)))
            << int(layout.kind) << fromCatalogue(layout.title) << shown << captions
            << int(layout.standardSizes.size()) << lastSize;
    }
}

// Each shape is reached from another one with everything filled in; nothing of it may remain.
void TestFrmCal::layout()
{
    QFETCH(int, shape);
    QFETCH(QString, title);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, captions);
    QFETCH(int, sizes);
    QFETCH(QString, lastSize);

    Opened opened;
    QVERIFY(opened.show());
    FrmCal &window = opened.window;
    // 11 − shape never equals shape, as 11 is odd: 0 comes from 11, 4 from 7. Shape 9 would come
    // from 2, which lacks its inputs, so it comes from 8.
    const int previous = shape == 9 ? 8 : 11 - shape; // IBeam after Channel: the same inputs
    clickShape(window, previous);
    // Fills whatever the previous shape shows. isHidden() picks out the boxes that were hidden on
    // purpose.
    for (const char *box : {"txtH", "txtW", "txtSH", "txtL", "comH"}) {
        if (!child(window, box)->isHidden())
            runSteps(window, QStringLiteral("%1:7").arg(box));
    }
    // Grade and class are moved off their first entries, so the checks for 304 and 一般型号 below can
    // pass only if the shape change resets them.
    runSteps(window, "pick:comType:316");
    if (!child(window, "Combo1")->isHidden())
        runSteps(window, "pick:Combo1:c");
    // Guards the test itself: without a result standing here, the empty result boxes expected
    // below would prove nothing.
    QVERIFY(!child<QLineEdit>(window, "txtDZ")->text().isEmpty());

    clickShape(window, shape);

    // The order here has to match the one in which layout_data() lists the names.
    const QStringList optional{"comH",  "txtH",  "lblW",    "txtW",
                               "lblSH", "txtSH", "lblType", "Combo1"};
    QStringList actuallyShown;
    for (const QString &name : optional) {
        if (!child(window, name)->isHidden())
            actuallyShown << name;
    }
    QCOMPARE(actuallyShown, shown);
    // These seven are in view for every shape, so the table does not list them.
    for (const char *always : {"lblH", "lblL", "txtL", "Label4", "txtDZ", "Label5", "txtTZ"})
        QVERIFY2(!child(window, always)->isHidden(), always);

    QStringList shownCaptions;
    for (const char *label : {"lblH", "lblW", "lblSH", "lblType"}) {
        if (!child(window, label)->isHidden())
            shownCaptions << child<QLabel>(window, label)->text();
    }
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(child<QLabel>(window, "lblL")->text(),
             fromCatalogue(tarvello::ShapeCatalogue::LengthCaption));
    QCOMPARE(child<QGroupBox>(window, "Frame1")->title(), title);
    QCOMPARE(child<QListWidget>(window, "lstName")->currentItem()->text(), title);

    auto *comH = child<QComboBox>(window, "comH");
    QCOMPARE(comH->count(), sizes);
    // No size may be preselected. Adding entries to an empty QComboBox makes the first one
    // current, so the selection has to be taken back after filling.
    QCOMPARE(comH->currentIndex(), -1);
    // A shape without standard sizes has an empty list, where front() and the item texts have
    // nothing to return.
    if (sizes > 0) {
        QCOMPARE(comH->itemText(0),
                 fromCatalogue(tarvello::ShapeCatalogue::lookup(shape)->standardSizes.front()));
        QCOMPARE(comH->itemText(sizes - 1), lastSize);
    }
    QCOMPARE(textsOf(window, {"comH", "txtH", "txtW", "txtSH", "txtL", "txtDZ", "txtTZ"}),
             QStringList({"comH=", "txtH=", "txtW=", "txtSH=", "txtL=", "txtDZ=", "txtTZ="}));
    QCOMPARE(child<QComboBox>(window, "comType")->currentText(), QStringLiteral("304"));
    // The lists and the two public members are checked apart, because the members could keep the
    // old choice while the lists already show the new one.
    QCOMPARE(window.pIndex, 0);
    QCOMPARE(child<QComboBox>(window, "Combo1")->currentText(), QStringLiteral("一般型号"));
    QCOMPARE(window.pstrPar, QStringLiteral("一般型号"));
    QCOMPARE(opened.messages.described(), QStringList());

    // Inputs are named by their captions.
    const QString first = captions.first();
    QCOMPARE(child(window, shown.first() == "comH" ? "comH" : "txtH")->accessibleName(), first);
    if (shown.contains("txtW"))
        QCOMPARE(child(window, "txtW")->accessibleName(), captions.at(1));
    // Position 2 is right because a shape with a third dimension also has a second one. In the
    // same way Combo1 is at position 3, since the shapes with a class have all three dimensions.
    if (shown.contains("txtSH"))
        QCOMPARE(child(window, "txtSH")->accessibleName(), captions.at(2));
    if (shown.contains("Combo1"))
        QCOMPARE(child(window, "Combo1")->accessibleName(), captions.at(3));
    QCOMPARE(child(window, "txtL")->accessibleName(),
             fromCatalogue(tarvello::ShapeCatalogue::LengthCaption));
    // The caption labels the control in view (a combo box's reader name is its text on Linux).
    QCOMPARE(child<QLabel>(window, "lblH")->buddy(), child(window, shown.first()));
    QCOMPARE(child<QLabel>(window, "lblType")->buddy(), child(window, "Combo1"));
    QCOMPARE(child<QLabel>(window, "Label1")->buddy(), child(window, "comType"));
}

// The layout selects grade 0 and class "一般型号" from code; their handlers run even where the
// lists already show them, so the members in force follow the lists again.
void TestFrmCal::selectionFromCode()
{
    Opened opened;
    QVERIFY(opened.show());
    opened.window.pstrPar = QStringLiteral("c");
    opened.window.pIndex = 11;
    clickShape(opened.window, 8);
    QCOMPARE(opened.window.pstrPar, QStringLiteral("一般型号"));
    QCOMPARE(opened.window.pIndex, qint16(0));
    runSteps(opened.window, "txtH:100|txtW:5.3|txtSH:48");
    // The members must also be what the calculation uses: 10.0534 is the channel result for grade
    // 304 and 一般型号, where class b gives 8.5818.
    QCOMPARE(child<QLineEdit>(opened.window, "txtDZ")->text(), QStringLiteral("10.0534"));
}

void TestFrmCal::shapeStaysSelected_data()
{
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("laidOut"); // the inputs are cleared as a plain click clears them
    QTest::newRow("plain click on the shape in force") << "plain" << true;
    QTest::newRow("Ctrl+click on the shape in force") << "ctrl" << true;
    QTest::newRow("click below the last entry") << "below" << false;
    QTest::newRow("Ctrl+click below the last entry") << "ctrl below" << false;
    QTest::newRow("Ctrl+Space on the shape in force") << "ctrl space" << false;
}

// Whatever is clicked in the shape list, the shape in force stays highlighted.
void TestFrmCal::shapeStaysSelected()
{
    QFETCH(QString, click);
    QFETCH(bool, laidOut);
    Opened opened;
    QVERIFY(opened.show());
    FrmCal &window = opened.window;
    auto *lstName = child<QListWidget>(window, "lstName");
    clickShape(window, 4);
    runSteps(window, "txtH:10|txtW:5");
    // Keeps the result so that the end of the test can tell whether the inputs were laid out anew
    // or left alone.
    const QString unitWeight = child<QLineEdit>(window, "txtDZ")->text();
    QVERIFY(!unitWeight.isEmpty());

    const QRect entry = lstName->visualItemRect(lstName->item(4));
    // Five pixels under the last entry, row 11. The next check makes sure this still lies within
    // the list's viewport, as the click has to land on its empty area.
    const QPoint below(entry.center().x(), lstName->visualItemRect(lstName->item(11)).bottom() + 5);
    QVERIFY(below.y() < lstName->viewport()->height());
    // The row texts double as switches: a leading "ctrl" sets the modifier, while an ending of
    // "space" or "below" chooses the key or the point. Any other text clicks the middle of entry
    // 4.
    const Qt::KeyboardModifiers modifiers =
        click.startsWith(QLatin1String("ctrl")) ? Qt::ControlModifier : Qt::NoModifier;
    if (click.endsWith(QLatin1String("space"))) {
        lstName->setFocus();
        QTest::keyClick(lstName, Qt::Key_Space, modifiers);
    } else {
        QTest::mouseClick(lstName->viewport(), Qt::LeftButton, modifiers,
                          click.endsWith(QLatin1String("below")) ? below : entry.center());
    }

    // The current row and the selection are separate in Qt. The row can stay at 4 while nothing is
    // highlighted, so both are checked.
    QCOMPARE(lstName->currentRow(), 4);
    QCOMPARE(lstName->selectedItems(), QList<QListWidgetItem *>{lstName->item(4)});
    // A click on the entry itself lays the shape out again and empties the result. The other
    // gestures must leave the inputs and the result untouched.
    QCOMPARE(child<QLineEdit>(window, "txtDZ")->text(), laidOut ? QString() : unitWeight);
    QVERIFY(!child(window, "txtW")->isHidden());
    QCOMPARE(opened.messages.described(), QStringList());
}

void TestFrmCal::tabOrder_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QStringList>("order");

    // The length box and the results come before the second and first dimension, so Tab does not
    // follow the boxes from top to bottom. Enter has its own path, tested in enterChain().
    const QStringList round{"lstName", "comH", "txtL", "txtDZ", "txtTZ", "MyCmd1", "comType"};
    const QStringList two{"lstName", "txtL", "txtDZ", "txtTZ", "txtW", "txtH", "MyCmd1", "comType"};
    const QStringList three{"lstName", "txtL",  "txtDZ",  "txtTZ",  "txtW",
                            "txtH",    "txtSH", "MyCmd1", "comType"};
    const QStringList classed{"lstName", "txtL",  "txtDZ",  "txtTZ",  "txtW",
                              "txtH",    "txtSH", "Combo1", "MyCmd1", "comType"};
    // The position in this list is the shape number, so it needs one entry per shape, in catalogue
    // order.
    const QList<QStringList> byShape{round, round, round,   round,   two, two,
                                     three, two,   classed, classed, two, three};
    for (int shape = 0; shape < byShape.size(); ++shape)
        QTest::addRow("shape %d", shape) << shape << byShape.at(shape);
}

void TestFrmCal::tabOrder()
{
    QFETCH(int, shape);
    QFETCH(QStringList, order);

    Opened opened;
    QVERIFY(opened.show());
    clickShape(opened.window, shape);
    // The walk starts from the shape list, where the click left the focus. As many Tabs as there
    // are stops must lead back to it, which also shows that no further control takes part.
    QStringList visited{focusName()};
    for (int i = 0; i < order.size(); ++i) {
        // The key goes to whichever widget has the focus at that moment, since the target changes
        // with each step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, order + QStringList{order.first()});

    // Going back, each name is put in front, so the finished list reads forwards and can be
    // compared with the same order. Qt reports Shift+Tab as the key Backtab with Shift held.
    QStringList backwards{focusName()};
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backwards.prepend(focusName());
    }
    QCOMPARE(backwards, order + QStringList{order.first()});
}

// Enter follows the dimensions as they are read: list, first, second, third if there is one, then
// length, where it stops. Rows with nothing typed show that an empty box does not hold the focus
// back.
void TestFrmCal::enterChain_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("typed"); // before Enter; Enter leaves it as it is
    QTest::addColumn<QString>("to");

    QTest::newRow("shape list, flat") << 4 << "lstName"
                                      << ""
                                      << "txtH";
    QTest::newRow("shape list, round") << 0 << "lstName"
                                       << ""
                                       << "comH";
    QTest::newRow("size box") << 0 << "comH"
                              << "7"
                              << "txtL";
    QTest::newRow("size box, a listed size") << 0 << "comH"
                                             << "10"
                                             << "txtL";
    QTest::newRow("first, flat") << 4 << "txtH"
                                 << "50"
                                 << "txtW";
    QTest::newRow("width, flat") << 4 << "txtW"
                                 << "5"
                                 << "txtL";
    QTest::newRow("width, channel") << 8 << "txtW"
                                    << ""
                                    << "txtSH";
    QTest::newRow("third, tube") << 11 << "txtSH"
                                 << "3"
                                 << "txtL";
    QTest::newRow("length stays") << 4 << "txtL"
                                  << "2"
                                  << "txtL";
    QTest::newRow("keypad Enter") << 8 << "txtH"
                                  << ""
                                  << "txtW";
}

void TestFrmCal::enterChain()
{
    QFETCH(int, shape);
    QFETCH(QString, from);
    QFETCH(QString, typed);

    Opened opened;
    QVERIFY(opened.show());
    clickShape(opened.window, shape);
    QWidget *start = child(opened.window, from);
    start->setFocus();
    QTest::keyClicks(start, typed);
    // The row's name chooses the key, so renaming that row would silently turn it into a test of
    // the main Enter key. Qt tells the two apart as Key_Return and Key_Enter.
    const bool keypad = QByteArray(QTest::currentDataTag()) == "keypad Enter";
    pressKey(start, keypad ? Qt::Key_Enter : Qt::Key_Return,
             keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QTEST(focusName(), "to");
    // Enter in a QDialog may press a default button. Here it must not close the window.
    QVERIFY(opened.window.isVisible());
    QCOMPARE(opened.messages.described(), QStringList());
    // The shape list has no text to compare, so it is left out.
    if (from != "lstName")
        QCOMPARE(textsOf(opened.window, {from}), QStringList{from + "=" + typed});
    // An editable QComboBox by default adds the typed text to its list on Enter. The count must
    // stay at the 69 sizes of the round bar, and at 0 for the other shapes used here.
    QCOMPARE(child<QComboBox>(opened.window, "comH")->count(), shape == 0 ? 69 : 0);
    QCOMPARE(child<QListWidget>(opened.window, "lstName")->currentRow(), shape);
}

// Checks what the constructor alone sets up. The window is not shown until the end, so the checks
// before that use isHidden(), as isVisible() would be false for every control.
void TestFrmCal::loadState()
{
    MessageRecorder messages;
    FrmCal window(tarvello::NumberFormat(), messages);

    QCOMPARE(window.pstrPar, QStringLiteral("一般型号"));
    QCOMPARE(window.pIndex, qint16(0));
    auto *lstName = child<QListWidget>(window, "lstName");
    QStringList titles;
    for (int row = 0; row < lstName->count(); ++row)
        titles << lstName->item(row)->text();
    QStringList catalogueTitles;
    for (const tarvello::ShapeLayout &layout : tarvello::ShapeCatalogue::layouts())
        catalogueTitles << fromCatalogue(layout.title);
    QCOMPARE(titles, catalogueTitles);
    QCOMPARE(lstName->currentRow(), 0);
    QCOMPARE(lstName->selectionMode(), QAbstractItemView::SingleSelection);

    auto *comType = child<QComboBox>(window, "comType");
    QStringList grades;
    for (int i = 0; i < comType->count(); ++i)
        grades << comType->itemText(i);
    // The comparison covers the order as well as the texts, and 304 has to come first because the
    // window starts with entry 0.
    QCOMPARE(grades, QStringList({"304", "304L", "321", "201", "202", "301", "316", "316L", "317",
                                  "309", "310", "410", "420", "430"}));
    QCOMPARE(comType->currentIndex(), 0);
    QVERIFY(!comType->isEditable());
    auto *combo1 = child<QComboBox>(window, "Combo1");
    QStringList classes;
    for (int i = 0; i < combo1->count(); ++i)
        classes << combo1->itemText(i);
    QCOMPARE(classes, QStringList({"一般型号", "a", "b", "c"}));
    QCOMPARE(combo1->currentIndex(), 0);
    QVERIFY(!combo1->isEditable());
    QVERIFY(combo1->isHidden());

    auto *comH = child<QComboBox>(window, "comH");
    QVERIFY(comH->isEditable());
    QCOMPARE(comH->count(), 69);
    // The list is filled but nothing is chosen, so the box starts empty and no size is taken for
    // granted.
    QCOMPARE(comH->currentIndex(), -1);
    QCOMPARE(comH->currentText(), QString());
    QVERIFY(!comH->isHidden());
    for (const char *hidden : {"txtH", "lblW", "txtW", "lblSH", "txtSH", "lblType"})
        QVERIFY2(child(window, hidden)->isHidden(), hidden);
    // Shape 0 is laid out from the start, without a click in the list.
    const tarvello::ShapeLayout &roundBar = tarvello::ShapeCatalogue::layouts().front();
    QCOMPARE(child<QGroupBox>(window, "Frame1")->title(), fromCatalogue(roundBar.title));
    QCOMPARE(child<QLabel>(window, "lblH")->text(), fromCatalogue(roundBar.firstCaption));
    QCOMPARE(child<QLabel>(window, "lblL")->text(),
             fromCatalogue(tarvello::ShapeCatalogue::LengthCaption));
    QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("计算类别:"));
    QCOMPARE(child<QLabel>(window, "Label1")->text(), QStringLiteral("材质："));
    QCOMPARE(child<QLabel>(window, "Label4")->text(), QStringLiteral("理论单重G(kg/m):"));
    QCOMPARE(child<QLabel>(window, "Label5")->text(), QStringLiteral("理论单重*长度(kg):"));
    // Caption is read by name as a Qt property, because child() returns the button as a plain
    // QWidget.
    QCOMPARE(child(window, "MyCmd1")->property("Caption").toString(), QStringLiteral("关闭"));
    QCOMPARE(lstName->accessibleName(), QStringLiteral("计算类别:"));
    QCOMPARE(comType->accessibleName(), QStringLiteral("材质："));
    QCOMPARE(child(window, "comH")->accessibleName(), fromCatalogue(roundBar.firstCaption));
    // The names read out for the result boxes match the labels beside them without the closing
    // colon.
    QCOMPARE(child(window, "txtDZ")->accessibleName(), QStringLiteral("理论单重G(kg/m)"));
    QCOMPARE(child(window, "txtTZ")->accessibleName(), QStringLiteral("理论单重*长度(kg)"));
    QCOMPARE(textsOf(window, {"txtH", "txtW", "txtSH", "txtL", "txtDZ", "txtTZ"}),
             QStringList({"txtH=", "txtW=", "txtSH=", "txtL=", "txtDZ=", "txtTZ="}));
    QCOMPARE(messages.described(), QStringList());

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(focusName(), QStringLiteral("lstName"));
}

// Positions count from the control that holds the widget. txtW at (24, 80) in Frame1, itself at
// (184, 16), is at (208, 96) in the window.
void TestFrmCal::placement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QRect>("place"); // pixels in the holding control

    QTest::newRow("Shape1") << "Shape1"
                            << "FrmCal" << QRect(0, 0, 573, 389);
    QTest::newRow("Label3") << "Label3"
                            << "FrmCal" << QRect(16, 16, 153, 25);
    QTest::newRow("lstName") << "lstName"
                             << "FrmCal" << QRect(16, 40, 153, 200);
    QTest::newRow("Label1") << "Label1"
                            << "FrmCal" << QRect(16, 256, 89, 25);
    QTest::newRow("comType") << "comType"
                             << "FrmCal" << QRect(16, 280, 161, 22);
    QTest::newRow("lblType") << "lblType"
                             << "FrmCal" << QRect(16, 320, 161, 25);
    QTest::newRow("Combo1") << "Combo1"
                            << "FrmCal" << QRect(16, 344, 161, 22);
    QTest::newRow("Frame1") << "Frame1"
                            << "FrmCal" << QRect(184, 16, 241, 353);
    QTest::newRow("lblH") << "lblH"
                          << "Frame1" << QRect(24, 16, 129, 25);
    // comH and txtH start at the same point, as one of them is shown at a time. They differ in
    // height, 22 against 25.
    QTest::newRow("comH") << "comH"
                          << "Frame1" << QRect(24, 32, 193, 22);
    QTest::newRow("txtH") << "txtH"
                          << "Frame1" << QRect(24, 32, 193, 25);
    QTest::newRow("lblW") << "lblW"
                          << "Frame1" << QRect(24, 64, 193, 25);
    // Starts at 80 while its label lblW runs from 64 to 88, so the two overlap. Which one is
    // painted on top matters, and looks() checks it.
    QTest::newRow("txtW") << "txtW"
                          << "Frame1" << QRect(24, 80, 193, 25);
    QTest::newRow("lblSH") << "lblSH"
                           << "Frame1" << QRect(24, 112, 81, 25);
    QTest::newRow("txtSH") << "txtSH"
                           << "Frame1" << QRect(24, 136, 193, 25);
    QTest::newRow("lblL") << "lblL"
                          << "Frame1" << QRect(24, 168, 145, 25);
    QTest::newRow("txtL") << "txtL"
                          << "Frame1" << QRect(24, 184, 193, 25);
    QTest::newRow("Label4") << "Label4"
                            << "Frame1" << QRect(24, 232, 113, 25);
    QTest::newRow("txtDZ") << "txtDZ"
                           << "Frame1" << QRect(24, 248, 193, 29);
    QTest::newRow("Label5") << "Label5"
                            << "Frame1" << QRect(24, 296, 137, 33);
    QTest::newRow("txtTZ") << "txtTZ"
                           << "Frame1" << QRect(24, 312, 193, 29);
    QTest::newRow("MyCmd1") << "MyCmd1"
                            << "FrmCal" << QRect(432, 24, 135, 21);
}

void TestFrmCal::placement()
{
    QFETCH(QString, name);
    Opened opened;
    QVERIFY(opened.show());
    QWidget *widget = child(opened.window, name);
    QTEST(widget->geometry(), "place");
    QCOMPARE(widget->objectName(), name);
    QTEST(widget->parentWidget()->objectName(), "in");
}

// Reads single pixels from a picture of the window. The points are widget coordinates used as
// image coordinates, which holds at a scale of one image pixel per unit.
void TestFrmCal::looks()
{
    Opened opened;
    QVERIFY(opened.show());
    FrmCal &window = opened.window;
    clickShape(window, 4);
    // Leaves a long result in txtDZ and moves the focus to the list, so no text cursor stands in
    // the boxes being sampled.
    runSteps(window, "txtH:1000|txtW:155.67465|focus:lstName");
    const QImage image = window.grab().toImage();
    // Turns a point inside a control into a point of the window and reads the colour there.
    // Controls inside Frame1 need this, as their own positions count from the frame.
    const auto at = [&](const char *name, QPoint point) {
        return image.pixelColor(child(window, name)->mapTo(&window, point));
    };
    const QColor back(209, 220, 240);

    QCOMPARE(image.pixelColor(0, 0), QColor(126, 179, 252)); // the rectangle's border
    QCOMPARE(image.pixelColor(2, 2), back);
    QCOMPARE(image.pixelColor(440, 370), back);
    QCOMPARE(at("Frame1", QPoint(3, 340)), back); // inside the frame
    QCOMPARE(at("Label3", QPoint(150, 2)), back); // a label's empty end
    // The result is right-aligned, so this point near the left edge shows the bare background of
    // the box.
    QCOMPARE(at("txtDZ", QPoint(6, 14)), QColor(192, 192, 192));
    QCOMPARE(at("txtTZ", QPoint(6, 14)), QColor(192, 192, 192));
    // Boxes lie over the lower part of their caption labels.
    QCOMPARE(at("lblW", QPoint(120, 20)), at("txtW", QPoint(120, 4)));
    // Both points are the same spot of Frame1: 64 + 20 in lblW and 80 + 4 in txtW are both 84.
    // White there means the box is painted over the label.
    QCOMPARE(at("txtW", QPoint(120, 4)), QColor(Qt::white));

    // Looks for at least one strongly blue pixel in the control's area. The limits leave room for
    // smoothed letter edges, and the window's pale background does not match, as its red is 209.
    const auto hasBlueText = [&](const char *name) {
        QWidget *widget = child(window, name);
        const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(hasBlueText("Label4"));
    QVERIFY(hasBlueText("Label5"));
    QVERIFY(hasBlueText("txtDZ"));
    QVERIFY(!hasBlueText("lblH"));

    // The result is drawn at the right end of its box.
    auto *txtDZ = child<QLineEdit>(window, "txtDZ");
    QCOMPARE(txtDZ->text(), QStringLiteral("1,234.5000"));
    // The alignment also holds a vertical part, which the mask removes before the comparison.
    QCOMPARE(txtDZ->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(txtDZ->font().pointSizeF(), 15.75);
    QCOMPARE(child(window, "txtL")->font().pointSizeF(), 10.5);
    QCOMPARE(child(window, "lblH")->font().pointSizeF(), 10.5);
    // What is typed into comH shows in the same face as in every other box.
    QCOMPARE(child<QComboBox>(window, "comH")->lineEdit()->font(), child(window, "txtL")->font());
    QCOMPARE(child(window, "MyCmd1")->property("Font").value<QFont>().pointSizeF(), 8.25);
}

void TestFrmCal::window()
{
    QWidget owner;
    // A small owner in the corner makes the position test meaningful: centred on this owner the
    // window would be far from the middle of the screen.
    owner.setGeometry(0, 0, 160, 120);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The window is a child of the owner but lives on the stack. It is declared later, so it goes
    // first. In the opposite order the owner would try to delete it.
    Opened opened(&owner);
    FrmCal &window = opened.window;
    QVERIFY(opened.show());

    QCOMPARE(window.windowTitle(), QStringLiteral("重量计算"));
    QVERIFY(!window.windowIcon().isNull());
    // Size, minimum and maximum are equal, so the window cannot be resized.
    QCOMPARE(window.size(), QSize(574, 388));
    QCOMPARE(window.minimumSize(), QSize(574, 388));
    QCOMPARE(window.maximumSize(), QSize(574, 388));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(window.parentWidget(), &owner);
    // The frame with its title bar is centred in the screen area left free by panels. Two pixels
    // of tolerance cover the rounding of odd sizes and margins.
    const QPoint centre = window.screen()->availableGeometry().center();
    QVERIFY2((window.frameGeometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2")
                            .arg(window.frameGeometry().center().x())
                            .arg(window.frameGeometry().center().y())));
}

void TestFrmCal::resultBoxes()
{
    Opened opened;
    QVERIFY(opened.show());
    runSteps(opened.window, "comH:10|txtL:6");
    auto *txtDZ = child<QLineEdit>(opened.window, "txtDZ");
    QVERIFY(txtDZ->isReadOnly());

    // Tab from the length box reaches the result, selecting it; Ctrl+C copies it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("txtDZ"));
    QCOMPARE(txtDZ->selectedText(), QStringLiteral("0.6230"));
    // Emptied first, so the text found afterwards can only come from the copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(txtDZ, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.6230"));

    // The box has the focus and its text is selected, so a box open to editing would lose the
    // result with the first key. Digits, Backspace and Delete must all leave it alone.
    QTest::keyClicks(txtDZ, "99\b\b\b");
    QTest::keyClick(txtDZ, Qt::Key_Delete);
    QCOMPARE(txtDZ->text(), QStringLiteral("0.6230"));
    QCOMPARE(child<QLineEdit>(opened.window, "txtTZ")->text(), QStringLiteral("3.7380"));
    QCOMPARE(opened.messages.described(), QStringList());
}

// The mouse on the button and the title bar close the window; the keys do not. Left alone, a
// QDialog closes on Escape, and Enter or Space can press a button that has the focus, hence the
// rows for MyCmd1 itself.
void TestFrmCal::closing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("closes");

    QTest::newRow("close button") << "lstName"
                                  << "click MyCmd1" << true;
    QTest::newRow("close button, right mouse") << "lstName"
                                               << "right-click MyCmd1" << true;
    QTest::newRow("title bar close box") << "txtL"
                                         << "close" << true;
    // Every stop is combined with every key, 6 × 4 = 24 rows, none of which may close the window.
    for (const char *focus : {"lstName", "comH", "txtL", "txtDZ", "MyCmd1", "comType"}) {
        for (const char *key : {"Escape", "Return", "Enter", "Space"})
            QTest::addRow("%s in %s", key, focus) << focus << key << false;
    }
}

void TestFrmCal::closing()
{
    QFETCH(QString, focus);
    QFETCH(QString, gesture);

    Opened opened;
    QVERIFY(opened.show());
    QWidget *target = child(opened.window, focus);
    target->setFocus();
    QWidget *button = child(opened.window, "MyCmd1");
    if (gesture == "click MyCmd1") {
        // The point (30, 10) lies inside the button, which is 135 by 21 pixels.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, 10));
    } else if (gesture == "right-click MyCmd1") {
        QTest::mouseClick(button, Qt::RightButton, {}, QPoint(30, 10));
    } else if (gesture == "close") {
        QVERIFY(opened.window.close());
    } else {
        // The row holds the key's name. QKeySequence reads it, and its first element gives key and
        // modifiers.
        const QKeyCombination key = QKeySequence(gesture)[0];
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
    QTEST(!opened.window.isVisible(), "closes");
    QCOMPARE(opened.messages.described(), QStringList());
}

// The owner's exec() runs the window modally and returns as soon as the close button is clicked.
void TestFrmCal::execReturnsOnClose()
{
    Opened opened;
    QWidget *button = child(opened.window, "MyCmd1");
    QWidget *modalDuringExec = nullptr;
    // exec() does not return while the window is open, so the click is queued beforehand and runs
    // once the event loop inside exec() has started. The assertions wait until exec() is over.
    QTimer::singleShot(0, button, [button, &modalDuringExec] {
        modalDuringExec = QApplication::activeModalWidget();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, 10));
    });
    // Keeps a failure from hanging the run: if the click does not close the window, it is ended
    // after five seconds with 99, which the comparison with Rejected then reports.
    QTimer::singleShot(5000, &opened.window, [&opened] { opened.window.done(99); });
    QCOMPARE(opened.window.exec(), int(QDialog::Rejected));
    QCOMPARE(modalDuringExec, &opened.window);
}

// Changes shape, grade, class and inputs in one window, closes and destroys it, then opens a
// second one. Whatever the second shows beyond the starting state must have been kept outside the
// window object.
void TestFrmCal::reopening()
{
    // Declared outside the block because both windows report to it and it has to outlive them.
    MessageRecorder messages;
    {
        FrmCal first(tarvello::NumberFormat(), messages);
        first.show();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        clickShape(first, 8);
        runSteps(first, "txtH:100|txtW:5.3|txtSH:48|txtL:2|pick:comType:316|pick:Combo1:b");
        // Makes sure the first window really held a full set of values before it was closed.
        QVERIFY(!child<QLineEdit>(first, "txtTZ")->text().isEmpty());
        QTest::mouseClick(child(first, "MyCmd1"), Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(!first.isVisible());
    }
    FrmCal second(tarvello::NumberFormat(), messages);
    second.show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(child<QListWidget>(second, "lstName")->currentRow(), 0);
    QCOMPARE(child<QComboBox>(second, "comType")->currentText(), QStringLiteral("304"));
    QCOMPARE(child<QComboBox>(second, "Combo1")->currentText(), QStringLiteral("一般型号"));
    QCOMPARE(second.pIndex, 0);
    QCOMPARE(second.pstrPar, QStringLiteral("一般型号"));
    QCOMPARE(textsOf(second, {"comH", "txtL", "txtDZ", "txtTZ"}),
             QStringList({"comH=", "txtL=", "txtDZ=", "txtTZ="}));
    QCOMPARE(focusName(), QStringLiteral("lstName"));
    QCOMPARE(messages.described(), QStringList());
}

// Supplies main() with a QApplication and runs the slots. The moc file is included after it
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestFrmCal)
#include "tst_frmcal.moc"
