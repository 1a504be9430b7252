// The calculator under the regional number format of the user's settings, run with
// LC_ALL=de_DE.UTF-8: the format comes from QLocale::system() as the program builds it.

#include "CalculatorDriver.h"

#include "LocaleNumberFormat.h"

#include <QLocale>
#include <QtTest>

class TestFrmCalRegional : public QObject
{
    Q_OBJECT

private slots:
    void fromLocale_data();
    void fromLocale();
    void germanTyping_data();
    void germanTyping();
    void groupedTyping_data();
    void groupedTyping();
};

void TestFrmCalRegional::fromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("minus");
    QTest::addColumn<QString>("shown"); // 1234.5 and -0.5
    QTest::addColumn<QString>("large"); // 155750 and 1586

    QTest::newRow("system (de_DE)") << QLocale::system() << ","
                                    << "."
                                    << "-"
                                    << "1.234,5000 -0,5000"
                                    << "155.750,0000 1.586,0000";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << ","
                           << "."
                           << "-"
                           << "1.234,5000 -0,5000"
                           << "155.750,0000 1.586,0000";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "."
                           << ","
                           << "-"
                           << "1,234.5000 -0.5000"
                           << "155,750.0000 1,586.0000";
    // Grouped 3 then 2.
    QTest::newRow("en_IN") << QLocale(QLocale::English, QLocale::India) << "."
                           << ","
                           << "-"
                           << "1,234.5000 -0.5000"
                           << "1,55,750.0000 1,586.0000";
    // Four-digit numbers stay ungrouped.
    QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain) << ","
                           << "."
                           << "-"
                           << "1234,5000 -0,5000"
                           << "155.750,0000 1586,0000";
    const QString narrowSpace(QChar(0x202F));
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "," << narrowSpace << "-"
                           << "1" + narrowSpace + "234,5000 -0,5000"
                           << "155" + narrowSpace + "750,0000 1" + narrowSpace + "586,0000";
    QTest::newRow("C, no grouping") << QLocale::c() << "."
                                    << ""
                                    << "-"
                                    << "1234.5000 -0.5000"
                                    << "155750.0000 1586.0000";
}

void TestFrmCalRegional::fromLocale()
{
    QFETCH(QLocale, locale);
    const tarvello::NumberFormat format = LocaleNumberFormat::fromLocale(locale);
    QTEST(QString::fromStdString(format.decimalSeparator()), "decimal");
    QTEST(QString::fromStdString(format.groupSeparator()), "group");
    QTEST(QString::fromStdString(format.minusSign()), "minus");
    const QString shown = QString::fromStdString(format.format(1234.5)) + " " +
                          QString::fromStdString(format.format(-0.5));
    QTEST(shown, "shown");
    const QString large = QString::fromStdString(format.format(155750.0)) + " " +
                          QString::fromStdString(format.format(1586.0));
    QTEST(large, "large");
    // Qt's own formatting of the locale agrees with what the window shows, and what the window
    // shows parses back.
    const bool grouping = !(locale.numberOptions() & QLocale::OmitGroupSeparator);
    for (const double value : {1234.5, 155750.0, 1586.0, -12345678.9}) {
        const std::string text = format.format(value);
        if (grouping)
            QCOMPARE(QString::fromStdString(text), locale.toString(value, 'f', 4));
        QCOMPARE(format.parse(text), std::optional<double>(value));
    }
}

void TestFrmCalRegional::germanTyping_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("unitWeight");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QStringList numberPlease{QStringLiteral("NoIcon|请数字输入!")};
    QTest::newRow("one and a half") << 0 << "comH:1,5"
                                    << "0,0140"
                                    << "" << none;
    QTest::newRow("round 10, length half") << 0 << "comH:10|txtL:0,5"
                                           << "0,6230"
                                           << "0,3115" << none;
    QTest::newRow("picked size") << 0 << "pick:comH:6,5"
                                 << "0,2632"
                                 << "" << none;
    QTest::newRow("picked size, then a key") << 0 << "txtL:2|click:comH:5,5|key:comH:End"
                                             << "0,1885"
                                             << "0,3770" << none;
    QTest::newRow("the other convention's point") << 0 << "paste:comH:1.5|key:comH:End"
                                                  << ""
                                                  << "" << numberPlease;
    QTest::newRow("grouped") << 4 << "paste:txtH:1.000|txtW:155,67465|txtL:2"
                             << "1.234,5000"
                             << "2.469,0000" << none;
    QTest::newRow("negative") << 7 << "txtH:3|txtW:57"
                              << "-76,6730"
                              << "" << none;
    QTest::newRow("grade 316") << 0 << "comH:10|txtL:6|pick:comType:316"
                               << "0,6269"
                               << "3,7614" << none;
    QTest::newRow("pasted point in width")
        << 4 << "txtL:2|paste:txtW:2.5|txtH:5"
        << ""
        << "0,0000" << QStringList{QStringLiteral("Warning|“2.5”不是有效的数字。")};
}

void TestFrmCalRegional::germanTyping()
{
    QFETCH(int, shape);
    QFETCH(QString, steps);

    MessageRecorder messages;
    FrmCal window(LocaleNumberFormat::fromLocale(QLocale::system()), messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    clickShape(window, shape);
    runSteps(window, steps);
    QTEST(child<QLineEdit>(window, "txtDZ")->text(), "unitWeight");
    QTEST(child<QLineEdit>(window, "txtTZ")->text(), "total");
    QTEST(messages.described(), "messages");
    // The standard sizes are offered in the same notation.
    auto *comH = child<QComboBox>(window, "comH");
    if (shape == 0)
        QCOMPARE(QStringList({comH->itemText(0), comH->itemText(2)}), QStringList({"5,5", "6,5"}));
}

void TestFrmCalRegional::groupedTyping_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("unitWeight");
    QTest::addColumn<QString>("total");

    // Flat bar: thickness × width × 7.93 / 1000 kg/m; the total is taken from the unit weight
    // as shown, grouped as the format groups it.
    const QLocale india(QLocale::English, QLocale::India);
    QTest::newRow("en_IN lakhs") << india << "txtH:1000|txtW:19640.6053|txtL:2"
                                 << "1,55,750.0000"
                                 << "3,11,500.0000";
    // Grouped numbers put in whole (typed key by key, "1," would fail the check).
    QTest::newRow("en_IN pasted grouped")
        << india << "paste:txtH:1,000|txtW:196.4060|paste:txtL:1,000|key:txtL:End"
        << "1,557.4996"
        << "15,57,499.6000";
    const QLocale spain(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("es_ES four digits")
        << spain << "txtH:1000|txtW:200|paste:txtL:1.000|key:txtL:End"
        << "1586,0000"
        << "1.586.000,0000";
}

void TestFrmCalRegional::groupedTyping()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, steps);

    MessageRecorder messages;
    FrmCal window(LocaleNumberFormat::fromLocale(locale), messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    clickShape(window, 4);
    runSteps(window, steps);
    QTEST(child<QLineEdit>(window, "txtDZ")->text(), "unitWeight");
    QTEST(child<QLineEdit>(window, "txtTZ")->text(), "total");
    QCOMPARE(messages.described(), QStringList());
}

QTEST_MAIN(TestFrmCalRegional)
#include "tst_frmcal_regional.moc"
