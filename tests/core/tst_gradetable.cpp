#include "GradeList.h"
#include "GradeTable.h"
#include "LineEvaluator.h"

#include <QtTest>

#include <set>

using tarvello::GradeList;
using tarvello::GradeTable;
using tarvello::LineEvaluator;
using tarvello::LineFigures;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;

// The grade table: names and aliases in the spellings customers use, the density each grade
// computes with, and lines of grades with densities of their own worked by hand.
class TestGradeTable : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void unknown_data();
    void unknown();
    void calculatorGradesAreTheirOwn();
    void everyCompletionIsOneGrade();
    void display_data();
    void display();
    void ownDensityLines_data();
    void ownDensityLines();
};

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

void TestGradeTable::lookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<int>("gradeIndex"); // -1: a density of its own
    QTest::addColumn<QString>("density");

    QTest::newRow("304") << "304"
                         << "304" << 0 << "7.93";
    QTest::newRow("SUS304") << "SUS304"
                            << "304" << 0 << "7.93";
    QTest::newRow("sus 304") << "sus 304"
                             << "304" << 0 << "7.93";
    QTest::newRow("SUS and blanks") << "  SUS 304 "
                                    << "304" << 0 << "7.93";
    QTest::newRow("new GB name") << "06Cr19Ni10"
                                 << "304" << 0 << "7.93";
    QTest::newRow("old GB name, lower case") << "0cr18ni9"
                                             << "304" << 0 << "7.93";
    QTest::newRow("EN number, full width") << "１.４３０１"
                                           << "304" << 0 << "7.93";
    QTest::newRow("unified number") << " S30408"
                                    << "304" << 0 << "7.93";
    QTest::newRow("304L by EN 1.4307") << "1.4307"
                                       << "304L" << 1 << "7.93";
    QTest::newRow("SUS304L") << "SUS304L"
                             << "304L" << 1 << "7.93";
    QTest::newRow("321 old name") << "1Cr18Ni9Ti"
                                  << "321" << 2 << "7.93";
    QTest::newRow("316L") << "316l"
                          << "316L" << 7 << "7.98";
    QTest::newRow("316L old name") << "00Cr17Ni14Mo2"
                                   << "316L" << 7 << "7.98";
    QTest::newRow("316Ti in the 316 group") << "316ti"
                                            << "316Ti" << 6 << "7.98";
    QTest::newRow("317L") << "SUS317L"
                          << "317L" << 6 << "7.98";
    QTest::newRow("309S") << "06Cr23Ni13"
                          << "309S" << 6 << "7.98";
    QTest::newRow("310S") << "1.4845"
                          << "310S" << 6 << "7.98";
    QTest::newRow("347") << "0Cr18Ni11Nb"
                         << "347" << 6 << "7.98";
    QTest::newRow("410 old name") << "1Cr13"
                                  << "410" << 11 << "7.75";
    QTest::newRow("420 JIS") << "SUS420J2"
                             << "420" << 12 << "7.75";
    QTest::newRow("430 new name") << "10Cr17"
                                  << "430" << 13 << "7.75";
    QTest::newRow("409L in the 410 group") << "409l"
                                           << "409L" << 11 << "7.75";
    QTest::newRow("2205") << "2205"
                          << "2205" << -1 << "7.80";
    QTest::newRow("2205 by S31803") << "S31803"
                                    << "2205" << -1 << "7.80";
    QTest::newRow("2205 JIS") << "SUS329J3L"
                              << "2205" << -1 << "7.80";
    QTest::newRow("SUS before a name without it") << "SUS 2205"
                                                  << "2205" << -1 << "7.80";
    QTest::newRow("2507") << "S32750"
                          << "2507" << -1 << "7.80";
    QTest::newRow("904L") << "904l"
                          << "904L" << -1 << "8.00";
    QTest::newRow("904L by UNS") << "N08904"
                                 << "904L" << -1 << "8.00";
    QTest::newRow("630 as 17-4PH") << "17-4ph"
                                   << "630" << -1 << "7.78";
    QTest::newRow("630 old name") << "0Cr17Ni4Cu4Nb"
                                  << "630" << -1 << "7.78";
}

void TestGradeTable::lookup()
{
    QFETCH(QString, typed);
    QFETCH(QString, canonical);
    QFETCH(int, gradeIndex);
    QFETCH(QString, density);

    const auto reading = GradeTable::lookup(typed.toStdString());
    QVERIFY(reading);
    QCOMPARE(text(reading->canonical), canonical);
    QCOMPARE(reading->gradeIndex, gradeIndex);
    QCOMPARE(text(GradeTable::densityOf(*reading)), density);
    QCOMPARE(reading->density.empty(), gradeIndex >= 0);
}

void TestGradeTable::unknown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("carbon steel") << "Q235";
    QTest::newRow("empty") << "";
    QTest::newRow("SUS alone") << "SUS";
    QTest::newRow("letter O for zero") << "3O4";
    QTest::newRow("a part of a name") << "30";
    QTest::newRow("two grades") << "304 316";
}

void TestGradeTable::unknown()
{
    QFETCH(QString, typed);
    QVERIFY(!GradeTable::lookup(typed.toStdString()));
    QVERIFY(GradeTable::display(typed.toStdString()).empty());
}

void TestGradeTable::calculatorGradesAreTheirOwn()
{
    for (int i = 0; i < GradeList::Count; ++i) {
        const std::string_view name = GradeList::texts()[static_cast<std::size_t>(i)];
        const auto reading = GradeTable::lookup(name);
        QVERIFY(reading);
        QCOMPARE(text(reading->canonical), text(name));
        QCOMPARE(reading->gradeIndex, i);
    }
    QCOMPARE(text(GradeTable::groupDensity(0)), QString("7.93"));
    QCOMPARE(text(GradeTable::groupDensity(6)), QString("7.98"));
    QCOMPARE(text(GradeTable::groupDensity(11)), QString("7.75"));
    QVERIFY(GradeTable::groupDensity(GradeList::Count).empty());
}

// Each name an editor offers reads as a grade, and no two names are the same once case, blanks
// and full-width forms are set aside (an alias under two grades would be one of those).
void TestGradeTable::everyCompletionIsOneGrade()
{
    std::set<QString> seen;
    for (std::string_view name : GradeTable::completions()) {
        QVERIFY2(GradeTable::lookup(name), std::string(name).c_str());
        const QString key = text(name).toUpper().remove(' ');
        QVERIFY2(seen.insert(key).second, std::string(name).c_str());
    }
    QVERIFY(seen.count("SUS304") && seen.count("022CR23NI5MO3N") && seen.count("2507"));
}

void TestGradeTable::display_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("shown");

    QTest::newRow("alias") << "SUS304"
                           << ""
                           << "SUS304 → 304，7.93 g/cm³";
    QTest::newRow("blanks trimmed") << " 1Cr13 "
                                    << ""
                                    << "1Cr13 → 410，7.75 g/cm³";
    QTest::newRow("own density") << "2205"
                                 << ""
                                 << "2205 → 2205，7.80 g/cm³";
    QTest::newRow("a typed 密度 wins") << "S31603"
                                       << "8.0"
                                       << "S31603 → 316L，8 g/cm³";
}

void TestGradeTable::display()
{
    QFETCH(QString, typed);
    QFETCH(QString, density);
    QFETCH(QString, shown);
    QCOMPARE(text(GradeTable::display(typed.toStdString(), density.toStdString())), shown);
}

void TestGradeTable::ownDensityLines_data()
{
    QTest::addColumn<QString>("typed"); // 截面|牌号|尺寸1|尺寸2|长度|件数
    QTest::addColumn<QString>("unitWeight");
    QTest::addColumn<QString>("pieceWeight");
    QTest::addColumn<QString>("totalWeight");

    // A grade's own density applies as a typed 密度: the 304-group UnitWeight × ρ ÷ 7.93.
    // 2205 round bar Φ50: 0.00623 × 50 × 50 = 15.575 kg/m; × 7.80 ÷ 7.93 = 121.485 ÷ 7.93 =
    // 15.31967… → 15.3197; × 6 m = 91.9182 kg a piece; × 2 = 183.8364 kg.
    QTest::newRow("2205 round bar") << "圆钢|S31803|50||6|2"
                                    << "15.3197"
                                    << "91.9182"
                                    << "183.8364";
    // 904L plate 1.5 m × 10 mm: 0.00793 × 1.5 × 10 × 1000 = 118.95 kg/m; × 8.00 ÷ 7.93 =
    // 951.6 ÷ 7.93 = 120 exactly; × 2 m = 240 kg a piece; × 3 = 720 kg.
    QTest::newRow("904L plate") << "钢板|904L|1.5|10|2|3"
                                << "120.0000"
                                << "240.0000"
                                << "720.0000";
}

void TestGradeTable::ownDensityLines()
{
    QFETCH(QString, typed);
    QFETCH(QString, unitWeight);
    QFETCH(QString, pieceWeight);
    QFETCH(QString, totalWeight);

    const QStringList fields = typed.split('|');
    const auto reading = GradeTable::lookup(fields[1].toStdString());
    QVERIFY(reading && reading->gradeIndex < 0);
    TakeoffLine line;
    line.setField(TakeoffField::Shape, fields[0].toStdString());
    line.setField(TakeoffField::Grade, fields[1].toStdString());
    line.setField(TakeoffField::Density, GradeTable::densityOf(*reading));
    line.setField(TakeoffField::Dimension1, fields[2].toStdString());
    line.setField(TakeoffField::Dimension2, fields[3].toStdString());
    line.setField(TakeoffField::Length, fields[4].toStdString());
    line.setField(TakeoffField::Pieces, fields[5].toStdString());
    const LineFigures figures = LineEvaluator::evaluate(line);
    QCOMPARE(int(figures.state), int(LineFigures::State::Valid));
    QCOMPARE(text(LineEvaluator::shownText(line, figures, TakeoffField::UnitWeight)), unitWeight);
    QCOMPARE(text(LineEvaluator::shownText(line, figures, TakeoffField::PieceWeight)), pieceWeight);
    QCOMPARE(text(LineEvaluator::shownText(line, figures, TakeoffField::TotalWeight)), totalWeight);
}

QTEST_GUILESS_MAIN(TestGradeTable)
#include "tst_gradetable.moc"
