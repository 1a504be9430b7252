#include "ChargeLine.h"
#include "DecimalText.h"
#include "LineAmount.h"
#include "PriceUnit.h"
#include "WeighedWeightCheck.h"

#include <QtTest>

using tarvello::ChargeLine;
using tarvello::LineAmount;
using tarvello::PriceUnit;
using tarvello::PricingProblem;
using tarvello::WeighedWeightCheck;
using tarvello::WideUnits;
using Kind = PriceUnit::Kind;

Q_DECLARE_METATYPE(PriceUnit::Kind)
Q_DECLARE_METATYPE(tarvello::PricingProblem)

// 金额 by 计价单位 against amounts worked by hand, charges, and the weighed-weight checks.
class TestLineAmount : public QObject
{
    Q_OBJECT

private slots:
    void unitSpellings_data();
    void unitSpellings();
    void unknownUnitNamesTheAcceptedOnes_data();
    void unknownUnitNamesTheAcceptedOnes();
    void amounts_data();
    void amounts();
    void refusedAmounts_data();
    void refusedAmounts();
    void chargeNames_data();
    void chargeNames();
    void chargeAmounts_data();
    void chargeAmounts();
    void weighedWeightChecks_data();
    void weighedWeightChecks();
    void weighingDifference_data();
    void weighingDifference();
};

namespace {

// A figure as the list shows it ("1869.0000") in whole units of its last decimal; "" is 0.
WideUnits units(const QString &text, int decimals)
{
    if (text.isEmpty())
        return 0;
    const std::string utf8 = text.toStdString();
    const auto number = tarvello::DecimalText::parse(utf8);
    const auto value = number ? number->scaled(decimals) : std::nullopt;
    if (!value)
        qFatal("not a figure with %d decimals: %s", decimals, qPrintable(text));
    return *value;
}

QString amountText(WideUnits amount)
{
    return QString::fromStdString(tarvello::DecimalText::format(amount, 2));
}

} // namespace

void TestLineAmount::unitSpellings_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("empty is per kg") << "" << Kind::PerKilogram;
    QTest::newRow("blanks only are per kg") << "  " << Kind::PerKilogram;
    QTest::newRow("元/kg") << "元/kg" << Kind::PerKilogram;
    QTest::newRow("元/公斤") << "元/公斤" << Kind::PerKilogram;
    QTest::newRow("元/千克") << "元/千克" << Kind::PerKilogram;
    QTest::newRow("元/KG, capitals") << "元/KG" << Kind::PerKilogram;
    QTest::newRow("blanks around and beside the slash") << " 元 / kg " << Kind::PerKilogram;
    QTest::newRow("元/吨") << "元/吨" << Kind::PerTonne;
    QTest::newRow("元/t") << "元/t" << Kind::PerTonne;
    QTest::newRow("full-width slash") << "元／吨" << Kind::PerTonne;
    QTest::newRow("元/件") << "元/件" << Kind::PerPiece;
    QTest::newRow("元/支") << "元/支" << Kind::PerPiece;
    QTest::newRow("元/根") << "元/根" << Kind::PerPiece;
    QTest::newRow("元/张") << "元/张" << Kind::PerPiece;
    QTest::newRow("元/块") << "元/块" << Kind::PerPiece;
    QTest::newRow("元/米") << "元/米" << Kind::PerMetre;
    QTest::newRow("元/m") << "元/m" << Kind::PerMetre;
    QTest::newRow("元/M") << "元/M" << Kind::PerMetre;
}

void TestLineAmount::unitSpellings()
{
    QFETCH(QString, typed);
    QFETCH(Kind, kind);

    const auto parsed = PriceUnit::parse(typed.toStdString());
    QVERIFY(parsed.ok());
    QCOMPARE(parsed.value, kind);
    // The name a kind is written under reads back as the same kind.
    QCOMPARE(PriceUnit::parse(PriceUnit::name(kind)).value, kind);
}

void TestLineAmount::unknownUnitNamesTheAcceptedOnes_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("per jin") << "元/斤";
    QTest::newRow("unit without 元") << "kg";
    QTest::newRow("元 alone") << "元";
    QTest::newRow("two units") << "元/kg/m";
    QTest::newRow("another currency") << "美元/kg";
    QTest::newRow("per millimetre") << "元/mm";
}

void TestLineAmount::unknownUnitNamesTheAcceptedOnes()
{
    QFETCH(QString, typed);

    const auto parsed = PriceUnit::parse(typed.toStdString());
    QCOMPARE(parsed.problem, PricingProblem::UnknownUnit);
    const QString message = QString::fromStdString(pricingProblemText(parsed.problem));
    QVERIFY2(message.startsWith("计价单位"), qPrintable(message));
    for (const char *accepted : {"元/kg", "元/公斤", "元/千克", "元/吨", "元/t", "元/件", "元/支",
                                 "元/根", "元/张", "元/块", "元/米", "元/m"})
        QVERIFY2(message.contains(QString::fromUtf8(accepted)), accepted);
    QVERIFY(message.contains("留空"));
}

void TestLineAmount::amounts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("totalWeight"); // 总重 kg
    QTest::addColumn<QString>("weighed");     // 过磅重量 kg, "" where not given
    QTest::addColumn<int>("pieces");          // 0: a weight line
    QTest::addColumn<QString>("length");      // m, "" where the line has none
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");

    // Per kg: 计价重量 × 单价.
    // 1869.0000 × 25 = 46725.
    QTest::newRow("kg") << "元/kg"
                        << "1869.0000"
                        << "" << 20 << "6.000"
                        << "25"
                        << "46725.00";
    // 11.2140 × 20.5 = 229.887 → 229.89.
    QTest::newRow("kg, rounded up") << ""
                                    << "11.2140"
                                    << "" << 3 << "6.000"
                                    << "20.5"
                                    << "229.89";
    // 7.9300 × 0.5 = 3.965 → 3.97: the half goes up.
    QTest::newRow("kg, half up") << "元/公斤"
                                 << "7.9300"
                                 << "" << 4 << "2.500"
                                 << "0.5"
                                 << "3.97";
    // Weighed: 1875.5 × 25 = 46887.5 (总重 1869 left aside).
    QTest::newRow("kg, weighed") << "元/kg"
                                 << "1869.0000"
                                 << "1875.5" << 20 << "6.000"
                                 << "25"
                                 << "46887.50";
    // Weighed below theory: 117.25 × 18 = 2110.5.
    QTest::newRow("kg, weighed lighter") << "元/千克"
                                         << "118.9500"
                                         << "117.25" << 10 << "6.000"
                                         << "18"
                                         << "2110.50";

    // Per tonne: 计价重量 × 单价 ÷ 1000, one rounding.
    // 118.95 × 18500 ÷ 1000 = 2200.575 → 2200.58.
    QTest::newRow("tonne, half up") << "元/吨"
                                    << "118.9500"
                                    << "" << 10 << "6.000"
                                    << "18500"
                                    << "2200.58";
    // 1234.5678 × 16800.5 ÷ 1000 = 20741.35632… → 20741.36 (the weight is not first rounded to
    // 1.235 t, which would give 20748.62).
    QTest::newRow("tonne, weight kept exact") << "元/吨"
                                              << "1234.5678"
                                              << "" << 6 << "6.000"
                                              << "16800.5"
                                              << "20741.36";
    // Weighed: 120.3 × 18650 ÷ 1000 = 2243.595 → 2243.60.
    QTest::newRow("tonne, weighed") << "元/t"
                                    << "118.9500"
                                    << "120.3" << 10 << "6.000"
                                    << "18650"
                                    << "2243.60";
    // A weight line: 500 × 17800 ÷ 1000 = 8900.
    QTest::newRow("tonne, weight line") << "元/吨"
                                        << "500.0000"
                                        << "" << 0 << ""
                                        << "17800"
                                        << "8900.00";
    // A weight line weighed: 498.6 × 17800 ÷ 1000 = 8875.08.
    QTest::newRow("tonne, weight line weighed") << "元/吨"
                                                << "500.0000"
                                                << "498.6" << 0 << ""
                                                << "17800"
                                                << "8875.08";
    // A weight line per kg: 500 × 18.25 = 9125.
    QTest::newRow("kg, weight line") << "元/kg"
                                     << "500.0000"
                                     << "" << 0 << ""
                                     << "18.25"
                                     << "9125.00";

    // Per piece: 件数 × 单价, the weight plays no part.
    // 20 × 85.5 = 1710.
    QTest::newRow("piece") << "元/件"
                           << "1869.0000"
                           << "" << 20 << "6.000"
                           << "85.5"
                           << "1710.00";
    QTest::newRow("piece, weighed changes nothing") << "元/件"
                                                    << "1869.0000"
                                                    << "1900" << 20 << "6.000"
                                                    << "85.5"
                                                    << "1710.00";
    // 3 × 12.3456 = 37.0368 → 37.04.
    QTest::newRow("per bar") << "元/支"
                             << "11.2140"
                             << "" << 3 << "6.000"
                             << "12.3456"
                             << "37.04";
    // 元/张 on a round bar is per piece: 4 × 350.125 = 1400.5.
    QTest::newRow("per sheet on a bar") << "元/张"
                                        << "7.9300"
                                        << "" << 4 << "2.500"
                                        << "350.125"
                                        << "1400.50";
    // 2 × 0.0025 = 0.005 → 0.01.
    QTest::newRow("per piece, half up") << "元/根"
                                        << "1.0000"
                                        << "" << 2 << "1.000"
                                        << "0.0025"
                                        << "0.01";

    // Per metre: 件数 × 长度 × 单价.
    // 20 × 6 × 42.5 = 5100.
    QTest::newRow("metre") << "元/米"
                           << "1869.0000"
                           << "" << 20 << "6.000"
                           << "42.5"
                           << "5100.00";
    // 7 × 5.8 × 32.8 = 1331.68.
    QTest::newRow("metre, ASCII m") << "元/m"
                                    << "189.3947"
                                    << "" << 7 << "5.800"
                                    << "32.8"
                                    << "1331.68";
    // 3 × 1.234 × 12.345 = 45.70119 → 45.70.
    QTest::newRow("metre, rounded down") << "元/米"
                                         << "2.5422"
                                         << "" << 3 << "1.234"
                                         << "12.345"
                                         << "45.70";
    // 1 × 0.5 × 0.01 = 0.005 → 0.01.
    QTest::newRow("metre, half up") << "元/米"
                                    << "0.3115"
                                    << "" << 1 << "0.500"
                                    << "0.01"
                                    << "0.01";
    QTest::newRow("metre, weighed changes nothing") << "元/米"
                                                    << "1869.0000"
                                                    << "1800" << 20 << "6.000"
                                                    << "42.5"
                                                    << "5100.00";
}

void TestLineAmount::amounts()
{
    QFETCH(QString, unit);
    QFETCH(QString, totalWeight);
    QFETCH(QString, weighed);
    QFETCH(int, pieces);
    QFETCH(QString, length);
    QFETCH(QString, price);
    QFETCH(QString, amount);

    const auto kind = PriceUnit::parse(unit.toStdString());
    QVERIFY(kind.ok());
    std::optional<WideUnits> weighedWeight;
    if (!weighed.isEmpty())
        weighedWeight = units(weighed, 4);
    const WideUnits pricingWeight = LineAmount::pricingWeight(units(totalWeight, 4), weighedWeight);
    const auto computed = LineAmount::compute(kind.value, pricingWeight, pieces,
                                              static_cast<std::int64_t>(units(length, 3)),
                                              static_cast<std::int64_t>(units(price, 4)));
    QCOMPARE(computed.problem, PricingProblem::None);
    QCOMPARE(amountText(computed.value), amount);
}

void TestLineAmount::refusedAmounts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QString>("length");
    QTest::addColumn<PricingProblem>("problem");
    QTest::addColumn<QString>("names"); // what the message must say

    QTest::newRow("per piece on a weight line")
        << "元/件" << 0 << "" << PricingProblem::WeightLineByCount << "重量";
    QTest::newRow("per bar on a weight line")
        << "元/支" << 0 << "" << PricingProblem::WeightLineByCount << "元/kg";
    QTest::newRow("per metre on a weight line")
        << "元/米" << 0 << "" << PricingProblem::WeightLineByCount << "元/吨";
    QTest::newRow("per metre without a length")
        << "元/米" << 5 << "" << PricingProblem::MetreWithoutLength << "长度";
}

void TestLineAmount::refusedAmounts()
{
    QFETCH(QString, unit);
    QFETCH(int, pieces);
    QFETCH(QString, length);
    QFETCH(PricingProblem, problem);
    QFETCH(QString, names);

    const auto kind = PriceUnit::parse(unit.toStdString());
    QVERIFY(kind.ok());
    const auto computed = LineAmount::compute(kind.value, 5'000'000, pieces,
                                              static_cast<std::int64_t>(units(length, 3)), 10'000);
    QCOMPARE(computed.problem, problem);
    QVERIFY(!tarvello::isWarning(problem));
    const QString message = QString::fromStdString(pricingProblemText(problem));
    QVERIFY2(message.contains(names), qPrintable(message));
}

void TestLineAmount::chargeNames_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("charge");

    for (const char *name : {"费用", "加工费", "运费", "切割费", "包装费", "优惠", "抹零"})
        QTest::newRow(name) << QString::fromUtf8(name) << true;
    QTest::newRow("blanks around") << " 运费\t" << true;
    QTest::newRow("a shape") << "圆钢" << false;
    QTest::newRow("part of a name") << "费" << false;
    QTest::newRow("a name and more") << "运费2" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLineAmount::chargeNames()
{
    QFETCH(QString, shape);
    QFETCH(bool, charge);

    QCOMPARE(ChargeLine::isCharge(shape.toStdString()), charge);
}

void TestLineAmount::chargeAmounts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("pieces"); // -1: 件数 left empty
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("price");
    QTest::addColumn<PricingProblem>("problem");
    QTest::addColumn<QString>("amount");

    // Freight without 件数 is one charge: 1 × 200.
    QTest::newRow("freight, once") << "元/件" << -1 << ""
                                   << "200" << PricingProblem::None << "200.00";
    // Cutting 12 pieces: 12 × 5.5 = 66.
    QTest::newRow("cutting per cut") << "元/件" << 12 << ""
                                     << "5.5" << PricingProblem::None << "66.00";
    // Cutting by the metre: 4 × 6 × 1.25 = 30.
    QTest::newRow("cutting per metre") << "元/米" << 4 << "6.000"
                                       << "1.25" << PricingProblem::None << "30.00";
    QTest::newRow("discount") << "元/件" << -1 << ""
                              << "-150" << PricingProblem::None << "-150.00";
    // −0.375 → −0.38: the half goes away from zero, as 0.375 goes to 0.38.
    QTest::newRow("rounding off, half") << "元/件" << -1 << ""
                                        << "-0.375" << PricingProblem::None << "-0.38";
    // 1 × 0.5 × −0.01 = −0.005 → −0.01.
    QTest::newRow("discount per metre, half") << "元/米" << 1 << "0.500"
                                              << "-0.01" << PricingProblem::None << "-0.01";
    QTest::newRow("per kg") << "元/kg" << 1 << ""
                            << "200" << PricingProblem::ChargeByWeight << "";
    QTest::newRow("per kg, empty unit") << "" << 1 << ""
                                        << "200" << PricingProblem::ChargeByWeight << "";
    QTest::newRow("per tonne") << "元/吨" << 1 << ""
                               << "200" << PricingProblem::ChargeByWeight << "";
    QTest::newRow("per metre without a length") << "元/米" << 2 << ""
                                                << "3" << PricingProblem::MetreWithoutLength << "";
}

void TestLineAmount::chargeAmounts()
{
    QFETCH(QString, unit);
    QFETCH(int, pieces);
    QFETCH(QString, length);
    QFETCH(QString, price);
    QFETCH(PricingProblem, problem);
    QFETCH(QString, amount);

    const auto kind = PriceUnit::parse(unit.toStdString());
    QVERIFY(kind.ok());
    const auto computed = ChargeLine::amount(
        kind.value, pieces < 0 ? std::nullopt : std::optional<std::int64_t>(pieces),
        static_cast<std::int64_t>(units(length, 3)), static_cast<std::int64_t>(units(price, 4)));
    QCOMPARE(computed.problem, problem);
    if (computed.ok())
        QCOMPARE(amountText(computed.value), amount);
    else
        QVERIFY(!pricingProblemText(problem).empty());
}

void TestLineAmount::weighedWeightChecks_data()
{
    QTest::addColumn<QString>("weighed");
    QTest::addColumn<QString>("theoretical");
    QTest::addColumn<PricingProblem>("problem");

    QTest::newRow("as theory") << "100"
                               << "100" << PricingProblem::None;
    QTest::newRow("10 % more is no warning") << "110"
                                             << "100" << PricingProblem::None;
    QTest::newRow("10 % less is no warning") << "90"
                                             << "100" << PricingProblem::None;
    QTest::newRow("just over 10 % more") << "110.0001"
                                         << "100" << PricingProblem::WeighedFarOff;
    QTest::newRow("just over 10 % less") << "89.9999"
                                         << "100" << PricingProblem::WeighedFarOff;
    QTest::newRow("100 times is far off, still no error") << "10000"
                                                          << "100" << PricingProblem::WeighedFarOff;
    QTest::newRow("above 100 times") << "10000.0001"
                                     << "100" << PricingProblem::WeighedTooLarge;
    QTest::newRow("zero") << "0"
                          << "100" << PricingProblem::WeighedNotPositive;
    QTest::newRow("negative") << "-5"
                              << "100" << PricingProblem::WeighedNotPositive;
    QTest::newRow("tiny line") << "0.0002"
                               << "0.0002" << PricingProblem::None;
}

void TestLineAmount::weighedWeightChecks()
{
    QFETCH(QString, weighed);
    QFETCH(QString, theoretical);
    QFETCH(PricingProblem, problem);

    const PricingProblem found =
        WeighedWeightCheck::check(units(weighed, 4), units(theoretical, 4));
    QCOMPARE(found, problem);
    QCOMPARE(tarvello::isWarning(found), problem == PricingProblem::WeighedFarOff);
    QCOMPARE(pricingProblemText(found).find("过磅重量") != std::string::npos,
             problem != PricingProblem::None);
}

void TestLineAmount::weighingDifference_data()
{
    QTest::addColumn<QString>("weighed");
    QTest::addColumn<QString>("theoretical");
    QTest::addColumn<QString>("percent"); // "" for none

    // (1875.5 − 1869) ÷ 1869 = 0.3478 % → 0.35.
    QTest::newRow("heavier") << "1875.5"
                             << "1869"
                             << "0.35";
    // (117.25 − 118.95) ÷ 118.95 = −1.4292 % → −1.43.
    QTest::newRow("lighter") << "117.25"
                             << "118.95"
                             << "-1.43";
    // 0.005 % → 0.01, −0.005 % → −0.01: halves away from zero, the sign kept.
    QTest::newRow("half up") << "100.005"
                             << "100"
                             << "0.01";
    QTest::newRow("half down in sign") << "99.995"
                                       << "100"
                                       << "-0.01";
    QTest::newRow("none") << "100"
                          << "100"
                          << "0.00";
    QTest::newRow("no theory") << "1"
                               << "0"
                               << "";
}

void TestLineAmount::weighingDifference()
{
    QFETCH(QString, weighed);
    QFETCH(QString, theoretical);
    QFETCH(QString, percent);

    const auto difference =
        WeighedWeightCheck::difference(units(weighed, 4), units(theoretical, 4));
    QCOMPARE(difference ? amountText(*difference) : QString(), percent);
}

QTEST_GUILESS_MAIN(TestLineAmount)
#include "tst_lineamount.moc"
