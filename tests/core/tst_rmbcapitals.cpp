#include "RmbCapitals.h"

#include <QtTest>

using tarvello::RmbCapitals;
using tarvello::WideUnits;

// 人民币大写 against the People's Bank examples and the canonical form's every rule.
class TestRmbCapitals : public QObject
{
    Q_OBJECT

private slots:
    void capitals_data();
    void capitals();
    void noCapitals_data();
    void noCapitals();
};

namespace {

// "1409.50" → 140950: yuan with two decimals, any size.
WideUnits cents(const QString &yuan)
{
    const bool negative = yuan.startsWith('-');
    const QStringList parts = yuan.mid(negative ? 1 : 0).split('.');
    if (parts.size() != 2 || parts[1].size() != 2)
        qFatal("yuan with two decimals expected: %s", qPrintable(yuan));
    WideUnits value = 0;
    for (const QChar c : parts[0] + parts[1])
        value = value * 10 + (c.unicode() - '0');
    return negative ? -value : value;
}

} // namespace

void TestRmbCapitals::capitals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("capitals");

    // The examples of the People's Bank rules, in the canonical form.
    QTest::newRow("zero inside") << "1409.50"
                                 << "人民币壹仟肆佰零玖元伍角";
    QTest::newRow("zeros inside, one 零") << "6007.14"
                                          << "人民币陆仟零柒元壹角肆分";
    QTest::newRow("no 零 between 元 and 角") << "1680.32"
                                             << "人民币壹仟陆佰捌拾元叁角贰分";
    QTest::newRow("zeros across 万") << "107000.53"
                                     << "人民币壹拾万零柒仟元伍角叁分";
    QTest::newRow("零 before 分") << "16409.02"
                                  << "人民币壹万陆仟肆佰零玖元零贰分";
    QTest::newRow("零 before 分, hundreds") << "325.04"
                                            << "人民币叁佰贰拾伍元零肆分";
    QTest::newRow("one 亿") << "100000000.00"
                            << "人民币壹亿元整";

    // 整 where the amount ends at 元, none after 角 or 分.
    QTest::newRow("ends at 元") << "1005.00"
                                << "人民币壹仟零伍元整";
    QTest::newRow("ends at 角") << "20.30"
                                << "人民币贰拾元叁角";
    QTest::newRow("ends at 分") << "15.67"
                                << "人民币壹拾伍元陆角柒分";
    QTest::newRow("one yuan") << "1.00"
                              << "人民币壹元整";

    // 拾 keeps its 壹, at the front and inside.
    QTest::newRow("ten") << "10.00"
                         << "人民币壹拾元整";
    QTest::newRow("eleven") << "11.00"
                            << "人民币壹拾壹元整";
    QTest::newRow("ten and fen") << "10.05"
                                 << "人民币壹拾元零伍分";
    QTest::newRow("十 inside") << "110.00"
                               << "人民币壹佰壹拾元整";
    QTest::newRow("十 after a zero") << "10010.00"
                                     << "人民币壹万零壹拾元整";

    // Without whole yuan: no 元, no 零.
    QTest::newRow("zero") << "0.00"
                          << "人民币零元整";
    QTest::newRow("fen alone") << "0.05"
                               << "人民币伍分";
    QTest::newRow("jiao alone") << "0.50"
                                << "人民币伍角";
    QTest::newRow("jiao and fen") << "0.55"
                                  << "人民币伍角伍分";
    QTest::newRow("one fen") << "0.01"
                             << "人民币壹分";

    // Zeros at the end of the whole yuan write nothing.
    QTest::newRow("hundred") << "100.00"
                             << "人民币壹佰元整";
    QTest::newRow("ten thousand") << "10000.00"
                                  << "人民币壹万元整";
    QTest::newRow("a million") << "1000000.00"
                               << "人民币壹佰万元整";
    QTest::newRow("a million and jiao") << "1000000.10"
                                        << "人民币壹佰万元壹角";
    QTest::newRow("ten million and fen") << "10000000.09"
                                         << "人民币壹仟万元零玖分";
    QTest::newRow("thousands of 亿") << "500000000000.00"
                                     << "人民币伍仟亿元整";

    // A run of zeros between two digits is one 零, across 万 and 亿 too.
    QTest::newRow("one zero") << "101.00"
                              << "人民币壹佰零壹元整";
    QTest::newRow("zeros across 万 to the units") << "10001.00"
                                                  << "人民币壹万零壹元整";
    QTest::newRow("zeros across 万 to hundreds") << "100100.00"
                                                 << "人民币壹拾万零壹佰元整";
    QTest::newRow("zeros across 万 to thousands") << "206000.75"
                                                  << "人民币贰拾万零陆仟元柒角伍分";
    QTest::newRow("thousands of 万 and thousands") << "10001000.00"
                                                   << "人民币壹仟万零壹仟元整";
    QTest::newRow("zeros across 亿 to 万") << "100010000.00"
                                           << "人民币壹亿零壹万元整";
    QTest::newRow("zeros across 亿 to tens of 万") << "100100000.00"
                                                   << "人民币壹亿零壹拾万元整";
    QTest::newRow("zeros across 亿 and 万") << "100000001.00"
                                            << "人民币壹亿零壹元整";
    QTest::newRow("zeros in every group") << "101010101.00"
                                          << "人民币壹亿零壹佰零壹万零壹佰零壹元整";
    QTest::newRow("亿 and 万 in full") << "123456789.01"
                                       << "人民币壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元零壹分";
    QTest::newRow("亿 and thousands of 万") << "120000000.00"
                                            << "人民币壹亿贰仟万元整";

    // Above 亿, 万 counts 亿s.
    QTest::newRow("万亿") << "1000000000000.00"
                          << "人民币壹万亿元整";
    QTest::newRow("万 and 亿 with a zero run") << "1000100000000.00"
                                               << "人民币壹万零壹亿元整";
    QTest::newRow("万 of 亿 in full") << "1234500000000.00"
                                      << "人民币壹万贰仟叁佰肆拾伍亿元整";
    QTest::newRow("万亿 and 万") << "1000000010000.00"
                                 << "人民币壹万亿零壹万元整";
    QTest::newRow("十万亿") << "10000000000000.00"
                            << "人民币壹拾万亿元整";
    QTest::newRow("百万亿 and a zero run to 万") << "100000000010000.00"
                                                 << "人民币壹佰万亿零壹万元整";
    QTest::newRow("sixteen digits, the first alone") << "1000000000000000.00"
                                                     << "人民币壹仟万亿元整";
    QTest::newRow("sixteen digits, all nines")
        << "9999999999999999.99"
        << "人民币玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分";
}

void TestRmbCapitals::capitals()
{
    QFETCH(QString, amount);
    QFETCH(QString, capitals);

    const auto written = RmbCapitals::of(cents(amount));
    QVERIFY(written);
    QCOMPARE(QString::fromStdString(*written), capitals);
}

void TestRmbCapitals::noCapitals_data()
{
    QTest::addColumn<QString>("amount");

    QTest::newRow("seventeen digits") << "10000000000000000.00";
    QTest::newRow("far beyond") << "123456789012345678901.00";
    QTest::newRow("negative") << "-0.01";
    QTest::newRow("negative yuan") << "-100.00";
}

void TestRmbCapitals::noCapitals()
{
    QFETCH(QString, amount);

    QVERIFY(!RmbCapitals::of(cents(amount)));
    QCOMPARE(QString::fromUtf8(RmbCapitals::tooLargeNotice().data(),
                               static_cast<int>(RmbCapitals::tooLargeNotice().size())),
             "金额过大，不写大写");
}

QTEST_GUILESS_MAIN(TestRmbCapitals)
#include "tst_rmbcapitals.moc"
