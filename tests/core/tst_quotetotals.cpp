#include "DecimalText.h"
#include "PricedFigures.h"
#include "PricedLine.h"
#include "QuoteTax.h"
#include "QuoteTotals.h"

#include <QtTest>

#include <vector>

using tarvello::PricedLine;
using tarvello::PricingProblem;
using tarvello::QuoteTax;
using tarvello::QuoteTotals;
using tarvello::WideUnits;
using Mode = QuoteTax::Mode;

Q_DECLARE_METATYPE(QuoteTax::Mode)
Q_DECLARE_METATYPE(tarvello::PricingProblem)

// A quote's 合计, 磅差 and tax against figures worked by hand.
class TestQuoteTotals : public QObject
{
    Q_OBJECT

private slots:
    void totalsOfAMixedQuote();
    void editsKeepTheTotalsInStep();
    void chargesCannotTakeTheTotalBelowZero_data();
    void chargesCannotTakeTheTotalBelowZero();
    void noWeighedLinesNoWeighingDifference();
    void tax_data();
    void tax();
    void taxIsComputedOnTheTotal();
    void taxModes_data();
    void taxModes();
    void taxRates_data();
    void taxRates();
    void rateOutsideTheRangeIsRefused_data();
    void rateOutsideTheRangeIsRefused();
};

namespace {

QString shown(WideUnits value, int decimals)
{
    return QString::fromStdString(tarvello::DecimalText::format(value, decimals));
}

PricedLine goods(const char *totalWeight, const char *weighed, const char *amount)
{
    return pricedGoods(1, totalWeight, weighed, amount);
}

PricedLine charge(const char *amount)
{
    PricedLine line;
    line.isCharge = true;
    line.pieces = 1;
    line.amount = units(amount, 2);
    return line;
}

// A mixed order: a bar per kg, a flat bar weighed and per kg, a weight line weighed and per
// tonne, a cutting charge and a discount.
std::vector<PricedLine> mixedQuote()
{
    return {goods("1869.0000", "", "46725.00"), goods("118.9500", "117.25", "2110.50"),
            goods("500.0000", "498.6", "8875.08"), charge("66.00"), charge("-150.00")};
}

QuoteTotals totalsOf(const std::vector<PricedLine> &lines)
{
    QuoteTotals totals;
    for (const PricedLine &line : lines)
        totals.add(line);
    return totals;
}

// Every figure of the totals, as text, to compare two totals at once.
QString figures(const QuoteTotals &totals)
{
    const auto difference = totals.weighingDifference();
    return QStringList{shown(totals.theoreticalWeight(), 4),
                       shown(totals.weighedWeight(), 4),
                       shown(totals.weighedLinesTheoreticalWeight(), 4),
                       shown(totals.pricingWeight(), 4),
                       QString::number(totals.weighedLines()),
                       difference ? shown(*difference, 2) : QString("-"),
                       shown(totals.goodsAmount(), 2),
                       shown(totals.chargesAmount(), 2),
                       shown(totals.total(), 2),
                       totals.isClamped() ? "clamped" : ""}
        .join('|');
}

} // namespace

void TestQuoteTotals::totalsOfAMixedQuote()
{
    const QuoteTotals totals = totalsOf(mixedQuote());

    // 理论: 1869 + 118.95 + 500 = 2487.95; the charges weigh nothing.
    QCOMPARE(shown(totals.theoreticalWeight(), 4), "2487.9500");
    // 过磅 of the weighed lines: 117.25 + 498.6 = 615.85, against their 118.95 + 500 = 618.95.
    QCOMPARE(shown(totals.weighedWeight(), 4), "615.8500");
    QCOMPARE(shown(totals.weighedLinesTheoreticalWeight(), 4), "618.9500");
    QCOMPARE(totals.weighedLines(), 2);
    // 计价: 1869 + 117.25 + 498.6 = 2484.85.
    QCOMPARE(shown(totals.pricingWeight(), 4), "2484.8500");
    // 磅差 of the weighed lines together: (615.85 − 618.95) ÷ 618.95 = −0.50085 % → −0.50 (not
    // the mean of −1.43 % and −0.28 %, nor their sum).
    QVERIFY(totals.weighingDifference());
    QCOMPARE(shown(*totals.weighingDifference(), 2), "-0.50");
    // 金额: 46725 + 2110.5 + 8875.08 = 57710.58; charges 66 − 150 = −84; 合计 57626.58.
    QCOMPARE(shown(totals.goodsAmount(), 2), "57710.58");
    QCOMPARE(shown(totals.chargesAmount(), 2), "-84.00");
    QCOMPARE(shown(totals.total(), 2), "57626.58");
    QVERIFY(!totals.isClamped());
}

void TestQuoteTotals::editsKeepTheTotalsInStep()
{
    std::vector<PricedLine> lines = mixedQuote();
    QuoteTotals totals = totalsOf(lines);

    // The flat bar loses its weighed weight, the bar gains one, the discount goes.
    const PricedLine flatBar = goods("118.9500", "", "2141.10");
    totals.subtract(lines[1]);
    totals.add(flatBar);
    lines[1] = flatBar;
    const PricedLine bar = goods("1869.0000", "1870", "46750.00");
    totals.subtract(lines[0]);
    totals.add(bar);
    lines[0] = bar;
    totals.subtract(lines[4]);
    lines.pop_back();
    QCOMPARE(figures(totals), figures(totalsOf(lines)));

    for (const PricedLine &line : lines)
        totals.subtract(line);
    QCOMPARE(figures(totals), figures(QuoteTotals()));
}

void TestQuoteTotals::chargesCannotTakeTheTotalBelowZero_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("clamped");

    QTest::newRow("below zero") << "-150.00"
                                << "0.00" << true;
    QTest::newRow("to zero") << "-100.00"
                             << "0.00" << false;
    QTest::newRow("above zero") << "-99.99"
                                << "0.01" << false;
}

void TestQuoteTotals::chargesCannotTakeTheTotalBelowZero()
{
    QFETCH(QString, discount);
    QFETCH(QString, total);
    QFETCH(bool, clamped);

    const QByteArray discountText = discount.toUtf8();
    const QuoteTotals totals =
        totalsOf({goods("5.0000", "", "100.00"), charge(discountText.constData())});
    QCOMPARE(shown(totals.total(), 2), total);
    QCOMPARE(totals.isClamped(), clamped);
    QCOMPARE(shown(totals.chargesAmount(), 2), discount);
    QVERIFY(tarvello::isWarning(PricingProblem::TotalBelowZero));
}

void TestQuoteTotals::noWeighedLinesNoWeighingDifference()
{
    QuoteTotals totals = totalsOf({goods("10.0000", "", "1.00")});
    QVERIFY(!totals.weighingDifference());
    const PricedLine weighed = goods("10.0000", "10.5", "1.00");
    totals.add(weighed);
    QVERIFY(totals.weighingDifference());
    QCOMPARE(shown(*totals.weighingDifference(), 2), "5.00");
    totals.subtract(weighed);
    QVERIFY(!totals.weighingDifference());
}

void TestQuoteTotals::tax_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("excluding"); // 不含税金额
    QTest::addColumn<QString>("tax");       // 税额
    QTest::addColumn<QString>("due");       // 价税合计

    // 含税 13 %: 46725 ÷ 1.13 = 41349.5575… → 41349.56; 税额 46725 − 41349.56 = 5375.44.
    QTest::newRow("inclusive 13 %") << Mode::Inclusive << "13"
                                    << "46725.00"
                                    << "41349.56"
                                    << "5375.44"
                                    << "46725.00";
    // 57626.58 ÷ 1.13 = 50996.9734… → 50996.97; 税额 6629.61.
    QTest::newRow("inclusive 13 %, the mixed quote") << Mode::Inclusive << "13"
                                                     << "57626.58"
                                                     << "50996.97"
                                                     << "6629.61"
                                                     << "57626.58";
    // 不含税 13 %: 46725 × 0.13 = 6074.25; 价税合计 52799.25.
    QTest::newRow("exclusive 13 %") << Mode::Exclusive << "13"
                                    << "46725.00"
                                    << "46725.00"
                                    << "6074.25"
                                    << "52799.25";
    // 12.5 × 0.13 = 1.625 → 1.63: the half goes up.
    QTest::newRow("exclusive 13 %, half") << Mode::Exclusive << "13"
                                          << "12.50"
                                          << "12.50"
                                          << "1.63"
                                          << "14.13";
    // 57626.58 × 0.13 = 7491.4554 → 7491.46.
    QTest::newRow("exclusive 13 %, the mixed quote") << Mode::Exclusive << "13"
                                                     << "57626.58"
                                                     << "57626.58"
                                                     << "7491.46"
                                                     << "65118.04";
    // 含税 9 %: 10000 ÷ 1.09 = 9174.3119… → 9174.31; 税额 825.69.
    QTest::newRow("inclusive 9 %") << Mode::Inclusive << "9"
                                   << "10000.00"
                                   << "9174.31"
                                   << "825.69"
                                   << "10000.00";
    // 1.5 × 0.09 = 0.135 → 0.14.
    QTest::newRow("exclusive 9 %, half") << Mode::Exclusive << "9"
                                         << "1.50"
                                         << "1.50"
                                         << "0.14"
                                         << "1.64";
    // 0.25 × 0.06 = 0.015 → 0.02.
    QTest::newRow("exclusive 6 %, half") << Mode::Exclusive << "6"
                                         << "0.25"
                                         << "0.25"
                                         << "0.02"
                                         << "0.27";
    // 1000 × 0.065 = 65.
    QTest::newRow("exclusive 6.5 %") << Mode::Exclusive << "6.5"
                                     << "1000.00"
                                     << "1000.00"
                                     << "65.00"
                                     << "1065.00";
    // 100 × 0.1234 = 12.34.
    QTest::newRow("exclusive 12.34 %") << Mode::Exclusive << "12.34"
                                       << "100.00"
                                       << "100.00"
                                       << "12.34"
                                       << "112.34";
    // 13 %, 9 % and 6 % never leave a half when dividing cents by 1 + r; these do:
    // 0.04 ÷ 1.6 = 0.025 → 0.03, 税额 0.01.
    QTest::newRow("inclusive 60 %, half") << Mode::Inclusive << "60"
                                          << "0.04"
                                          << "0.03"
                                          << "0.01"
                                          << "0.04";
    // 0.01 ÷ 2 = 0.005 → 0.01, 税额 0.00: the figures still add up to Σ.
    QTest::newRow("inclusive 100 %, half") << Mode::Inclusive << "100"
                                           << "0.01"
                                           << "0.01"
                                           << "0.00"
                                           << "0.01";
    QTest::newRow("inclusive 0 %") << Mode::Inclusive << "0"
                                   << "123.45"
                                   << "123.45"
                                   << "0.00"
                                   << "123.45";
    QTest::newRow("exclusive 0 %") << Mode::Exclusive << "0"
                                   << "123.45"
                                   << "123.45"
                                   << "0.00"
                                   << "123.45";
    QTest::newRow("no tax") << Mode::None << "13"
                            << "46725.00"
                            << "46725.00"
                            << "0.00"
                            << "46725.00";
    QTest::newRow("zero total") << Mode::Exclusive << "13"
                                << "0.00"
                                << "0.00"
                                << "0.00"
                                << "0.00";
}

void TestQuoteTotals::tax()
{
    QFETCH(Mode, mode);
    QFETCH(QString, rate);
    QFETCH(QString, total);
    QFETCH(QString, excluding);
    QFETCH(QString, tax);
    QFETCH(QString, due);

    const auto parsedRate = QuoteTax::parseRate(rate.toStdString());
    QVERIFY(parsedRate.ok());
    const auto figures =
        QuoteTax::compute(mode, units(total.toUtf8().constData(), 2), parsedRate.value);
    QVERIFY(figures.ok());
    QCOMPARE(shown(figures.value.amountExcludingTax, 2), excluding);
    QCOMPARE(shown(figures.value.taxAmount, 2), tax);
    QCOMPARE(shown(figures.value.amountIncludingTax, 2), due);
}

void TestQuoteTotals::taxIsComputedOnTheTotal()
{
    // Two lines of 0.50: 13 % of each would round to 0.07 (0.14 in all); 13 % of the 1.00
    // they add up to is 0.13.
    const QuoteTotals totals = totalsOf({goods("1.0000", "", "0.50"), goods("1.0000", "", "0.50")});
    const auto figures = QuoteTax::compute(Mode::Exclusive, totals.total(), 1300);
    QVERIFY(figures.ok());
    QCOMPARE(shown(figures.value.taxAmount, 2), "0.13");
    QCOMPARE(shown(figures.value.amountIncludingTax, 2), "1.13");
}

void TestQuoteTotals::taxModes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<PricingProblem>("problem");

    QTest::newRow("含税") << "含税" << Mode::Inclusive << PricingProblem::None;
    QTest::newRow("不含税") << " 不含税 " << Mode::Exclusive << PricingProblem::None;
    QTest::newRow("不计税") << "不计税" << Mode::None << PricingProblem::None;
    QTest::newRow("inclusive") << "inclusive" << Mode::Inclusive << PricingProblem::None;
    QTest::newRow("EXCLUSIVE") << "EXCLUSIVE" << Mode::Exclusive << PricingProblem::None;
    QTest::newRow("None") << "None" << Mode::None << PricingProblem::None;
    QTest::newRow("with a rate") << "含税13%" << Mode::None << PricingProblem::UnknownTaxMode;
    QTest::newRow("another word") << "vat" << Mode::None << PricingProblem::UnknownTaxMode;
    QTest::newRow("empty") << "" << Mode::None << PricingProblem::UnknownTaxMode;
}

void TestQuoteTotals::taxModes()
{
    QFETCH(QString, typed);
    QFETCH(Mode, mode);
    QFETCH(PricingProblem, problem);

    const auto parsed = QuoteTax::parseMode(typed.toStdString());
    QCOMPARE(parsed.problem, problem);
    if (parsed.ok())
        QCOMPARE(parsed.value, mode);
    else
        QVERIFY(QString::fromStdString(pricingProblemText(problem)).contains("不计税"));
}

void TestQuoteTotals::taxRates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rate"); // 1/100 %
    QTest::addColumn<PricingProblem>("problem");

    QTest::newRow("13") << "13" << 1300 << PricingProblem::None;
    QTest::newRow("13.00") << "13.00" << 1300 << PricingProblem::None;
    QTest::newRow("6.5") << "6.5" << 650 << PricingProblem::None;
    QTest::newRow("0.01") << "0.01" << 1 << PricingProblem::None;
    QTest::newRow("0") << "0" << 0 << PricingProblem::None;
    QTest::newRow("100") << "100" << 10000 << PricingProblem::None;
    QTest::newRow("with a percent sign") << " 13 %" << 1300 << PricingProblem::None;
    QTest::newRow("three decimals") << "13.125" << 0 << PricingProblem::RateTooManyDecimals;
    QTest::newRow("above 100") << "100.01" << 0 << PricingProblem::RateOutOfRange;
    QTest::newRow("far above 100") << "1300" << 0 << PricingProblem::RateOutOfRange;
    QTest::newRow("negative") << "-1" << 0 << PricingProblem::RateOutOfRange;
    QTest::newRow("a fraction, not a percentage")
        << "0.135" << 0 << PricingProblem::RateTooManyDecimals;
    QTest::newRow("decimal comma") << "13,5" << 0 << PricingProblem::RateNotANumber;
    QTest::newRow("empty") << "" << 0 << PricingProblem::RateNotANumber;
    QTest::newRow("words") << "十三" << 0 << PricingProblem::RateNotANumber;
}

void TestQuoteTotals::taxRates()
{
    QFETCH(QString, typed);
    QFETCH(int, rate);
    QFETCH(PricingProblem, problem);

    const auto parsed = QuoteTax::parseRate(typed.toStdString());
    QCOMPARE(parsed.problem, problem);
    if (parsed.ok())
        QCOMPARE(parsed.value, rate);
    else
        QVERIFY(QString::fromStdString(pricingProblemText(problem)).startsWith("税率"));
}

void TestQuoteTotals::rateOutsideTheRangeIsRefused_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("rate");

    QTest::newRow("inclusive, above") << Mode::Inclusive << 10001;
    QTest::newRow("exclusive, above") << Mode::Exclusive << 10001;
    QTest::newRow("exclusive, negative") << Mode::Exclusive << -1;
}

void TestQuoteTotals::rateOutsideTheRangeIsRefused()
{
    QFETCH(Mode, mode);
    QFETCH(int, rate);

    const auto figures = QuoteTax::compute(mode, 100, rate);
    QCOMPARE(figures.problem, PricingProblem::RateOutOfRange);
    QVERIFY(QString::fromStdString(pricingProblemText(figures.problem)).contains("0 到 100"));
}

QTEST_GUILESS_MAIN(TestQuoteTotals)
#include "tst_quotetotals.moc"
