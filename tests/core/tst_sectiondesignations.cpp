#include "LineEvaluator.h"
#include "SectionClassList.h"
#include "SectionDesignations.h"
#include "SizeNotation.h"

#include <QtTest>

using tarvello::LineEvaluator;
using tarvello::LineFigures;
using tarvello::RolledSection;
using tarvello::SectionDesignations;
using tarvello::SizeNotation;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;

// The GB/T 706-2016 designations of hot-rolled channel and I-beam against published figures,
// and the weight of a designated section by the engine's formula.
class TestSectionDesignations : public QObject
{
    Q_OBJECT

private slots:
    void publishedFigures_data();
    void publishedFigures();
    void everySizeOfTheStandard_data();
    void everySizeOfTheStandard();
    void everyRowReadsBack();
    void lookupRefusals_data();
    void lookupRefusals();
    void designatedWeight_data();
    void designatedWeight();
};

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

void TestSectionDesignations::publishedFigures_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("d");

    // Typed from the GB/T 706-2016 tables of sections.js ("GB/T 706 型钢数据", PROFILES_C and
    // PROFILES_I: h, b, tw), a source apart from the one the code's table was taken from.
    const char *rows[][4] = {
        {"[5", "50", "37", "4.5"},      {"[6.3", "63", "40", "4.8"},
        {"[8", "80", "43", "5"},        {"[10", "100", "48", "5.3"},
        {"[12.6", "126", "53", "5.5"},  {"[14a", "140", "58", "6"},
        {"[16a", "160", "63", "6.5"},   {"[18a", "180", "68", "7"},
        {"[20a", "200", "73", "7"},     {"[22a", "220", "77", "7"},
        {"[25a", "250", "78", "7"},     {"[28a", "280", "82", "7.5"},
        {"[32a", "320", "88", "8"},     {"[36a", "360", "96", "9"},
        {"[40a", "400", "100", "10.5"}, {"I10", "100", "68", "4.5"},
        {"I12.6", "126", "74", "5"},    {"I14", "140", "80", "5.5"},
        {"I16", "160", "88", "6"},      {"I18", "180", "94", "6.5"},
        {"I20a", "200", "100", "7"},    {"I20b", "200", "102", "9"},
        {"I22a", "220", "110", "7.5"},  {"I25a", "250", "116", "8"},
        {"I25b", "250", "118", "10"},   {"I28a", "280", "122", "8.5"},
        {"I32a", "320", "130", "9.5"},  {"I32b", "320", "132", "11.5"},
        {"I36a", "360", "136", "10"},   {"I40a", "400", "142", "10.5"},
        {"I40b", "400", "144", "12.5"}, {"I45a", "450", "150", "11.5"},
        {"I50a", "500", "158", "12"},   {"I56a", "560", "166", "12.5"},
        {"I63a", "630", "176", "13"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << row[0] << row[1] << row[2] << row[3];
}

void TestSectionDesignations::publishedFigures()
{
    QFETCH(QString, designation);
    QFETCH(QString, h);
    QFETCH(QString, b);
    QFETCH(QString, d);

    const auto reading = SizeNotation::read(designation.toStdString(), std::nullopt);
    QVERIFY2(reading.ok(), reading.error.c_str());
    // 尺寸1 = h, 尺寸2 = d (web), 尺寸3 = b (flange), as the calculator's captions order them.
    QCOMPARE(text(reading.dimensions[0]), h);
    QCOMPARE(text(reading.dimensions[1]), d);
    QCOMPARE(text(reading.dimensions[2]), b);
}

void TestSectionDesignations::everySizeOfTheStandard_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("designations");

    QTest::newRow("channel") << int(tarvello::Channel)
                             << "[5 [6.3 [6.5 [8 [10 [12 [12.6 [14a [14b [16a [16b [18a [18b "
                                "[20a [20b [22a [22b [24a [24b [24c [25a [25b [25c [27a [27b "
                                "[27c [28a [28b [28c [30a [30b [30c [32a [32b [32c [36a [36b "
                                "[36c [40a [40b [40c";
    QTest::newRow("I-beam") << int(tarvello::IBeam)
                            << "I10 I12 I12.6 I14 I16 I18 I20a I20b I22a I22b I24a I24b I25a "
                               "I25b I27a I27b I28a I28b I30a I30b I30c I32a I32b I32c I36a I36b "
                               "I36c I40a I40b I40c I45a I45b I45c I50a I50b I50c I55a I55b I55c "
                               "I56a I56b I56c I63a I63b I63c";
}

void TestSectionDesignations::everySizeOfTheStandard()
{
    QFETCH(int, shape);
    QFETCH(QString, designations);

    QStringList table;
    for (const RolledSection &section : SectionDesignations::sections(shape))
        table << text(SectionDesignations::designation(section));
    QCOMPARE(table.join(' '), designations);
}

// Each row is a possible section, read back from its designation exactly.
void TestSectionDesignations::everyRowReadsBack()
{
    for (int shape : {int(tarvello::Channel), int(tarvello::IBeam)}) {
        for (const RolledSection &section : SectionDesignations::sections(shape)) {
            const std::string name = SectionDesignations::designation(section);
            const double h = std::stod(std::string(section.h));
            const double b = std::stod(std::string(section.b));
            const double d = std::stod(std::string(section.d));
            QVERIFY2(d < b && b < h, name.c_str());
            const auto reading = SizeNotation::read(name, std::nullopt);
            QVERIFY2(reading.ok(), name.c_str());
            QCOMPARE(int(reading.shape), shape);
            QCOMPARE(text(reading.dimensions[0]), text(section.h));
            QCOMPARE(text(reading.dimensions[1]), text(section.d));
            QCOMPARE(text(reading.dimensions[2]), text(section.b));
            QCOMPARE(text(reading.sectionClass), text(section.sectionClass));
        }
    }
}

void TestSectionDesignations::lookupRefusals_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("letters"); // what the table has for the size

    QTest::newRow("channel 14 has only letters") << int(tarvello::Channel) << "14"
                                                 << ""
                                                 << "ab";
    QTest::newRow("channel 24 has c") << int(tarvello::Channel) << "24"
                                      << "d"
                                      << "abc";
    QTest::newRow("channel 10 has no letter") << int(tarvello::Channel) << "10"
                                              << "a"
                                              << "";
    QTest::newRow("I-beam 20") << int(tarvello::IBeam) << "20"
                               << "c"
                               << "ab";
    QTest::newRow("no such size") << int(tarvello::IBeam) << "21"
                                  << ""
                                  << "";
    QTest::newRow("not a rolled shape") << int(tarvello::FlatBar) << "10"
                                        << ""
                                        << "";
}

void TestSectionDesignations::lookupRefusals()
{
    QFETCH(int, shape);
    QFETCH(QString, size);
    QFETCH(QString, letter);
    QFETCH(QString, letters);

    QVERIFY(!SectionDesignations::lookup(shape, size.toStdString(), letter.toStdString()));
    QCOMPARE(text(SectionDesignations::lettersOf(shape, size.toStdString())), letters);
}

void TestSectionDesignations::designatedWeight_data()
{
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("unitWeight");

    // ((b − d) × k + h) × 0.00793 × d, k of the class (3.26 channel, 3.34 I-beam for 一般型号
    // and a): [10: ((48 − 5.3) × 3.26 + 100) × 0.00793 × 5.3 = 239.202 × 0.042029 = 10.05342…
    QTest::newRow("[10") << "[10"
                         << "槽钢"
                         << "10.0534";
    // I20a: ((100 − 7) × 3.34 + 200) × 0.00793 × 7 = 510.62 × 0.05551 = 28.34451…
    QTest::newRow("I20a") << "I20a"
                          << "工字钢"
                          << "28.3445";
    // [25b, k = 2.44: ((80 − 9) × 2.44 + 250) × 0.00793 × 9 = 423.24 × 0.07137 = 30.20663…
    QTest::newRow("[25b") << "[25b"
                          << "槽钢"
                          << "30.2066";
}

void TestSectionDesignations::designatedWeight()
{
    QFETCH(QString, sizeText);
    QFETCH(QString, shape);
    QFETCH(QString, unitWeight);

    const auto reading = SizeNotation::read(sizeText.toStdString(), std::nullopt);
    QVERIFY2(reading.ok(), reading.error.c_str());
    TakeoffLine line;
    line.setField(TakeoffField::Shape, shape.toStdString());
    line.setField(TakeoffField::Grade, "304");
    line.setField(TakeoffField::SectionClass, reading.sectionClass);
    line.setField(TakeoffField::Dimension1, reading.dimensions[0]);
    line.setField(TakeoffField::Dimension2, reading.dimensions[1]);
    line.setField(TakeoffField::Dimension3, reading.dimensions[2]);
    line.setField(TakeoffField::Length, "1");
    line.setField(TakeoffField::Pieces, "1");
    const LineFigures figures = LineEvaluator::evaluate(line);
    QCOMPARE(int(figures.state), int(LineFigures::State::Valid));
    QCOMPARE(text(LineEvaluator::shownText(line, figures, TakeoffField::UnitWeight)), unitWeight);
}

QTEST_GUILESS_MAIN(TestSectionDesignations)
#include "tst_sectiondesignations.moc"
