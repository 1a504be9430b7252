#include "ChargeLine.h"
#include "DecimalText.h"
#include "LineAmount.h"
#include "LineEvaluator.h"
#include "QuoteSummary.h"
#include "TakeoffList.h"
#include "WorkedLines.h"

#include <QtTest>

using namespace tarvello;
using Mode = QuoteTax::Mode;
using Key = SubtotalGroups::Key;
using F = TakeoffField;

Q_DECLARE_METATYPE(QuoteTax::Mode)
Q_DECLARE_METATYPE(tarvello::SubtotalGroups::Key)

// A quote's 合计, tax, 大写 and 汇总 from its lines, worked by hand.
class TestQuoteSummary : public QObject
{
    Q_OBJECT

private slots:
    void mixedOrderInclusiveOfTax();
    void amountDueByMode_data();
    void amountDueByMode();
    void listPassCountsValidLinesOnly();
    void groupsByKey_data();
    void groupsByKey();
    void editsKeepTheSummaryInStep();
    void tooManyGroupsGiveANotice();
    void capitalsTooLarge();
    void rateOutOfRangeIsRefused();
};

namespace {

QString shown(WideUnits value, int decimals)
{
    return QString::fromStdString(DecimalText::format(value, decimals));
}

struct QuotedLine
{
    TakeoffLine line;
    PricedLine priced;
};

// A goods line evaluated as the list does, priced by unit; unitPrice in 1/10000 元.
QuotedLine goods(TakeoffLine line, PriceUnit::Kind unit, std::int64_t unitPrice,
                 std::optional<WideUnits> weighed = std::nullopt)
{
    const LineFigures figures = LineEvaluator::evaluate(line);
    if (!figures.isValid())
        qFatal("not a valid line: %s", figures.reason().c_str());
    PricedLine priced = *QuoteSummary::pricedLine(line, figures);
    priced.weighedWeight = weighed;
    const Checked<WideUnits> amount = LineAmount::compute(
        unit, priced.pricingWeight(), figures.pieces, figures.lengthMillimetres, unitPrice);
    if (!amount.ok())
        qFatal("no amount");
    priced.amount = amount.value;
    return {std::move(line), priced};
}

QuotedLine charge(const char *name, std::int64_t pieces, std::int64_t unitPrice)
{
    PricedLine priced;
    priced.isCharge = true;
    priced.pieces = pieces;
    priced.amount = ChargeLine::amount(PriceUnit::Kind::PerPiece, pieces, 0, unitPrice).value;
    return {lineOf({{F::Shape, name}}), priced};
}

TakeoffLine pipe()
{
    return lineOf({{F::Shape, "无缝钢管"},
                   {F::Grade, "316L"},
                   {F::Dimension1, "89"},
                   {F::Dimension2, "4"},
                   {F::Length, "6"},
                   {F::Pieces, "10"}});
}

// The order a trader prices by hand (weights from the worked lines):
//  1. 304 圆钢 Φ50, 6 m × 20: 1869.0000 kg, weighed 1880.5 kg, 16800 元/吨:
//     1880.5 × 16800 ÷ 1000 = 31592.40;
//  2. 2205 钢板 10×1500, 2 m × 1: 234.0000 kg, 9500 元/张 (per piece): 9500.00;
//  3. 316L 无缝钢管 Φ89×4, 6 m × 10: 511.3680 kg, 85.5 元/米: 10 × 6 × 85.5 = 5130.00;
//  4. 切割费 20 件 × 5 元: 100.00.
std::vector<QuotedLine> mixedOrder()
{
    return {goods(workedRoundBar(), PriceUnit::Kind::PerTonne, 168'000'000, 18'805'000),
            goods(workedPlate(), PriceUnit::Kind::PerPiece, 95'000'000),
            goods(pipe(), PriceUnit::Kind::PerMetre, 855'000), charge("切割费", 20, 50'000)};
}

QuoteSummary summaryOf(const std::vector<QuotedLine> &lines, const QuoteSummary::Settings &settings)
{
    QuoteSummary summary(settings);
    for (const QuotedLine &line : lines)
        summary.add(line.line, line.priced);
    return summary;
}

QString groupsText(const std::vector<SubtotalGroups::Group> &groups)
{
    QStringList texts;
    for (const SubtotalGroups::Group &group : groups)
        texts << QStringLiteral("%1/%2 %3件 %4kg %5t %6元")
                     .arg(QString::fromStdString(group.grade), QString::fromStdString(group.shape))
                     .arg(static_cast<long long>(group.pieces))
                     .arg(shown(group.weight, 4), shown(group.tonnes(), 3), shown(group.amount, 2));
    return texts.join(QStringLiteral("; "));
}

} // namespace

void TestQuoteSummary::mixedOrderInclusiveOfTax()
{
    const QuoteSummary summary =
        summaryOf(mixedOrder(), {Mode::Inclusive, QuoteTax::defaultRate, Key::Grade});
    const QuoteTotals &totals = summary.totals();
    // 理论 1869 + 234 + 511.368; 计价 takes the bar's weighed 1880.5 instead of its 1869.
    QCOMPARE(shown(totals.theoreticalWeight(), 4), "2614.3680");
    QCOMPARE(shown(totals.weighedWeight(), 4), "1880.5000");
    QCOMPARE(shown(totals.pricingWeight(), 4), "2625.8680");
    // 磅差 (1880.5 − 1869) ÷ 1869 = 0.6153 % → 0.62.
    QCOMPARE(shown(*totals.weighingDifference(), 2), "0.62");
    // 31592.40 + 9500.00 + 5130.00 = 46222.40 of goods, 100.00 of charges: 46322.40.
    QCOMPARE(shown(totals.goodsAmount(), 2), "46222.40");
    QCOMPARE(shown(totals.chargesAmount(), 2), "100.00");
    QCOMPARE(shown(totals.total(), 2), "46322.40");

    // 含税 13 %: 46322.40 ÷ 1.13 = 40993.2743… → 40993.27; 税额 46322.40 − 40993.27 = 5329.13.
    const Checked<QuoteTax::Figures> tax = summary.tax();
    QVERIFY(tax.ok());
    QCOMPARE(shown(tax.value.amountExcludingTax, 2), "40993.27");
    QCOMPARE(shown(tax.value.taxAmount, 2), "5329.13");
    QCOMPARE(shown(tax.value.amountIncludingTax, 2), "46322.40");
    QCOMPARE(shown(summary.amountDue(), 2), "46322.40");
    QCOMPARE(QString::fromStdString(summary.capitalsText()), "人民币肆万陆仟叁佰贰拾贰元肆角");

    // By grade: 1880.5 kg → 1.881 t half up; the charge is no group.
    QCOMPARE(groupsText(summary.groups()), "304/ 20件 1880.5000kg 1.881t 31592.40元; "
                                           "2205/ 1件 234.0000kg 0.234t 9500.00元; "
                                           "316L/ 10件 511.3680kg 0.511t 5130.00元");
}

void TestQuoteSummary::amountDueByMode_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("capitals");

    // Σ = 46322.40 (the mixed order).
    QTest::newRow("inclusive: the total") << Mode::Inclusive << 1300 << "46322.40"
                                          << "人民币肆万陆仟叁佰贰拾贰元肆角";
    // 不含税 13 %: 46322.40 × 0.13 = 6021.912 → 6021.91; 52344.31.
    QTest::newRow("exclusive 13 %") << Mode::Exclusive << 1300 << "52344.31"
                                    << "人民币伍万贰仟叁佰肆拾肆元叁角壹分";
    // 不含税 6 %: 46322.40 × 0.06 = 2779.344 → 2779.34; 49101.74.
    QTest::newRow("exclusive 6 %") << Mode::Exclusive << 600 << "49101.74"
                                   << "人民币肆万玖仟壹佰零壹元柒角肆分";
    QTest::newRow("no tax: the total") << Mode::None << 1300 << "46322.40"
                                       << "人民币肆万陆仟叁佰贰拾贰元肆角";
}

void TestQuoteSummary::amountDueByMode()
{
    QFETCH(Mode, mode);
    QFETCH(int, rate);
    QFETCH(QString, due);
    QFETCH(QString, capitals);

    const QuoteSummary summary = summaryOf(mixedOrder(), {mode, rate, Key::None});
    QCOMPARE(shown(summary.amountDue(), 2), due);
    QCOMPARE(QString::fromStdString(summary.capitalsText()), capitals);
    QVERIFY(summary.groups().empty());
}

void TestQuoteSummary::listPassCountsValidLinesOnly()
{
    TakeoffList list = workedList();
    list.append(lineOf({{F::Shape, "圆钢"}, {F::Grade, "304"}})); // bad: no size
    list.append(TakeoffLine());
    const QuoteSummary summary = QuoteSummary::of(list, {Mode::Exclusive, 1300, Key::Grade});
    // 1869 + 234 + 500.0198 kg; only the first line has a price: 46725.00.
    QCOMPARE(shown(summary.totals().theoreticalWeight(), 4), "2603.0198");
    QCOMPARE(shown(summary.totals().total(), 2), "46725.00");
    // 46725.00 × 0.13 = 6074.25; 52799.25.
    QCOMPARE(shown(summary.amountDue(), 2), "52799.25");
    QCOMPARE(groupsText(summary.groups()), "304/ 22件 2369.0198kg 2.369t 46725.00元; "
                                           "2205/ 1件 234.0000kg 0.234t 0.00元");
}

void TestQuoteSummary::groupsByKey_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<QString>("groups");

    QTest::newRow("none") << Key::None << "";
    QTest::newRow("grade") << Key::Grade
                           << "304/ 21件 2000.0000kg 2.000t 300.00元; 316L/ 10件 511.3680kg "
                              "0.511t 0.00元";
    QTest::newRow("shape, typed with blanks")
        << Key::Shape
        << "/圆钢 21件 2000.0000kg 2.000t 300.00元; /无缝钢管 10件 511.3680kg "
           "0.511t 0.00元";
    QTest::newRow("grade and shape")
        << Key::GradeAndShape
        << "304/圆钢 21件 2000.0000kg 2.000t 300.00元; 316L/无缝钢管 10件 511.3680kg 0.511t "
           "0.00元";
}

void TestQuoteSummary::groupsByKey()
{
    QFETCH(Key, key);
    QFETCH(QString, groups);

    // SUS304 and " 304 " are one grade; " 圆钢 " and "圆钢" one 截面.
    QuoteSummary summary({Mode::None, 0, key});
    summary.add(lineOf({{F::Grade, "SUS304"}, {F::Shape, " 圆钢 "}}),
                {false, 20, 18'690'000, std::nullopt, 20'000});
    summary.add(lineOf({{F::Grade, "316L"}, {F::Shape, "无缝钢管"}}),
                {false, 10, 5'113'680, std::nullopt, 0});
    summary.add(lineOf({{F::Grade, " 304 "}, {F::Shape, "圆钢"}}),
                {false, 1, 1'310'000, std::nullopt, 10'000});
    QCOMPARE(groupsText(summary.groups()), groups);
}

void TestQuoteSummary::editsKeepTheSummaryInStep()
{
    std::vector<QuotedLine> lines = mixedOrder();
    QuoteSummary summary = summaryOf(lines, {Mode::Inclusive, 1300, Key::GradeAndShape});
    summary.subtract(lines[0].line, lines[0].priced);
    summary.subtract(lines[3].line, lines[3].priced);
    lines.erase(lines.begin() + 3);
    lines.erase(lines.begin());
    const QuoteSummary fresh = summaryOf(lines, summary.settings());
    QCOMPARE(shown(summary.totals().total(), 2), shown(fresh.totals().total(), 2));
    QCOMPARE(shown(summary.tax().value.taxAmount, 2), shown(fresh.tax().value.taxAmount, 2));
    QCOMPARE(groupsText(summary.groups()), groupsText(fresh.groups()));
    QCOMPARE(summary.groups().size(), std::size_t(2));
}

void TestQuoteSummary::tooManyGroupsGiveANotice()
{
    QuoteSummary summary({Mode::None, 0, Key::Grade});
    for (std::size_t i = 0; i <= SubtotalGroups::maximumGroups; ++i)
        summary.add(lineOf({{F::Grade, std::to_string(i).c_str()}}),
                    {false, 1, 10'000, std::nullopt, 100});
    QVERIFY(summary.tooManyGroups());
    QVERIFY(summary.groups().empty());
    QCOMPARE(QString::fromStdString(QuoteSummary::tooManyGroupsNotice()),
             "汇总超过 1000 组，不列汇总");
    // The totals still count every line.
    QCOMPARE(shown(summary.totals().total(), 2), "1001.00");
}

void TestQuoteSummary::capitalsTooLarge()
{
    QuoteSummary summary({Mode::Exclusive, 1300, Key::None});
    // 9 × 10^15 元 fits 16 digits; with 13 % added it needs 17.
    summary.add(TakeoffLine(), {false, 1, 0, std::nullopt, 900'000'000'000'000'000});
    QVERIFY(!summary.capitals());
    QCOMPARE(QString::fromStdString(summary.capitalsText()), "金额过大，不写大写");
}

void TestQuoteSummary::rateOutOfRangeIsRefused()
{
    const QuoteSummary summary = summaryOf(mixedOrder(), {Mode::Exclusive, 10'001, Key::None});
    QCOMPARE(summary.tax().problem, PricingProblem::RateOutOfRange);
    QCOMPARE(shown(summary.amountDue(), 2), "46322.40");
}

QTEST_GUILESS_MAIN(TestQuoteSummary)
#include "tst_quotesummary.moc"
