/*
 * Checks how OleColor turns 32-bit OLE colours into Qt colours. initTestCase installs
 * distinctPalette for the whole application, then translates runs once per row, passing the value
 * to toQColor and to translate. System colour codes, with 0x80 in the top byte and an index in the
 * lowest, are looked up in that palette, so the expected colours in the rows have to change
 * together with it.
 */
#include "OleColor.h"

#include <QApplication>
#include <QTest>

// A palette whose every role has its own colour, so a wrong role cannot pass by accident.
static QPalette distinctPalette()
{
    QPalette p;
    p.setColor(QPalette::All, QPalette::Window, QColor(1, 2, 3));
    p.setColor(QPalette::All, QPalette::Base, QColor(4, 5, 6));
    p.setColor(QPalette::All, QPalette::WindowText, QColor(7, 8, 9));
    p.setColor(QPalette::All, QPalette::Text, QColor(10, 11, 12));
    p.setColor(QPalette::All, QPalette::Highlight, QColor(13, 14, 15));
    p.setColor(QPalette::All, QPalette::HighlightedText, QColor(16, 17, 18));
    // 236, 233, 216 is EC, E9, D8 in hex, hence 0x00D8E9EC in the button face row: red sits in the
    // lowest byte, blue in the third.
    p.setColor(QPalette::All, QPalette::Button, QColor(236, 233, 216));
    p.setColor(QPalette::All, QPalette::Dark, QColor(19, 20, 21));
    // Has to follow the All assignment to Text, which covers the Disabled group too and would
    // overwrite this colour. The grey text row expects it.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(22, 23, 24));
    p.setColor(QPalette::All, QPalette::ButtonText, QColor(25, 26, 27));
    p.setColor(QPalette::All, QPalette::Light, QColor(28, 29, 30));
    p.setColor(QPalette::All, QPalette::Shadow, QColor(31, 32, 33));
    p.setColor(QPalette::All, QPalette::Midlight, QColor(34, 35, 36));
    p.setColor(QPalette::All, QPalette::ToolTipText, QColor(37, 38, 39));
    p.setColor(QPalette::All, QPalette::ToolTipBase, QColor(40, 41, 42));
    return p;
}

class TestOleColor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setPalette(distinctPalette()); }
    void translates_data();
    void translates();
};

void TestOleColor::translates_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<bool>("resolves");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qint32>("stored");

    QTest::newRow("red in the low byte")
        << qint32(0x000000FF) << true << QColor(255, 0, 0) << qint32(0x000000FF);
    QTest::newRow("title band end")
        << qint32(0x00D8E9EC) << true << QColor(236, 233, 216) << qint32(0x00D8E9EC);
    QTest::newRow("blue") << qint32(0x00FF0000) << true << QColor(0, 0, 255) << qint32(0x00FF0000);
    QTest::newRow("button face") << qint32(0x8000000F) << true << QColor(236, 233, 216)
                                 << qint32(0x00D8E9EC);
    QTest::newRow("button text") << qint32(0x80000012) << true << QColor(25, 26, 27)
                                 << qint32(0x001B1A19);
    // Index 5 maps to Base (4, 5, 6), not to the Window role (1, 2, 3) that the row name suggests;
    // window text below likewise gives Text instead of WindowText.
    QTest::newRow("window") << qint32(0x80000005) << true << QColor(4, 5, 6) << qint32(0x00060504);
    QTest::newRow("window text") << qint32(0x80000008) << true << QColor(10, 11, 12)
                                 << qint32(0x000C0B0A);
    QTest::newRow("highlight") << qint32(0x8000000D) << true << QColor(13, 14, 15)
                               << qint32(0x000F0E0D);
    QTest::newRow("highlight text")
        << qint32(0x8000000E) << true << QColor(16, 17, 18) << qint32(0x00121110);
    QTest::newRow("button shadow")
        << qint32(0x80000010) << true << QColor(19, 20, 21) << qint32(0x00151413);
    QTest::newRow("grey text") << qint32(0x80000011) << true << QColor(22, 23, 24)
                               << qint32(0x00181716);
    QTest::newRow("3D highlight") << qint32(0x80000014) << true << QColor(28, 29, 30)
                                  << qint32(0x001E1D1C);
    QTest::newRow("3D dark shadow")
        << qint32(0x80000015) << true << QColor(31, 32, 33) << qint32(0x0021201F);
    QTest::newRow("3D light") << qint32(0x80000016) << true << QColor(34, 35, 36)
                              << qint32(0x00242322);
    QTest::newRow("tooltip text") << qint32(0x80000017) << true << QColor(37, 38, 39)
                                  << qint32(0x00272625);
    QTest::newRow("tooltip back") << qint32(0x80000018) << true << QColor(40, 41, 42)
                                  << qint32(0x002A2928);
    // No counterpart in Qt's palette, or not a system colour at all: stored unchanged.
    QTest::newRow("scroll bar") << qint32(0x80000000) << false << QColor() << qint32(0x80000000);
    QTest::newRow("desktop") << qint32(0x80000001) << false << QColor() << qint32(0x80000001);
    QTest::newRow("active caption")
        << qint32(0x80000002) << false << QColor() << qint32(0x80000002);
    QTest::newRow("index out of range")
        << qint32(0x800000FF) << false << QColor() << qint32(0x800000FF);
    // The low byte 0x0F alone would mean button face, but the nonzero bits between it and 0x80
    // stop the value from resolving.
    QTest::newRow("stray middle bytes")
        << qint32(0x8012000F) << false << QColor() << qint32(0x8012000F);
    // All bits set: the top byte is 0xFF, not 0x80, so the value is neither a plain colour nor a
    // system code.
    QTest::newRow("minus one") << qint32(-1) << false << QColor() << qint32(-1);
}

void TestOleColor::translates()
{
    QFETCH(qint32, value);
    QFETCH(bool, resolves);
    QFETCH(QColor, colour);
    QFETCH(qint32, stored);

    const std::optional<QColor> result = OleColor::toQColor(value);
    // QCOMPARE leaves the function on failure, so the result is dereferenced below only when it
    // holds a colour.
    QCOMPARE(result.has_value(), resolves);
    if (resolves)
        QCOMPARE(result->rgb(), colour.rgb());
    // Runs for unresolved rows too, where stored repeats the input.
    QCOMPARE(OleColor::translate(value), stored);
}

QTEST_MAIN(TestOleColor)
#include "tst_olecolor.moc"
