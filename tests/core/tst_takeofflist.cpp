#include "LineEvaluator.h"
#include "TakeoffList.h"
#include "TakeoffTotals.h"
#include "WorkedLines.h"

#include <QtTest>

using tarvello::LineFigures;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;
using tarvello::TakeoffList;
using tarvello::TakeoffTotals;

// The list keeps each line's figures and the totals in step through every change.
class TestTakeoffList : public QObject
{
    Q_OBJECT

private slots:
    void totalsOfTheWorkedQuotes();
    void editsKeepTotalsInStep();
    void insertTakeAndMove();
    void tonnesRoundHalfUp_data();
    void tonnesRoundHalfUp();
    void totalsBeyondSixtyFourBits();
};

namespace {

TakeoffLine roundBar(const char *diameter, const char *length, const char *pieces,
                     const char *price = "")
{
    using F = TakeoffField;
    return lineOf({{F::Shape, "圆钢"},
                   {F::Grade, "304"},
                   {F::Dimension1, diameter},
                   {F::Length, length},
                   {F::Pieces, pieces},
                   {F::UnitPrice, price}});
}

QString units(__int128 value, int decimals)
{
    return QString::fromStdString(tarvello::DecimalText::format(value, decimals));
}

// Every total against a sum over all lines, to catch drift of the incremental sums.
void verifyTotalsMatchLines(const TakeoffList &list)
{
    TakeoffTotals recount;
    for (int row = 0; row < list.size(); ++row) {
        const LineFigures figures = tarvello::LineEvaluator::evaluate(list.line(row));
        QCOMPARE(figures.totalWeight(), list.figures(row).totalWeight());
        recount.add(figures);
    }
    QCOMPARE(units(list.totals().totalWeight(), 4), units(recount.totalWeight(), 4));
    QCOMPARE(units(list.totals().amount(), 2), units(recount.amount(), 2));
    QCOMPARE(units(list.totals().pieces(), 0), units(recount.pieces(), 0));
    QCOMPARE(list.totals().errorLines(), recount.errorLines());
    QCOMPARE(list.totals().validLines(), recount.validLines());
}

} // namespace

void TestTakeoffList::totalsOfTheWorkedQuotes()
{
    TakeoffList list;
    list.append(roundBar("50", "6", "20", "25"));
    list.append(workedPlate());
    list.append(workedTargetWeight());
    list.append(TakeoffLine());                       // blank: counts for nothing
    list.append(roundBar("-50", "6", "20", "99999")); // bad: left out, counted as an error

    const TakeoffTotals &totals = list.totals();
    QCOMPARE(units(totals.pieces(), 0), "23");
    // 1869.0000 + 234.0000 + 500.0198
    QCOMPARE(units(totals.totalWeight(), 4), "2603.0198");
    QCOMPARE(units(totals.totalTonnes(), 3), "2.603");
    QCOMPARE(units(totals.amount(), 2), "46725.00");
    QCOMPARE(totals.validLines(), 3);
    QCOMPARE(totals.errorLines(), 1);
    QVERIFY(list.figures(3).isBlank());
}

void TestTakeoffList::editsKeepTotalsInStep()
{
    TakeoffList list;
    for (int i = 0; i < 50; ++i)
        list.append(roundBar("10", "6", "3", "20.5")); // 11.2140 kg, 229.89 元 each
    QCOMPARE(units(list.totals().totalWeight(), 4), "560.7000");
    QCOMPARE(units(list.totals().amount(), 2), "11494.50");

    list.setField(7, TakeoffField::Pieces, "1");       // 3.7380 kg, 76.63 元
    list.setField(8, TakeoffField::Dimension1, "abc"); // now bad
    list.setField(9, TakeoffField::UnitPrice, "");     // no amount
    list.setLine(10, TakeoffLine());                   // blank
    QCOMPARE(units(list.totals().totalWeight(), 4),
             units(static_cast<__int128>(112140) * 47 + 37380, 4)); // rows 8 and 10 left out
    QCOMPARE(list.totals().errorLines(), 1);
    QCOMPARE(list.totals().validLines(), 48);
    verifyTotalsMatchLines(list);

    list.setField(8, TakeoffField::Dimension1, "10");
    QCOMPARE(list.totals().errorLines(), 0);
    verifyTotalsMatchLines(list);
}

void TestTakeoffList::insertTakeAndMove()
{
    TakeoffList list;
    for (const char *diameter : {"10", "20", "30", "40", "50"})
        list.append(roundBar(diameter, "1", "1"));
    auto diameters = [&list] {
        QStringList texts;
        for (int row = 0; row < list.size(); ++row)
            texts << QString::fromStdString(
                std::string(list.line(row).field(TakeoffField::Dimension1)));
        return texts.join(' ');
    };

    list.moveLines(0, 2, 3); // 10 20 after 30 40 50
    QCOMPARE(diameters(), "30 40 50 10 20");
    list.moveLines(3, 2, 0);
    QCOMPARE(diameters(), "10 20 30 40 50");
    list.moveLines(4, 1, 1);
    QCOMPARE(diameters(), "10 50 20 30 40");
    QCOMPARE(units(list.figures(1).unitWeight, 4), "15.5750");
    verifyTotalsMatchLines(list);
    // Lines carry their figures into a new order.
    list.permute({4, 2, 0, 3, 1});
    QCOMPARE(diameters(), "40 20 10 30 50");
    QCOMPARE(units(list.figures(4).unitWeight, 4), "15.5750");
    verifyTotalsMatchLines(list);
    list.permute({2, 4, 1, 3, 0});
    QCOMPARE(diameters(), "10 50 20 30 40");

    std::vector<TakeoffLine> taken = list.takeLines(1, 2);
    QCOMPARE(taken.size(), std::size_t(2));
    QCOMPARE(taken[0].field(TakeoffField::Dimension1), "50");
    QCOMPARE(diameters(), "10 30 40");
    verifyTotalsMatchLines(list);

    list.insertLines(0, std::move(taken));
    QCOMPARE(diameters(), "50 20 10 30 40");
    verifyTotalsMatchLines(list);

    list.clear();
    QCOMPARE(list.size(), 0);
    QCOMPARE(units(list.totals().totalWeight(), 4), "0.0000");
}

void TestTakeoffList::tonnesRoundHalfUp_data()
{
    QTest::addColumn<qlonglong>("kilogramUnits"); // 1/10000 kg
    QTest::addColumn<QString>("tonnes");
    QTest::newRow("half a kilogram rounds up") << 15005000LL << "1.501";
    QTest::newRow("just below half") << 15004999LL << "1.500";
    QTest::newRow("exact") << 26030198LL << "2.603";
    QTest::newRow("less than half a kilogram") << 4999LL << "0.000";
}

void TestTakeoffList::tonnesRoundHalfUp()
{
    QFETCH(qlonglong, kilogramUnits);
    QFETCH(QString, tonnes);
    LineFigures figures;
    figures.state = LineFigures::State::Valid;
    figures.pieceWeight = kilogramUnits;
    figures.pieces = 1;
    TakeoffTotals totals;
    totals.add(figures);
    QCOMPARE(units(totals.totalTonnes(), 3), tonnes);
    totals.subtract(figures);
    QCOMPARE(units(totals.totalTonnes(), 3), "0.000");
}

// A million of the largest lines sum far beyond 64 bits and still exactly.
void TestTakeoffList::totalsBeyondSixtyFourBits()
{
    using F = TakeoffField;
    const TakeoffLine largest = lineOf({{F::Shape, "钢板"},
                                        {F::Grade, "304"},
                                        {F::Dimension1, "10000"},
                                        {F::Dimension2, "10000"},
                                        {F::Length, "10000"},
                                        {F::Pieces, "1000000"},
                                        {F::UnitPrice, "1000000"}});
    const LineFigures figures = tarvello::LineEvaluator::evaluate(largest);
    QVERIFY(figures.isValid());
    TakeoffTotals totals;
    for (int i = 0; i < 1'000'000; ++i)
        totals.add(figures);
    QCOMPARE(units(totals.totalWeight(), 4), "7930000000000000000000000.0000");
    QCOMPARE(units(totals.totalTonnes(), 3), "7930000000000000000000.000");
    QCOMPARE(units(totals.amount(), 2), "7930000000000000000000000000000.00");
    QCOMPARE(units(totals.pieces(), 0), "1000000000000");
}

QTEST_GUILESS_MAIN(TestTakeoffList)
#include "tst_takeofflist.moc"
