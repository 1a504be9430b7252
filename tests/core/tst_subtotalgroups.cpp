#include "DecimalText.h"
#include "PricedFigures.h"
#include "SubtotalGroups.h"

#include <QtTest>

#include <string>
#include <vector>

using tarvello::PricedLine;
using tarvello::PricingProblem;
using tarvello::SubtotalGroups;
using tarvello::WideUnits;
using Key = SubtotalGroups::Key;

Q_DECLARE_METATYPE(SubtotalGroups::Key)
Q_DECLARE_METATYPE(tarvello::PricingProblem)

// 汇总 by 牌号 and 截面: the groups, their order and figures, edits, and the limit on groups.
class TestSubtotalGroups : public QObject
{
    Q_OBJECT

private slots:
    void groups_data();
    void groups();
    void editsKeepTheGroupsInStep();
    void anEmptiedGroupComesBackInItsPlace();
    void atMostAThousandGroups();
    void hiddenGroupsLeaveRoomForNewOnes();
    void tonnesHalfUp_data();
    void tonnesHalfUp();
    void keys_data();
    void keys();
};

namespace {

struct Row
{
    std::string grade;
    std::string shape;
    PricedLine line;
};

Row goods(const char *grade, const char *shape, int pieces, const char *totalWeight,
          const char *weighed, const char *amount)
{
    return {grade, shape, pricedGoods(pieces, totalWeight, weighed, amount)};
}

// Two grades on two shapes, one bar weighed, and a cutting charge in between.
std::vector<Row> order()
{
    Row cutting{"", "切割费", {}};
    cutting.line.isCharge = true;
    cutting.line.pieces = 12;
    cutting.line.amount = 6600;
    return {goods("304", "圆钢", 20, "1869.0000", "", "46725.00"),
            goods("316L", "圆钢", 5, "100.0000", "", "3000.00"), cutting,
            goods("304", "扁钢", 10, "118.9500", "117.25", "2110.50"),
            goods("304", "圆钢", 3, "11.2140", "", "229.89")};
}

SubtotalGroups groupsOf(Key key, const std::vector<Row> &rows)
{
    SubtotalGroups groups(key);
    for (const Row &row : rows)
        groups.add(row.grade, row.shape, row.line);
    return groups;
}

// "牌号|截面|件数|kg|t|金额" per group, ";" between groups.
QString shown(const SubtotalGroups &groups)
{
    QStringList texts;
    for (const SubtotalGroups::Group &group : groups.groups()) {
        texts << QStringList{QString::fromStdString(group.grade),
                             QString::fromStdString(group.shape),
                             QString::fromStdString(tarvello::DecimalText::format(group.pieces, 0)),
                             QString::fromStdString(tarvello::DecimalText::format(group.weight, 4)),
                             QString::fromStdString(
                                 tarvello::DecimalText::format(group.tonnes(), 3)),
                             QString::fromStdString(tarvello::DecimalText::format(group.amount, 2))}
                     .join('|');
    }
    return texts.join(';');
}

} // namespace

void TestSubtotalGroups::groups_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<QString>("groups");

    // 304: 20 + 10 + 3 = 33 pieces; 1869 + 117.25 (weighed) + 11.214 = 1997.464 kg → 1.997 t;
    // 46725 + 2110.5 + 229.89 = 49065.39. The charge forms no group.
    QTest::newRow("by grade") << Key::Grade
                              << "304||33|1997.4640|1.997|49065.39;"
                                 "316L||5|100.0000|0.100|3000.00";
    // 圆钢: 20 + 5 + 3 = 28; 1869 + 100 + 11.214 = 1980.214 kg → 1.980 t;
    // 46725 + 3000 + 229.89 = 49954.89.
    QTest::newRow("by shape") << Key::Shape
                              << "|圆钢|28|1980.2140|1.980|49954.89;"
                                 "|扁钢|10|117.2500|0.117|2110.50";
    QTest::newRow("by grade and shape") << Key::GradeAndShape
                                        << "304|圆钢|23|1880.2140|1.880|46954.89;"
                                           "316L|圆钢|5|100.0000|0.100|3000.00;"
                                           "304|扁钢|10|117.2500|0.117|2110.50";
    QTest::newRow("none") << Key::None << "";
}

void TestSubtotalGroups::groups()
{
    QFETCH(Key, key);
    QFETCH(QString, groups);

    const SubtotalGroups subtotals = groupsOf(key, order());
    QCOMPARE(shown(subtotals), groups);
    QVERIFY(!subtotals.tooManyGroups());
}

void TestSubtotalGroups::editsKeepTheGroupsInStep()
{
    std::vector<Row> rows = order();
    SubtotalGroups subtotals = groupsOf(Key::GradeAndShape, rows);

    // The second 304 bar becomes a 316L bar; the 316L bar loses two pieces.
    const Row bar = goods("316L", "圆钢", 3, "11.2140", "", "235.50");
    subtotals.subtract(rows[4].grade, rows[4].shape, rows[4].line);
    subtotals.add(bar.grade, bar.shape, bar.line);
    rows[4] = bar;
    const Row fewer = goods("316L", "圆钢", 3, "60.0000", "", "1800.00");
    subtotals.subtract(rows[1].grade, rows[1].shape, rows[1].line);
    subtotals.add(fewer.grade, fewer.shape, fewer.line);
    rows[1] = fewer;
    QCOMPARE(shown(subtotals), shown(groupsOf(Key::GradeAndShape, rows)));
}

void TestSubtotalGroups::anEmptiedGroupComesBackInItsPlace()
{
    const std::vector<Row> rows = order();
    SubtotalGroups subtotals = groupsOf(Key::GradeAndShape, rows);
    const QString before = shown(subtotals);

    // The only 316L bar, the middle group, goes and comes back, as an undo brings it: in the
    // middle again.
    subtotals.subtract(rows[1].grade, rows[1].shape, rows[1].line);
    QCOMPARE(shown(subtotals), "304|圆钢|23|1880.2140|1.880|46954.89;"
                               "304|扁钢|10|117.2500|0.117|2110.50");
    subtotals.add(rows[1].grade, rows[1].shape, rows[1].line);
    QCOMPARE(shown(subtotals), before);

    // Subtracting a line no group holds changes nothing.
    subtotals.subtract("2205", "圆钢", rows[0].line);
    QCOMPARE(shown(subtotals), before);
}

void TestSubtotalGroups::atMostAThousandGroups()
{
    SubtotalGroups subtotals(Key::Grade);
    const Row row = goods("", "圆钢", 1, "1.0000", "", "1.00");
    for (std::size_t i = 0; i < SubtotalGroups::maximumGroups; ++i)
        subtotals.add("G" + std::to_string(i), row.shape, row.line);
    QVERIFY(!subtotals.tooManyGroups());
    QCOMPARE(subtotals.groups().size(), SubtotalGroups::maximumGroups);
    // Another line of a known group is no new group.
    subtotals.add("G0", row.shape, row.line);
    QVERIFY(!subtotals.tooManyGroups());
    QCOMPARE(subtotals.groups().front().lines, 2);

    subtotals.add("G1000", row.shape, row.line);
    QVERIFY(subtotals.tooManyGroups());
    QVERIFY(subtotals.groups().empty());
    // For good: taking the line away again does not bring the groups back.
    subtotals.subtract("G1000", row.shape, row.line);
    subtotals.add("G0", row.shape, row.line);
    QVERIFY(subtotals.tooManyGroups());
    QVERIFY(subtotals.groups().empty());
}

void TestSubtotalGroups::hiddenGroupsLeaveRoomForNewOnes()
{
    SubtotalGroups subtotals(Key::Shape);
    const Row row = goods("304", "", 1, "1.0000", "", "1.00");
    for (std::size_t i = 0; i < SubtotalGroups::maximumGroups; ++i)
        subtotals.add(row.grade, "S" + std::to_string(i), row.line);
    subtotals.subtract(row.grade, "S0", row.line);
    subtotals.add(row.grade, "new", row.line);
    QVERIFY(!subtotals.tooManyGroups());
    const auto groups = subtotals.groups();
    QCOMPARE(groups.size(), SubtotalGroups::maximumGroups);
    QCOMPARE(groups.front().shape, "S1");
    QCOMPARE(groups.back().shape, "new");
}

void TestSubtotalGroups::tonnesHalfUp_data()
{
    QTest::addColumn<QString>("kg");
    QTest::addColumn<QString>("tonnes");

    QTest::newRow("half up") << "1999.5000"
                             << "2.000";
    QTest::newRow("below half") << "1999.4999"
                                << "1.999";
    QTest::newRow("exact") << "1869.0000"
                           << "1.869";
}

void TestSubtotalGroups::tonnesHalfUp()
{
    QFETCH(QString, kg);
    QFETCH(QString, tonnes);

    SubtotalGroups::Group group;
    group.weight = units(kg.toUtf8().constData(), 4);
    QCOMPARE(QString::fromStdString(tarvello::DecimalText::format(group.tonnes(), 3)), tonnes);
}

void TestSubtotalGroups::keys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Key>("key");
    QTest::addColumn<PricingProblem>("problem");

    QTest::newRow("牌号") << "牌号" << Key::Grade << PricingProblem::None;
    QTest::newRow("截面") << " 截面 " << Key::Shape << PricingProblem::None;
    QTest::newRow("牌号,截面") << "牌号,截面" << Key::GradeAndShape << PricingProblem::None;
    QTest::newRow("截面，牌号") << "截面，牌号" << Key::GradeAndShape << PricingProblem::None;
    QTest::newRow("牌号、截面 with blanks")
        << "牌号 、 截面" << Key::GradeAndShape << PricingProblem::None;
    QTest::newRow("无") << "无" << Key::None << PricingProblem::None;
    QTest::newRow("empty") << "" << Key::None << PricingProblem::None;
    QTest::newRow("another column") << "规格" << Key::None << PricingProblem::UnknownSubtotalKey;
    QTest::newRow("twice") << "牌号,牌号" << Key::None << PricingProblem::UnknownSubtotalKey;
    QTest::newRow("no separator") << "牌号截面" << Key::None << PricingProblem::UnknownSubtotalKey;
}

void TestSubtotalGroups::keys()
{
    QFETCH(QString, typed);
    QFETCH(Key, key);
    QFETCH(PricingProblem, problem);

    const auto parsed = SubtotalGroups::parseKey(typed.toStdString());
    QCOMPARE(parsed.problem, problem);
    if (parsed.ok())
        QCOMPARE(parsed.value, key);
    else
        QVERIFY(QString::fromStdString(pricingProblemText(problem)).contains("牌号,截面"));
}

QTEST_GUILESS_MAIN(TestSubtotalGroups)
#include "tst_subtotalgroups.moc"
