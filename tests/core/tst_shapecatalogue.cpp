#include "GradeList.h"
#include "NumberFormat.h"
#include "SectionClassList.h"
#include "ShapeCatalogue.h"

#include <QtTest>

#include <climits>

using tarvello::ShapeCatalogue;
using tarvello::ShapeLayout;

// The built-in shape table and the grade and section-class lists the windows are filled from.
class TestShapeCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void lookupOutsideRange_data();
    void lookupOutsideRange();
    void sectionRule_data();
    void sectionRule();
    void standardSizesAreIncreasingNumbers();
    void squareBarSizesAreRoundBarSizesUpTo200();
    void hexagonAndOctagonSizes();
    void lengthCaption();
    void gradeList();
    void sectionClassList();
};

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A null string stands for a hidden slot.
QString caption(const std::optional<std::string_view> &utf8)
{
    return utf8 ? text(*utf8) : QString();
}

QStringList texts(const std::vector<std::string_view> &list)
{
    QStringList result;
    for (std::string_view item : list)
        result << text(item);
    return result;
}

} // namespace

void TestShapeCatalogue::layout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("firstInList");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("sectionClass");
    QTest::addColumn<int>("sizeCount");
    QTest::addColumn<QString>("firstSize");
    QTest::addColumn<QString>("lastSize");

    const QString hidden;
    QTest::newRow("round bar") << 0 << "圆钢" << true << "直径d(mm)" << hidden << hidden << hidden
                               << 69 << "5.5"
                               << "250";
    QTest::newRow("square bar") << 1 << "方钢" << true << "边长a(mm)" << hidden << hidden << hidden
                                << 67 << "5.5"
                                << "200";
    QTest::newRow("hexagon bar") << 2 << "六角钢" << true << "对边距离a(mm)" << hidden << hidden
                                 << hidden << 40 << "8"
                                 << "70";
    QTest::newRow("octagon bar") << 3 << "八角钢" << true << "对边距离a(mm)" << hidden << hidden
                                 << hidden << 12 << "16"
                                 << "40";
    QTest::newRow("flat bar") << 4 << "扁钢" << false << "宽度w(mm)"
                              << "厚度d(mm)" << hidden << hidden << 0 << hidden << hidden;
    QTest::newRow("equal angle") << 5 << "等边角钢" << false << "边长a(mm)"
                                 << "厚度d(mm)" << hidden << hidden << 0 << hidden << hidden;
    QTest::newRow("unequal angle") << 6 << "不等边角钢" << false << "长边长a(mm)"
                                   << "厚度d(mm)"
                                   << "短边长b(mm)" << hidden << 0 << hidden << hidden;
    QTest::newRow("seamless pipe") << 7 << "无缝钢管" << false << "外径(mm)"
                                   << "壁厚d(mm)" << hidden << hidden << 0 << hidden << hidden;
    QTest::newRow("channel") << 8 << "槽钢" << false << "高度h(mm)"
                             << "腰厚d(mm)"
                             << "腿宽b(mm)"
                             << "槽钢型号类别:" << 0 << hidden << hidden;
    QTest::newRow("i-beam") << 9 << "工字钢" << false << "高度h(mm)"
                            << "腰厚d(mm)"
                            << "腿宽b(mm)"
                            << "工字钢型号类别:" << 0 << hidden << hidden;
    QTest::newRow("plate") << 10 << "钢板" << false << "宽度w(m)"
                           << "厚度d(mm)" << hidden << hidden << 0 << hidden << hidden;
    QTest::newRow("rectangular tube") << 11 << "方管/矩形管" << false << "长边长a(mm)"
                                      << "厚度d(mm)"
                                      << "短边长b(mm)" << hidden << 0 << hidden << hidden;
}

void TestShapeCatalogue::layout()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(bool, firstInList);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, sectionClass);
    QFETCH(int, sizeCount);
    QFETCH(QString, firstSize);
    QFETCH(QString, lastSize);

    QCOMPARE(ShapeCatalogue::layouts().size(), std::size_t(12));
    const ShapeLayout *layout = ShapeCatalogue::lookup(kind);
    QVERIFY(layout);
    QCOMPARE(layout, &ShapeCatalogue::layouts()[std::size_t(kind)]);
    QCOMPARE(int(layout->kind), kind);
    QCOMPARE(text(layout->title), title);
    QCOMPARE(layout->firstInList, firstInList);
    QCOMPARE(text(layout->firstCaption), first);
    QCOMPARE(caption(layout->secondCaption), second);
    QCOMPARE(caption(layout->thirdCaption), third);
    QCOMPARE(caption(layout->classCaption), sectionClass);
    QCOMPARE(caption(layout->secondCaption).isNull(), second.isNull());
    QCOMPARE(caption(layout->thirdCaption).isNull(), third.isNull());
    QCOMPARE(caption(layout->classCaption).isNull(), sectionClass.isNull());
    const QStringList sizes = texts(layout->standardSizes);
    QCOMPARE(sizes.size(), sizeCount);
    if (sizeCount > 0) {
        QCOMPARE(sizes.first(), firstSize);
        QCOMPARE(sizes.last(), lastSize);
    }
}

// Which sections exist: the wall, thickness or web (the second dimension) strictly below what
// each shape bounds it by, on either side of each bound.
void TestShapeCatalogue::sectionRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("third");
    QTest::addColumn<bool>("possible");

    using namespace tarvello;
    QTest::newRow("pipe wall below half") << int(SeamlessPipe) << 40.0 << 19.9 << 0.0 << true;
    QTest::newRow("pipe wall at half") << int(SeamlessPipe) << 40.0 << 20.0 << 0.0 << false;
    QTest::newRow("equal angle below its leg") << int(EqualAngle) << 40.0 << 39.9 << 0.0 << true;
    QTest::newRow("equal angle at its leg") << int(EqualAngle) << 40.0 << 40.0 << 0.0 << false;
    QTest::newRow("unequal angle below both legs")
        << int(UnequalAngle) << 63.0 << 39.9 << 40.0 << true;
    QTest::newRow("unequal angle at its short leg")
        << int(UnequalAngle) << 63.0 << 40.0 << 40.0 << false;
    QTest::newRow("unequal angle at its long leg")
        << int(UnequalAngle) << 40.0 << 40.0 << 63.0 << false;
    QTest::newRow("tube below half of both sides")
        << int(RectangularTube) << 50.0 << 14.9 << 30.0 << true;
    QTest::newRow("tube at half its short side")
        << int(RectangularTube) << 50.0 << 15.0 << 30.0 << false;
    QTest::newRow("tube at half its long side")
        << int(RectangularTube) << 30.0 << 15.0 << 50.0 << false;
    QTest::newRow("channel web below flange and height")
        << int(Channel) << 100.0 << 47.9 << 48.0 << true;
    QTest::newRow("channel web at its flange") << int(Channel) << 100.0 << 48.0 << 48.0 << false;
    QTest::newRow("I-beam web at its height") << int(IBeam) << 40.0 << 40.0 << 68.0 << false;
    QTest::newRow("flat bar: any thickness") << int(FlatBar) << 5.0 << 50.0 << 0.0 << true;
    QTest::newRow("plate: any thickness") << int(Plate) << 1.5 << 10.0 << 0.0 << true;
}

void TestShapeCatalogue::sectionRule()
{
    QFETCH(int, kind);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, third);
    QFETCH(bool, possible);

    const ShapeLayout *layout = ShapeCatalogue::lookup(kind);
    QVERIFY(layout);
    QCOMPARE(layout->sectionPossible({first, second, third}), possible);
}

void TestShapeCatalogue::lookupOutsideRange_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("-1") << -1;
    QTest::newRow("12") << 12;
    QTest::newRow("lowest") << INT_MIN;
    QTest::newRow("highest") << INT_MAX;
}

void TestShapeCatalogue::lookupOutsideRange()
{
    QFETCH(int, kind);
    QCOMPARE(ShapeCatalogue::lookup(kind), nullptr);
}

// The calculator takes a picked size without checking it, so every size must be a number.
void TestShapeCatalogue::standardSizesAreIncreasingNumbers()
{
    const tarvello::NumberFormat format;
    for (const ShapeLayout &layout : ShapeCatalogue::layouts()) {
        double previous = 0;
        for (std::string_view size : layout.standardSizes) {
            const std::optional<double> value = format.parse(size);
            QVERIFY2(value, qPrintable(text(size)));
            QVERIFY2(*value > previous, qPrintable(text(size)));
            previous = *value;
        }
    }
}

void TestShapeCatalogue::squareBarSizesAreRoundBarSizesUpTo200()
{
    const QStringList round = texts(ShapeCatalogue::lookup(tarvello::RoundBar)->standardSizes);
    const QStringList square = texts(ShapeCatalogue::lookup(tarvello::SquareBar)->standardSizes);
    QCOMPARE(round.mid(round.size() - 3), QStringList({"200", "220", "250"}));
    QCOMPARE(square, round.mid(0, round.indexOf("200") + 1));
    QCOMPARE(round.mid(0, 12),
             QStringList({"5.5", "6", "6.5", "7", "8", "9", "10", "11", "12", "13", "14", "15"}));
    QCOMPARE(round.mid(32, 8), QStringList({"36", "38", "40", "42", "45", "48", "50", "53"}));
    QCOMPARE(round.mid(53, 14), QStringList({"100", "105", "110", "115", "120", "125", "130", "140",
                                             "150", "160", "170", "180", "190", "200"}));
}

void TestShapeCatalogue::hexagonAndOctagonSizes()
{
    QStringList hexagon;
    for (int size = 8; size <= 28; ++size)
        hexagon << QString::number(size);
    hexagon << "30"
            << "32"
            << "34"
            << "36"
            << "38"
            << "40"
            << "42"
            << "45"
            << "48"
            << "50"
            << "53"
            << "55"
            << "56"
            << "58"
            << "60"
            << "63"
            << "65"
            << "68"
            << "70";
    QCOMPARE(texts(ShapeCatalogue::lookup(tarvello::HexagonBar)->standardSizes), hexagon);
    QCOMPARE(texts(ShapeCatalogue::lookup(tarvello::OctagonBar)->standardSizes),
             QStringList({"16", "18", "20", "22", "25", "28", "30", "32", "34", "36", "38", "40"}));
}

void TestShapeCatalogue::lengthCaption()
{
    QCOMPARE(text(ShapeCatalogue::LengthCaption), "长度l(m)");
}

void TestShapeCatalogue::gradeList()
{
    QStringList grades;
    for (std::string_view grade : tarvello::GradeList::texts())
        grades << text(grade);
    QCOMPARE(grades, QStringList({"304", "304L", "321", "201", "202", "301", "316", "316L", "317",
                                  "309", "310", "410", "420", "430"}));
}

void TestShapeCatalogue::sectionClassList()
{
    QStringList classes;
    for (std::string_view sectionClass : tarvello::SectionClassList::texts())
        classes << text(sectionClass);
    QCOMPARE(classes, QStringList({"一般型号", "a", "b", "c"}));
    QCOMPARE(text(tarvello::SectionClassList::General), "一般型号");
}

QTEST_GUILESS_MAIN(TestShapeCatalogue)
#include "tst_shapecatalogue.moc"
