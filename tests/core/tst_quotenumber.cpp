#include "QuoteNumber.h"

#include <QtTest>

using tarvello::PricingProblem;
using tarvello::QuoteNumber;

// The default 报价单号 and the numbers a file cannot be named after.
class TestQuoteNumber : public QObject
{
    Q_OBJECT

private slots:
    void defaultNumbers_data();
    void defaultNumbers();
    void fileNames_data();
    void fileNames();
};

void TestQuoteNumber::defaultNumbers_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<QString>("number");

    QTest::newRow("the day's first") << 2025 << 12 << 31 << 1 << "BJ20251231001";
    QTest::newRow("month and day padded") << 2026 << 1 << 2 << 7 << "BJ20260102007";
    QTest::newRow("three digits") << 2025 << 3 << 14 << 999 << "BJ20250314999";
    QTest::newRow("past 999") << 2025 << 3 << 14 << 1000 << "BJ202503141000";
}

void TestQuoteNumber::defaultNumbers()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, sequence);
    QFETCH(QString, number);

    const std::string made = QuoteNumber::defaultNumber(year, month, day, sequence);
    QCOMPARE(QString::fromStdString(made), number);
    QCOMPARE(QuoteNumber::checkFileName(made), PricingProblem::None);
}

void TestQuoteNumber::fileNames_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<bool>("fits");

    QTest::newRow("default") << QByteArray("BJ20250314001") << true;
    QTest::newRow("Chinese, blanks and signs") << QByteArray("报价 2025-03 #1 (改)") << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("no-break space") << QByteArray("BJ\xC2\xA0"
                                                  "1")
                                    << true;
    QTest::newRow("accented letter") << QByteArray("caf\xC3\xA9") << true;
    for (const char *bad : {"/", "\\", ":", "*", "?", "\"", "<", ">", "|"})
        QTest::newRow(bad) << (QByteArray("BJ") + bad + "1") << false;
    QTest::newRow("tab") << QByteArray("BJ\t1") << false;
    QTest::newRow("line feed") << QByteArray("BJ1\n") << false;
    QTest::newRow("delete") << QByteArray("BJ\x7F"
                                          "1")
                            << false;
    QTest::newRow("next line, U+0085") << QByteArray("BJ\xC2\x85"
                                                     "1")
                                       << false;
    QTest::newRow("NUL") << QByteArray("BJ\0"
                                       "1",
                                       4)
                         << false;
}

void TestQuoteNumber::fileNames()
{
    QFETCH(QByteArray, number);
    QFETCH(bool, fits);

    const PricingProblem problem =
        QuoteNumber::checkFileName(std::string_view(number.constData(), number.size()));
    QCOMPARE(problem == PricingProblem::None, fits);
    if (!fits) {
        QCOMPARE(problem, PricingProblem::QuoteNumberNotAFileName);
        QVERIFY(QString::fromStdString(pricingProblemText(problem)).contains("报价单号"));
    }
}

QTEST_GUILESS_MAIN(TestQuoteNumber)
#include "tst_quotenumber.moc"
