#include "GradeList.h"
#include "NumberFormat.h"
#include "SectionClassList.h"
#include "WeightEngine.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

using tarvello::NumberFormat;
using tarvello::WeightEngine;
namespace shape = tarvello;

Q_DECLARE_METATYPE(tarvello::NumberFormat)

// Unit weights as the calculator shows them, and the engine's arithmetic itself.
class TestWeightEngine : public QObject
{
    Q_OBJECT

private slots:
    void unitWeightShown_data();
    void unitWeightShown();
    void formulasEvaluatedAsWritten_data();
    void formulasEvaluatedAsWritten();
    void gradeGroups_data();
    void gradeGroups();
    void everyListedClassHasACoefficient();
    void infinities_data();
    void infinities();
    void totalWeight_data();
    void totalWeight();
    void totalUsesTheShownUnitWeight();
};

namespace {

QString shown(double value)
{
    return QString::number(value, 'f', 4);
}

// The weights written out once more, left to right, as the reference the engine must match bit
// for bit.
double reference(int kind, double first, double second, double third, double k)
{
    switch (kind) {
    case shape::RoundBar:
        return 0.00623 * first * first;
    case shape::SquareBar:
        return 0.00793 * first * first;
    case shape::HexagonBar:
        return 0.0068674 * first * first;
    case shape::OctagonBar:
        return 0.006569 * first * first;
    case shape::FlatBar:
        return 0.00793 * first * second;
    case shape::EqualAngle:
        return (first + first - second) * 0.00793 * second;
    case shape::UnequalAngle:
        return (first + third - second) * 0.00793 * second;
    case shape::SeamlessPipe:
        return (first - second) * 0.02491 * second;
    case shape::Channel:
    case shape::IBeam:
        return ((third - second) * k + first) * 0.00793 * second;
    case shape::Plate:
        return 0.00793 * first * second * 1000;
    case shape::RectangularTube:
        return (2 * first + 2 * third - 4 * second) * 0.00793 * second;
    }
    return 0;
}

} // namespace

void TestWeightEngine::unitWeightShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("third");
    QTest::addColumn<QString>("sectionClass");
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("expected");

    const QString general = QStringLiteral("一般型号");
    QTest::newRow("round 10") << 0 << 10.0 << 0.0 << 0.0 << general << 0 << "0.6230";
    QTest::newRow("round 6.5") << 0 << 6.5 << 0.0 << 0.0 << general << 0 << "0.2632";
    QTest::newRow("square 10") << 1 << 10.0 << 0.0 << 0.0 << general << 0 << "0.7930";
    QTest::newRow("hexagon 10") << 2 << 10.0 << 0.0 << 0.0 << general << 0 << "0.6867";
    QTest::newRow("octagon 10") << 3 << 10.0 << 0.0 << 0.0 << general << 0 << "0.6569";
    QTest::newRow("flat 50x5") << 4 << 50.0 << 5.0 << 0.0 << general << 0 << "1.9825";
    QTest::newRow("equal angle 40x4") << 5 << 40.0 << 4.0 << 0.0 << general << 0 << "2.4107";
    QTest::newRow("unequal angle 63x5x40") << 6 << 63.0 << 5.0 << 40.0 << general << 0 << "3.8857";
    QTest::newRow("pipe 57x3.5") << 7 << 57.0 << 3.5 << 0.0 << general << 0 << "4.6644";
    QTest::newRow("pipe wall beyond diameter")
        << 7 << 3.0 << 5.0 << 0.0 << general << 0 << "-0.2491";
    QTest::newRow("plate 1.5 m x 2") << 10 << 1.5 << 2.0 << 0.0 << general << 0 << "23.7900";
    QTest::newRow("tube 50x2x30") << 11 << 50.0 << 2.0 << 30.0 << general << 0 << "2.4107";

    QTest::newRow("channel general") << 8 << 100.0 << 5.3 << 48.0 << general << 0 << "10.0534";
    QTest::newRow("channel a") << 8 << 100.0 << 5.3 << 48.0 << "a" << 0 << "10.0534";
    QTest::newRow("channel b") << 8 << 100.0 << 5.3 << 48.0 << "b" << 0 << "8.5818";
    QTest::newRow("channel c") << 8 << 100.0 << 5.3 << 48.0 << "c" << 0 << "8.2229";
    QTest::newRow("channel empty") << 8 << 100.0 << 5.3 << 48.0 << "" << 0 << "4.2029";
    QTest::newRow("channel blank") << 8 << 100.0 << 5.3 << 48.0 << "   " << 0 << "4.2029";
    QTest::newRow("channel capital A") << 8 << 100.0 << 5.3 << 48.0 << "A" << 0 << "4.2029";
    QTest::newRow("channel leading blank") << 8 << 100.0 << 5.3 << 48.0 << " a" << 0 << "4.2029";
    QTest::newRow("channel trailing blank") << 8 << 100.0 << 5.3 << 48.0 << "a " << 0 << "4.2029";
    QTest::newRow("channel unknown") << 8 << 100.0 << 5.3 << 48.0 << "d" << 0 << "4.2029";
    QTest::newRow("ibeam general") << 9 << 100.0 << 4.5 << 68.0 << general << 0 << "11.1369";
    QTest::newRow("ibeam a") << 9 << 100.0 << 4.5 << 68.0 << "a" << 0 << "11.1369";
    QTest::newRow("ibeam b") << 9 << 100.0 << 4.5 << 68.0 << "b" << 0 << "9.5734";
    QTest::newRow("ibeam c") << 9 << 100.0 << 4.5 << 68.0 << "c" << 0 << "8.6897";
    QTest::newRow("ibeam empty") << 9 << 100.0 << 4.5 << 68.0 << "" << 0 << "3.5685";
    QTest::newRow("ibeam capital A") << 9 << 100.0 << 4.5 << 68.0 << "A" << 0 << "3.5685";

    QTest::newRow("round 10 grade 316") << 0 << 10.0 << 0.0 << 0.0 << general << 6 << "0.6269";
    QTest::newRow("round 10 grade 430") << 0 << 10.0 << 0.0 << 0.0 << general << 13 << "0.6089";
    QTest::newRow("round 10 grade -1") << 0 << 10.0 << 0.0 << 0.0 << general << -1 << "0.6230";
    QTest::newRow("round 10 grade 14") << 0 << 10.0 << 0.0 << 0.0 << general << 14 << "0.6230";
    QTest::newRow("channel c grade 316") << 8 << 100.0 << 5.3 << 48.0 << "c" << 7 << "8.2747";

    QTest::newRow("shape -1") << -1 << 10.0 << 5.0 << 3.0 << "a" << 0 << "0.0000";
    QTest::newRow("shape 12") << 12 << 10.0 << 5.0 << 3.0 << "a" << 6 << "0.0000";
    QTest::newRow("unused dimensions ignored") << 0 << 10.0 << 99.0 << 77.0 << "c" << 0 << "0.6230";
    QTest::newRow("flat thickness 0") << 4 << 50.0 << 0.0 << 0.0 << general << 0 << "0.0000";
    QTest::newRow("tube thickness 0") << 11 << 50.0 << 0.0 << 30.0 << general << 0 << "0.0000";
    QTest::newRow("negative diameter squared")
        << 0 << -10.0 << 0.0 << 0.0 << general << 0 << "0.6230";
}

void TestWeightEngine::unitWeightShown()
{
    QFETCH(int, kind);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, third);
    QFETCH(QString, sectionClass);
    QFETCH(int, grade);
    QFETCH(QString, expected);

    const std::string cls = sectionClass.toStdString();
    QCOMPARE(shown(WeightEngine::UnitWeight(kind, first, second, third, cls, grade)), expected);
}

void TestWeightEngine::formulasEvaluatedAsWritten_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sectionClass");
    QTest::addColumn<double>("k");

    for (int kind = shape::RoundBar; kind <= shape::RectangularTube; ++kind)
        QTest::addRow("shape %d", kind) << kind << "" << 0.0;
    QTest::newRow("channel a") << int(shape::Channel) << "a" << 3.26;
    QTest::newRow("channel b") << int(shape::Channel) << "b" << 2.44;
    QTest::newRow("channel c") << int(shape::Channel) << "c" << 2.24;
    QTest::newRow("channel general") << int(shape::Channel) << QStringLiteral("一般型号") << 3.26;
    QTest::newRow("ibeam a") << int(shape::IBeam) << "a" << 3.34;
    QTest::newRow("ibeam b") << int(shape::IBeam) << "b" << 2.65;
    QTest::newRow("ibeam c") << int(shape::IBeam) << "c" << 2.26;
    QTest::newRow("ibeam general") << int(shape::IBeam) << QStringLiteral("一般型号") << 3.34;
}

void TestWeightEngine::formulasEvaluatedAsWritten()
{
    QFETCH(int, kind);
    QFETCH(QString, sectionClass);
    QFETCH(double, k);

    const std::string cls = sectionClass.toStdString();
    std::mt19937_64 random(20260101 + kind);
    std::uniform_real_distribution<double> dimension(-50.0, 2000.0);
    for (int i = 0; i < 2000; ++i) {
        const double first = dimension(random);
        const double second = dimension(random);
        const double third = dimension(random);
        const double actual = WeightEngine::UnitWeight(kind, first, second, third, cls, 0);
        const double expected = reference(kind, first, second, third, k);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1, %2, %3: %4 != %5")
                                                    .arg(first, 0, 'g', 17)
                                                    .arg(second, 0, 'g', 17)
                                                    .arg(third, 0, 'g', 17)
                                                    .arg(actual, 0, 'g', 17)
                                                    .arg(expected, 0, 'g', 17)));
    }
}

void TestWeightEngine::gradeGroups_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<double>("factor");

    for (int grade = -2; grade <= 15; ++grade) {
        const double factor = grade >= 6 && grade <= 10    ? 1.0063
                              : grade >= 11 && grade <= 13 ? 0.9773
                                                           : 1.0;
        const QByteArray text = grade >= 0 && grade < tarvello::GradeList::Count
                                    ? QByteArray(tarvello::GradeList::texts()[grade].data(),
                                                 int(tarvello::GradeList::texts()[grade].size()))
                                    : QByteArray("none");
        QTest::addRow("index %d (%s)", grade, text.constData()) << grade << factor;
    }
    QTest::newRow("lowest int") << std::numeric_limits<int>::min() << 1.0;
    QTest::newRow("highest int") << std::numeric_limits<int>::max() << 1.0;
}

void TestWeightEngine::gradeGroups()
{
    QFETCH(int, grade);
    QFETCH(double, factor);

    for (int kind = shape::RoundBar; kind <= shape::RectangularTube; ++kind) {
        const double base = WeightEngine::UnitWeight(kind, 63, 5, 40, "b", 0);
        const double graded = WeightEngine::UnitWeight(kind, 63, 5, 40, "b", grade);
        QVERIFY2(graded == (factor == 1.0 ? base : base * factor),
                 qPrintable(QString::number(kind)));
    }
}

void TestWeightEngine::everyListedClassHasACoefficient()
{
    for (int kind : {int(shape::Channel), int(shape::IBeam)}) {
        const double withoutK = WeightEngine::UnitWeight(kind, 100, 5, 50, "", 0);
        for (std::string_view cls : tarvello::SectionClassList::texts())
            QVERIFY(WeightEngine::UnitWeight(kind, 100, 5, 50, cls, 0) > withoutK);
    }
}

void TestWeightEngine::infinities_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<int>("grade");
    QTest::addColumn<double>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("round 1e200") << 0 << 1e200 << 0.0 << 0 << inf;
    QTest::newRow("round -1e200") << 0 << -1e200 << 0.0 << 0 << inf;
    QTest::newRow("round 1e200 grade 316") << 0 << 1e200 << 0.0 << 6 << inf;
    QTest::newRow("round 1e200 grade 430") << 0 << 1e200 << 0.0 << 12 << inf;
    QTest::newRow("flat 1e200 x -1e200") << 4 << 1e200 << -1e200 << 0 << -inf;
    QTest::newRow("flat 1e200 x -1e200 grade 410") << 4 << 1e200 << -1e200 << 11 << -inf;
    QTest::newRow("pipe wall 1e200") << 7 << 1.0 << 1e200 << 0 << -inf;
    QTest::newRow("plate 1e308 x 1") << 10 << 1e308 << 1.0 << 0 << inf;
}

void TestWeightEngine::infinities()
{
    QFETCH(int, kind);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(int, grade);
    QFETCH(double, expected);

    QCOMPARE(WeightEngine::UnitWeight(kind, first, second, 0, "", grade), expected);
}

void TestWeightEngine::totalWeight_data()
{
    QTest::addColumn<NumberFormat>("format");
    QTest::addColumn<QString>("shownUnitWeight");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("expected");

    const NumberFormat english;
    const NumberFormat german(",", ".", "-");
    QTest::newRow("0.6269 x 6") << english << "0.6269" << 6.0 << "3.7614";
    QTest::newRow("grouped x 2") << english << "1,234.5000" << 2.0 << "2469.0000";
    QTest::newRow("german grouped x 2") << german << "1.234,5000" << 2.0 << "2469.0000";
    QTest::newRow("empty x 6") << english << "" << 6.0 << "0.0000";
    QTest::newRow("not a number x 6") << english << "abc" << 6.0 << "0.0000";
    QTest::newRow("other convention x 6") << german << "1234.5" << 6.0 << "0.0000";
    QTest::newRow("blanks around x 2") << english << "  0.5000  " << 2.0 << "1.0000";
    QTest::newRow("negative x 3") << english << "-0.2491" << 3.0 << "-0.7473";
    QTest::newRow("x 0") << english << "23.7900" << 0.0 << "0.0000";
    QTest::newRow("x negative length") << english << "23.7900" << -2.0 << "-47.5800";
    QTest::newRow("infinity x 2") << english << "∞" << 2.0 << "inf";
    QTest::newRow("minus infinity x 2") << english << "-∞" << 2.0 << "-inf";
}

void TestWeightEngine::totalWeight()
{
    QFETCH(NumberFormat, format);
    QFETCH(QString, shownUnitWeight);
    QFETCH(double, length);
    QFETCH(QString, expected);

    const std::string text = shownUnitWeight.toStdString();
    QCOMPARE(shown(WeightEngine::TotalWeight(text, length, format)), expected);
}

void TestWeightEngine::totalUsesTheShownUnitWeight()
{
    const NumberFormat format;
    const double exact = WeightEngine::UnitWeight(shape::RoundBar, 10, 0, 0, "", 6);
    const std::string unitShown = format.format(exact);
    QCOMPARE(unitShown, "0.6269");
    QCOMPARE(format.format(WeightEngine::TotalWeight(unitShown, 6, format)), "3.7614");
    QCOMPARE(format.format(exact * 6), "3.7615");
}

QTEST_GUILESS_MAIN(TestWeightEngine)
#include "tst_weightengine.moc"
