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
};

void TestFrmCalRegional::fromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("minus");
    QTest::addColumn<QString>("shown"); // 1234.5 and -0.5

    QTest::newRow("system (de_DE)") << QLocale::system() << ","
                                    << "."
                                    << "-"
                                    << "1.234,5000 -0,5000";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << ","
                           << "."
                           << "-"
                           << "1.234,5000 -0,5000";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "."
                           << ","
                           << "-"
                           << "1,234.5000 -0.5000";
    const QString narrowSpace(QChar(0x202F));
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "," << narrowSpace << "-"
                           << "1" + narrowSpace + "234,5000 -0,5000";
    QTest::newRow("C, no grouping") << QLocale::c() << "."
                                    << ""
                                    << "-"
                                    << "1234.5000 -0.5000";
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
    // Qt's own formatting of the locale agrees with what the window shows.
    const bool grouping = !(locale.numberOptions() & QLocale::OmitGroupSeparator);
    if (grouping)
        QCOMPARE(QString::fromStdString(format.format(1234.5)), locale.toString(1234.5, 'f', 4));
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

QTEST_MAIN(TestFrmCalRegional)
#include "tst_frmcal_regional.moc"
