#include "NumberFormat.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using tarvello::DigitGrouping;
using tarvello::NumberFormat;

Q_DECLARE_METATYPE(tarvello::NumberFormat)

// Formatting and parsing of results under the regional formats users have.
class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void format_data();
    void format();
    void parseAccepts_data();
    void parseAccepts();
    void parseRejects_data();
    void parseRejects();
    void roundTrip_data();
    void roundTrip();
};

namespace {

struct Regional
{
    const char *tag;
    const char *decimal;
    const char *group;
    const char *minus;
    DigitGrouping grouping = {};
};

constexpr Regional Formats[] = {
    {"en", ".", ",", "-"},
    {"de", ",", ".", "-"},
    {"ch", ".", "'", "-"},
    {"ch-quote", ".", "\u2019", "-"},
    {"nbsp", ",", "\u00A0", "-"},
    {"fr", ",", "\u202F", "-"},
    {"math-minus", ".", ",", "\u2212"},
    {"no-grouping", ",", "", "-"},
    // Grouped 3 then 2 (en_IN), and no grouping below five digits (es_ES).
    {"in", ".", ",", "-", {3, 2, 1}},
    {"es", ",", ".", "-", {3, 3, 2}},
};

bool groupsByThrees(const Regional &r)
{
    return r.grouping == DigitGrouping{};
}

NumberFormat formatOf(const Regional &r)
{
    return NumberFormat(r.decimal, r.group, r.minus, r.grouping);
}

NumberFormat formatNamed(const char *tag)
{
    for (const Regional &r : Formats) {
        if (qstrcmp(r.tag, tag) == 0)
            return formatOf(r);
    }
    qFatal("no format %s", tag);
}

// An English-style text ("-1,234.5000") written in the given format.
QString localised(const QString &english, const Regional &r)
{
    QString text;
    for (QChar c : english) {
        if (c == u',')
            text += QString::fromUtf8(r.group);
        else if (c == u'.')
            text += QString::fromUtf8(r.decimal);
        else if (c == u'-')
            text += QString::fromUtf8(r.minus);
        else
            text += c;
    }
    return text;
}

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

void TestNumberFormat::defaults()
{
    const NumberFormat format;
    QCOMPARE(format.decimalSeparator(), ".");
    QCOMPARE(format.groupSeparator(), ",");
    QCOMPARE(format.minusSign(), "-");
    QVERIFY(format == NumberFormat(".", ",", "-"));
    QVERIFY(!(format == NumberFormat(",", ".", "-")));
    QVERIFY(!(format == NumberFormat(".", ",", "\u2212")));
    QVERIFY(!(format == NumberFormat(".", "", "-")));
    QVERIFY((format.grouping() == DigitGrouping{3, 3, 1}));
    QVERIFY(!(format == NumberFormat(".", ",", "-", {3, 2, 1})));
    QVERIFY(!(format == NumberFormat(".", ",", "-", {3, 3, 2})));
}

void TestNumberFormat::format_data()
{
    QTest::addColumn<NumberFormat>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *tag;
        double value;
        const char *english;
    } values[] = {
        {"zero", 0.0, "0.0000"},
        {"negative zero", -0.0, "0.0000"},
        {"rounds to zero", 0.00004, "0.0000"},
        {"negative rounds to zero", -0.00004, "0.0000"},
        {"negative half", -0.5, "-0.5000"},
        {"binary 5e-5 rounds up", 0.00005, "0.0001"},
        {"binary 1.5e-4 rounds down", 0.00015, "0.0001"},
        {"binary tie to even", 0.03125, "0.0312"},
        {"negative smallest shown", -0.00005, "-0.0001"},
        {"below one", 0.6269249, "0.6269"},
        {"three digits", 999.99994, "999.9999"},
        {"carry into grouping", 999.99996, "1,000.0000"},
        {"four digits", 1234.5, "1,234.5000"},
        {"six digits", 123456.0, "123,456.0000"},
        {"seven digits negative", -1234567.891, "-1,234,567.8910"},
        {"1e20", 1e20, "100,000,000,000,000,000,000.0000"},
        {"2^53", 9007199254740992.0, "9,007,199,254,740,992.0000"},
        {"infinity", inf, "∞"},
        {"minus infinity", -inf, "-∞"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Regional &r : Formats) {
        if (!groupsByThrees(r))
            continue;
        for (const auto &v : values) {
            QTest::addRow("%s %s", r.tag, v.tag)
                << formatOf(r) << v.value << localised(QString::fromUtf8(v.english), r);
        }
    }
    // Written out once in full, so the mapping above is not the only witness.
    QTest::newRow("de literal") << formatNamed("de") << -1234567.891 << "-1.234.567,8910";
    QTest::newRow("fr literal") << formatNamed("fr") << 1234.5 << "1\u202F234,5000";
    QTest::newRow("ch-quote literal") << formatNamed("ch-quote") << 1234.5 << "1\u2019234.5000";
    QTest::newRow("math-minus literal") << formatNamed("math-minus") << -0.5 << "\u22120.5000";
    QTest::newRow("no-grouping literal") << formatNamed("no-grouping") << 1234.5 << "1234,5000";
    const NumberFormat in = formatNamed("in");
    QTest::newRow("in three digits") << in << 999.5 << "999.5000";
    QTest::newRow("in four digits") << in << 1234.5 << "1,234.5000";
    QTest::newRow("in six digits") << in << 155750.0 << "1,55,750.0000";
    QTest::newRow("in eight digits negative") << in << -12345678.0 << "-1,23,45,678.0000";
    QTest::newRow("in carry into grouping") << in << 99999.99996 << "1,00,000.0000";
    const NumberFormat es = formatNamed("es");
    QTest::newRow("es four digits") << es << 1586.0 << "1586,0000";
    QTest::newRow("es five digits") << es << 12345.5 << "12.345,5000";
    QTest::newRow("es carry into grouping") << es << 9999.99996 << "10.000,0000";
    QTest::newRow("es seven digits negative") << es << -1234567.891 << "-1.234.567,8910";
    QTest::newRow("es below one") << es << 0.5 << "0,5000";
    QTest::newRow("secondary larger than primary")
        << NumberFormat(".", ",", "-", {2, 4, 1}) << 123456789.0 << "123,4567,89.0000";
    QTest::newRow("sizes below one count as one")
        << NumberFormat(".", ",", "-", {0, -1, 0}) << 123.0 << "1,2,3.0000";
    QTest::newRow("largest double")
        << NumberFormat(".", "", "-") << std::numeric_limits<double>::max()
        << QString::number(std::numeric_limits<double>::max(), 'f', 4);
}

void TestNumberFormat::format()
{
    QFETCH(NumberFormat, format);
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(fromStd(format.format(value)), expected);
}

void TestNumberFormat::parseAccepts_data()
{
    QTest::addColumn<NumberFormat>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    const NumberFormat en = formatNamed("en");
    QTest::newRow("en plain") << en << "1234.5" << 1234.5;
    QTest::newRow("en grouped") << en << "1,234.5" << 1234.5;
    QTest::newRow("en grouped millions") << en << "12,345,678" << 12345678.0;
    QTest::newRow("en blanks around") << en << "  1,234.5  " << 1234.5;
    QTest::newRow("en tabs around") << en << "\t7\t" << 7.0;
    QTest::newRow("en no-break spaces around") << en << "\u00A07\u202F" << 7.0;
    QTest::newRow("en plus") << en << "+3" << 3.0;
    QTest::newRow("en minus") << en << "-3" << -3.0;
    QTest::newRow("en math minus") << en << "\u22123" << -3.0;
    QTest::newRow("en exponent") << en << "1e3" << 1000.0;
    QTest::newRow("en exponent negative") << en << "1.5E-2" << 0.015;
    QTest::newRow("en exponent plus") << en << "2e+2" << 200.0;
    QTest::newRow("en grouped with exponent") << en << "1,000e-3" << 1.0;
    QTest::newRow("en no integer digits") << en << ".5" << 0.5;
    QTest::newRow("en no fraction digits") << en << "5." << 5.0;
    QTest::newRow("en leading zeros") << en << "007" << 7.0;
    QTest::newRow("en shown unit weight") << en << "0.6269" << 0.6269;
    QTest::newRow("en infinity") << en << "∞" << inf;
    QTest::newRow("en minus infinity") << en << "-∞" << -inf;
    QTest::newRow("en math minus infinity") << en << "\u2212∞" << -inf;
    QTest::newRow("en overflow") << en << "1e400" << inf;
    QTest::newRow("en overflow negative") << en << "-1e400" << -inf;
    QTest::newRow("en overflow long digits") << en << QString(400, u'9') << inf;
    QTest::newRow("en huge exponent") << en << "1e99999999999999999999" << inf;
    QTest::newRow("en underflow") << en << "1e-400" << 0.0;
    QTest::newRow("en zero huge exponent") << en << "0e99999" << 0.0;
    QTest::newRow("en subnormal") << en << "5e-324" << 5e-324;

    const NumberFormat de = formatNamed("de");
    QTest::newRow("de grouped") << de << "1.234,5" << 1234.5;
    QTest::newRow("de plain") << de << "1234,5" << 1234.5;
    QTest::newRow("de negative") << de << "-0,5" << -0.5;
    QTest::newRow("de exponent") << de << "1,5e3" << 1500.0;
    QTest::newRow("ch") << formatNamed("ch") << "1'234.5" << 1234.5;
    QTest::newRow("ch-quote") << formatNamed("ch-quote") << "1\u2019234.5" << 1234.5;
    for (const char *tag : {"nbsp", "fr"}) {
        const NumberFormat f = formatNamed(tag);
        QTest::addRow("%s with no-break space", tag) << f << "1\u00A0234,5" << 1234.5;
        QTest::addRow("%s with narrow no-break space", tag) << f << "1\u202F234,5" << 1234.5;
        QTest::addRow("%s with plain space", tag) << f << "1 234 567,5" << 1234567.5;
        QTest::addRow("%s mixed spaces", tag) << f << "1 234\u00A0567\u202F890" << 1234567890.0;
    }
    const NumberFormat mathMinus = formatNamed("math-minus");
    QTest::newRow("math-minus own sign") << mathMinus << "\u22121,234.5" << -1234.5;
    QTest::newRow("math-minus ascii sign") << mathMinus << "-1,234.5" << -1234.5;
    QTest::newRow("math-minus in exponent") << mathMinus << "1e\u22123" << 0.001;
    QTest::newRow("no-grouping") << formatNamed("no-grouping") << "1234567,5" << 1234567.5;
    const NumberFormat in = formatNamed("in");
    QTest::newRow("in shown unit weight") << in << "1,55,750.0000" << 155750.0;
    QTest::newRow("in crores") << in << "-1,23,45,678" << -12345678.0;
    QTest::newRow("in four digits") << in << "1,234.5" << 1234.5;
    QTest::newRow("in ungrouped") << in << "155750" << 155750.0;
    const NumberFormat es = formatNamed("es");
    QTest::newRow("es ungrouped four digits") << es << "1586,5" << 1586.5;
    QTest::newRow("es grouped four digits") << es << "1.586,5" << 1586.5;
    QTest::newRow("es grouped five digits") << es << "12.345,5" << 12345.5;
}

void TestNumberFormat::parseAccepts()
{
    QFETCH(NumberFormat, format);
    QFETCH(QString, text);
    QFETCH(double, expected);

    const std::optional<double> value = format.parse(text.toStdString());
    QVERIFY(value.has_value());
    QCOMPARE(*value, expected);
    QVERIFY(std::signbit(*value) == std::signbit(expected));
}

void TestNumberFormat::parseRejects_data()
{
    QTest::addColumn<NumberFormat>("format");
    QTest::addColumn<QString>("text");

    const NumberFormat en = formatNamed("en");
    for (const char *text :
         {"",      " ",          "\t",    "12.34.56", "1a",     "a1",      "abc",       "1,23",
          "12,34", "1234,567",   ",123",  "1,234,",   "1,,234", "1,234,5", "1,234.5,6", "1.2,345",
          "1 234", "1\u00A0234", "--1",   "+-1",      "-+1",    "- 1",     "1-",        "1e",
          "1e+",   "e5",         "1e5.5", "1e,5",     ".",      "-",       "+",         "-.",
          "0x10",  "inf",        "nan",   "-NaN",     "+NaN",   "nAn",     "∞∞",        "1∞",
          "∞1",    "1 .5",       "1. 5",  "1_000",    "\u0661", "\uFF11",  "1\n"}) {
        QTest::addRow("en \"%s\"", text) << en << QString::fromUtf8(text);
    }
    QTest::newRow("en embedded nul") << en << QString::fromUtf8("1\0002", 3);

    const NumberFormat de = formatNamed("de");
    QTest::newRow("de other decimal point") << de << "1234.5";
    QTest::newRow("de other convention") << de << "1,234.5";
    QTest::newRow("de misplaced group") << de << "1.23,4";
    QTest::newRow("de group in fraction") << de << "1,234.567";
    QTest::newRow("ch comma group") << formatNamed("ch") << "1,234.5";
    QTest::newRow("ch-quote ascii quote") << formatNamed("ch-quote") << "1'234.5";
    QTest::newRow("fr point group") << formatNamed("fr") << "1.234,5";
    QTest::newRow("fr misplaced space") << formatNamed("fr") << "12 34,5";
    QTest::newRow("fr double space") << formatNamed("fr") << "1  234,5";
    QTest::newRow("no-grouping point") << formatNamed("no-grouping") << "1.234,5";
    QTest::newRow("no-grouping space") << formatNamed("no-grouping") << "1 234,5";
    QTest::newRow("no-grouping comma twice") << formatNamed("no-grouping") << "1,234,5";
    const NumberFormat in = formatNamed("in");
    QTest::newRow("in grouped by threes") << in << "155,750.0000";
    QTest::newRow("in millions by threes") << in << "1,234,567";
    QTest::newRow("in first group too long") << in << "123,45,678";
    QTest::newRow("in last group of two") << in << "1,55,75";
    QTest::newRow("in empty group") << in << "1,,750";
    QTest::newRow("es misplaced group") << formatNamed("es") << "12.34,5";
}

void TestNumberFormat::parseRejects()
{
    QFETCH(NumberFormat, format);
    QFETCH(QString, text);

    const std::string utf8 = text.toStdString();
    QVERIFY2(!format.parse(utf8).has_value(), qPrintable(QString::number(*format.parse(utf8))));
}

void TestNumberFormat::roundTrip_data()
{
    QTest::addColumn<NumberFormat>("format");
    for (const Regional &r : Formats)
        QTest::newRow(r.tag) << formatOf(r);
}

// Whatever a result box shows must read back as the very number it shows.
void TestNumberFormat::roundTrip()
{
    QFETCH(NumberFormat, format);

    std::vector<double> values{0.0,
                               -0.0,
                               5e-324,
                               -1e-300,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> decade(-12, 22);
    std::uniform_int_distribution<long long> tenThousandths(-100'000'000'000LL, 100'000'000'000LL);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const double sign = i % 2 ? -1.0 : 1.0;
        values.push_back(sign * unit(random) * std::pow(10.0, decade(random)));
        // Halves at the fifth decimal sit on the rounding boundary.
        values.push_back(double(tenThousandths(random)) / 10000.0 + sign * 0.00005);
        values.push_back(double(tenThousandths(random)) / 10000.0);
        double raw;
        const std::uint64_t pattern = bits(random);
        std::memcpy(&raw, &pattern, sizeof raw);
        if (std::isfinite(raw))
            values.push_back(raw);
    }

    for (double x : values) {
        const std::string text = format.format(x);
        const std::optional<double> y = format.parse(text);
        QVERIFY2(y.has_value(), text.c_str());
        QCOMPARE(fromStd(format.format(*y)), fromStd(text));
        if (std::isfinite(x))
            QVERIFY2(std::abs(*y - x) <= 0.00005 + std::abs(x) * 1e-15, text.c_str());
    }
}

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
