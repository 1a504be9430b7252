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
    void quoteTotalsKeptWithTheList();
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
    QCOMPARE(list.totals().warningLines(), recount.warningLines());
    const tarvello::QuoteTotals &quote = list.totals().quote();
    QCOMPARE(units(quote.weighedWeight(), 4), units(recount.quote().weighedWeight(), 4));
    QCOMPARE(units(quote.pricingWeight(), 4), units(recount.quote().pricingWeight(), 4));
    QCOMPARE(units(quote.goodsAmount(), 2), units(recount.quote().goodsAmount(), 2));
    QCOMPARE(units(quote.chargesAmount(), 2), units(recount.quote().chargesAmount(), 2));
    QCOMPARE(quote.weighedLines(), recount.quote().weighedLines());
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
                                        {F::Dimension1, "5"}, // the widest plate
                                        {F::Dimension2, "10000"},
                                        {F::Length, "10000"},
                                        {F::Pieces, "1000000"},
                                        {F::UnitPrice, "1000000"}});
    const LineFigures figures = tarvello::LineEvaluator::evaluate(largest);
    QVERIFY(figures.isValid());
    TakeoffTotals totals;
    for (int i = 0; i < 1'000'000; ++i)
        totals.add(figures);
    QCOMPARE(units(totals.totalWeight(), 4), "3965000000000000000000.0000");
    QCOMPARE(units(totals.totalTonnes(), 3), "3965000000000000000.000");
    QCOMPARE(units(totals.amount(), 2), "3965000000000000000000000000.00");
    QCOMPARE(units(totals.pieces(), 0), "1000000000000");
}

// 理论重量, 过磅重量, 计价重量, 磅差, goods, charges and 合计 through a list, worked by hand,
// and kept in step by edits.
void TestTakeoffList::quoteTotalsKeptWithTheList()
{
    using F = TakeoffField;
    TakeoffList list;
    // Φ50, 6 m, 20 pieces: 1869.0000 kg at 25 元/kg: 46725.00.
    list.append(roundBar("50", "6", "20", "25"));
    // The same at 25000 元/吨, weighed 1880 kg: 1880 × 25 = 47000.00.
    list.append(lineOf({{F::Shape, "圆钢"},
                        {F::Grade, "304"},
                        {F::Dimension1, "50"},
                        {F::Length, "6"},
                        {F::Pieces, "20"},
                        {F::UnitPrice, "25000"},
                        {F::PriceUnit, "元/吨"},
                        {F::WeighedWeight, "1880"}}));
    // A weight line of 500 kg weighed 490 kg at 25 元/kg: 12250.00.
    list.append(lineOf({{F::Shape, "圆钢"},
                        {F::Grade, "304"},
                        {F::Dimension1, "50"},
                        {F::TargetWeight, "500"},
                        {F::UnitPrice, "25"},
                        {F::WeighedWeight, "490"}}));
    // □10, 2.5 m, 4 pieces of 1.9825 kg: 7.9300 kg at 3 元/支: 12.00.
    list.append(lineOf({{F::Shape, "方钢"},
                        {F::Grade, "304"},
                        {F::Dimension1, "10"},
                        {F::Length, "2.5"},
                        {F::Pieces, "4"},
                        {F::UnitPrice, "3"},
                        {F::PriceUnit, "元/支"}}));
    list.append(lineOf({{F::Shape, "切割费"}, {F::Pieces, "12"}, {F::UnitPrice, "5"}})); // 60.00
    list.append(lineOf({{F::Shape, "优惠"}, {F::UnitPrice, "-100"}}));
    // 101 m: a warning, valid: 15.5750 × 101 = 1573.0750 kg, no price.
    list.append(roundBar("50", "101", "1"));
    list.append(roundBar("50", "6", "0")); // bad

    const TakeoffTotals &totals = list.totals();
    const tarvello::QuoteTotals &quote = totals.quote();
    // 1869 + 1869 + 500 + 7.93 + 1573.075
    QCOMPARE(units(quote.theoreticalWeight(), 4), "5819.0050");
    QCOMPARE(units(totals.totalWeight(), 4), "5819.0050");
    QCOMPARE(units(quote.weighedWeight(), 4), "2370.0000");
    QCOMPARE(units(quote.weighedLinesTheoreticalWeight(), 4), "2369.0000");
    // 1869 + 1880 + 490 + 7.93 + 1573.075
    QCOMPARE(units(quote.pricingWeight(), 4), "5820.0050");
    // (2370 − 2369) ÷ 2369 = 0.0422 %
    QCOMPARE(units(*quote.weighingDifference(), 2), "0.04");
    QCOMPARE(units(quote.goodsAmount(), 2), "105987.00");
    QCOMPARE(units(quote.chargesAmount(), 2), "-40.00");
    QCOMPARE(units(totals.amount(), 2), "105947.00");
    QCOMPARE(units(totals.pieces(), 0), "45"); // the charge's 12 are no pieces of goods
    QCOMPARE(totals.validLines(), 7);
    QCOMPARE(totals.warningLines(), 1);
    QCOMPARE(totals.errorLines(), 1);
    verifyTotalsMatchLines(list);

    // Without its weighed weight the second line is priced by 总重: 1869 × 25 = 46725.00.
    list.setField(1, F::WeighedWeight, "");
    QCOMPARE(units(quote.weighedWeight(), 4), "490.0000");
    QCOMPARE(units(*quote.weighingDifference(), 2), "-2.00"); // (490 − 500) ÷ 500
    QCOMPARE(units(quote.goodsAmount(), 2), "105712.00");
    verifyTotalsMatchLines(list);

    // A discount beyond the goods: 合计 stays at 0.
    list.setField(5, F::UnitPrice, "-200000");
    QVERIFY(quote.isClamped());
    QCOMPARE(units(totals.amount(), 2), "0.00");
    list.setField(6, F::Length, "6");
    QCOMPARE(totals.warningLines(), 0);
    verifyTotalsMatchLines(list);
    list.clear();
    QCOMPARE(units(list.totals().quote().chargesAmount(), 2), "0.00");
}

QTEST_GUILESS_MAIN(TestTakeoffList)
#include "tst_takeofflist.moc"
