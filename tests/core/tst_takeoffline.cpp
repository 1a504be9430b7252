#include "DecimalText.h"
#include "TakeoffColumns.h"
#include "TakeoffLine.h"
#include "TakeoffLineBuilder.h"

#include <QtTest>

using tarvello::DecimalText;
using tarvello::TakeoffColumns;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;

Q_DECLARE_METATYPE(TakeoffField)

// What a line is made of: canonical numbers, the packed fields, and the columns by name.
class TestTakeoffLine : public QObject
{
    Q_OBJECT

private slots:
    void canonicalNumbers_data();
    void canonicalNumbers();
    void notCanonical_data();
    void notCanonical();
    void scaledAndBounded();
    void fieldsKeepWhatWasTyped();
    void blankAndEquality();
    void builderMatchesSetters();
    void headersRecognised_data();
    void headersRecognised();
};

void TestTakeoffLine::canonicalNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("integer");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << "12" << false << "12"
                           << "" << 12.0;
    QTest::newRow("decimals") << "16.052" << false << "16"
                              << "052" << 16.052;
    QTest::newRow("leading and trailing zeros") << "007.500" << false << "7"
                                                << "5" << 7.5;
    QTest::newRow("plus") << "+3" << false << "3"
                          << "" << 3.0;
    QTest::newRow("minus") << "-0.25" << true << ""
                           << "25" << -0.25;
    QTest::newRow("no integer digits") << ".5" << false << ""
                                       << "5" << 0.5;
    QTest::newRow("point at the end") << "5." << false << "5"
                                      << "" << 5.0;
    QTest::newRow("zero") << "0.000" << false << ""
                          << "" << 0.0;
    QTest::newRow("blanks around") << " \t8 " << false << "8"
                                   << "" << 8.0;
    QTest::newRow("many digits") << "123456789012345678901234.5" << false
                                 << "123456789012345678901234"
                                 << "5" << 1.234567890123456789e23;
}

void TestTakeoffLine::canonicalNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, negative);
    QFETCH(QString, integer);
    QFETCH(QString, fraction);
    QFETCH(double, value);

    const std::string utf8 = text.toStdString();
    const auto number = DecimalText::parse(utf8);
    QVERIFY(number);
    QCOMPARE(number->negative, negative);
    QCOMPARE(QString::fromStdString(std::string(number->integerDigits)), integer);
    QCOMPARE(QString::fromStdString(std::string(number->fractionDigits)), fraction);
    QCOMPARE(number->toDouble(), value);
}

void TestTakeoffLine::notCanonical_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "  ";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("point alone") << ".";
    QTest::newRow("grouping") << "1,234.5";
    QTest::newRow("space grouping") << "1 234";
    QTest::newRow("decimal comma") << "12,5";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("sign after blank inside") << "- 1";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("infinity sign") << "∞";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("unit") << "6m";
    QTest::newRow("full-width digits") << "１２";
}

void TestTakeoffLine::notCanonical()
{
    QFETCH(QString, text);
    QVERIFY(!DecimalText::parse(text.toStdString()));
}

void TestTakeoffLine::scaledAndBounded()
{
    const auto price = DecimalText::parse("12.5");
    QCOMPARE(price->scaled(4), std::optional<std::int64_t>(125000));
    QCOMPARE(price->scaled(0), std::nullopt);
    QCOMPARE(DecimalText::parse("-1.5")->scaled(1), std::optional<std::int64_t>(-15));
    QCOMPARE(DecimalText::parse("99999999999999999999")->scaled(0), std::nullopt);

    QVERIFY(!DecimalText::parse("10000")->magnitudeExceeds(10000));
    QVERIFY(!DecimalText::parse("10000.000")->magnitudeExceeds(10000));
    QVERIFY(DecimalText::parse("10000.0000000000000001")->magnitudeExceeds(10000));
    QVERIFY(DecimalText::parse("-10001")->magnitudeExceeds(10000));
    QVERIFY(DecimalText::parse("99999999999999999999999")->magnitudeExceeds(10000));
    QCOMPARE(DecimalText::parse("6.000")->decimals(), 0);
    QCOMPARE(DecimalText::parse("6.0010")->decimals(), 3);
}

void TestTakeoffLine::fieldsKeepWhatWasTyped()
{
    TakeoffLine line;
    line.setField(TakeoffField::Remark, "送货 , \"急\"\r\n第二行");
    line.setField(TakeoffField::Shape, "圆钢");
    const std::string longText(1000, 'x'); // lengths beyond one byte's worth
    line.setField(TakeoffField::Dimension1, longText);
    line.setExtra(2, "序号 7");

    QCOMPARE(line.field(TakeoffField::Shape), "圆钢");
    QCOMPARE(line.field(TakeoffField::Remark), "送货 , \"急\"\r\n第二行");
    QCOMPARE(line.field(TakeoffField::Dimension1), longText);
    QCOMPARE(line.field(TakeoffField::Grade), "");
    QCOMPARE(line.field(TakeoffField::TotalWeight), "");
    QCOMPARE(line.extra(2), "序号 7");
    QCOMPARE(line.extra(0), "");
    QCOMPARE(line.extra(9), "");
    QCOMPARE(line.extraCount(), 3);

    line.setField(TakeoffField::TotalWeight, "1.0000"); // computed: not stored
    QCOMPARE(line.field(TakeoffField::TotalWeight), "");
    line.setExtra(2, "");
    QCOMPARE(line.extraCount(), 0);
    line.setField(TakeoffField::Dimension1, "50");
    QCOMPARE(line.field(TakeoffField::Dimension1), "50");
    QCOMPARE(line.field(TakeoffField::Remark), "送货 , \"急\"\r\n第二行");
}

void TestTakeoffLine::blankAndEquality()
{
    TakeoffLine line;
    QVERIFY(line.isBlank());
    line.setExtra(0, "x");
    QVERIFY(!line.isBlank());
    line.setExtra(0, "");
    QVERIFY(line.isBlank());
    QVERIFY(line == TakeoffLine());
    line.setField(TakeoffField::Remark, " \t ");
    QVERIFY(line.isBlank()); // blanks are nothing typed
    line.setField(TakeoffField::Remark, "");

    TakeoffLine other;
    other.setField(TakeoffField::Pieces, "2");
    QVERIFY(other != line);
    line.setField(TakeoffField::Pieces, "2");
    QVERIFY(other == line);
}

void TestTakeoffLine::builderMatchesSetters()
{
    tarvello::TakeoffLineBuilder builder;
    for (const char *text :
         {"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "", "", "", ""})
        builder.append(text);
    const TakeoffLine built = builder.take();

    TakeoffLine set;
    set.setField(TakeoffField::Shape, "圆钢");
    set.setField(TakeoffField::Grade, "304");
    set.setField(TakeoffField::Dimension1, "50");
    set.setField(TakeoffField::Length, "6");
    set.setField(TakeoffField::Pieces, "20");
    QVERIFY(built == set);

    builder.append("");
    QVERIFY(builder.take().isBlank());
}

void TestTakeoffLine::headersRecognised_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("known");
    QTest::addColumn<TakeoffField>("field");

    for (int i = 0; i < TakeoffColumns::Count; ++i) {
        const auto field = static_cast<TakeoffField>(i);
        QTest::addRow("written %d", i)
            << QString::fromStdString(std::string(TakeoffColumns::header(field))) << true << field;
    }
    QTest::newRow("full-width brackets, other unit spelling")
        << "密度（g/cm3）" << true << TakeoffField::Density;
    QTest::newRow("unit in words") << "长度(米)" << true << TakeoffField::Length;
    QTest::newRow("no unit") << "单价" << true << TakeoffField::UnitPrice;
    QTest::newRow("blanks") << " 目标重量 (公斤) " << true << TakeoffField::TargetWeight;
    QTest::newRow("full-width digit") << "尺寸２" << true << TakeoffField::Dimension2;
    QTest::newRow("BOM before the first") << "\xEF\xBB\xBF截面" << true << TakeoffField::Shape;
    QTest::newRow("another column") << "序号" << false << TakeoffField::Shape;
    QTest::newRow("a name containing a known one") << "长度备注" << false << TakeoffField::Shape;
    QTest::newRow("empty") << "" << false << TakeoffField::Shape;
}

void TestTakeoffLine::headersRecognised()
{
    QFETCH(QString, header);
    QFETCH(bool, known);
    QFETCH(TakeoffField, field);

    const auto recognised = TakeoffColumns::recognise(header.toStdString());
    QCOMPARE(recognised.has_value(), known);
    if (known)
        QCOMPARE(*recognised, field);
}

QTEST_GUILESS_MAIN(TestTakeoffLine)
#include "tst_takeoffline.moc"
