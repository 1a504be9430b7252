#include "ShapeCatalogue.h"
#include "SizeNotation.h"

#include <QtTest>

using tarvello::ShapeCatalogue;
using tarvello::SizeAgreement;
using tarvello::SizeNotation;
using tarvello::SizeReading;

Q_DECLARE_METATYPE(SizeAgreement)

// The 规格 notation: the forms customers write read into 截面, 尺寸 and 长度, or refused with
// the form the line's shape expects; the canonical form written for every shape and read back.
class TestSizeNotation : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void refused_data();
    void refused();
    void writtenAndReadBack_data();
    void writtenAndReadBack();
    void notWritten_data();
    void notWritten();
    void agreement_data();
    void agreement();
};

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The kind of a shape title; none for "".
std::optional<int> shapeOf(const QString &title)
{
    for (const auto &layout : ShapeCatalogue::layouts()) {
        if (text(layout.title) == title)
            return layout.kind;
    }
    return std::nullopt;
}

SizeReading readWith(const QString &sizeText, const QString &shape)
{
    return SizeNotation::read(utf8(sizeText), shapeOf(shape));
}

} // namespace

void TestSizeNotation::read_data()
{
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("shape"); // the line's 截面; "" where empty
    QTest::addColumn<QString>("readShape");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("sectionClass");
    QTest::addColumn<QString>("lengthMm"); // "" without a length
    QTest::addColumn<bool>("inMetres");
    QTest::addColumn<bool>("warned");

    auto row = [](const char *tag, const char *sizeText, const char *shape, const char *readShape,
                  const char *first, const char *second, const char *third,
                  const char *sectionClass, const char *length, bool inMetres, bool warned) {
        QTest::newRow(tag) << sizeText << shape << readShape << first << second << third
                           << sectionClass << length << inMetres << warned;
    };
    // Round bar and pipe: the prefix variants, separators, lengths in mm and m.
    row("Φ alone", "Φ50", "", "圆钢", "50", "", "", "", "", false, false);
    row("φ on a round bar", "φ50", "圆钢", "圆钢", "50", "", "", "", "", false, false);
    row("ϕ", "ϕ50", "", "圆钢", "50", "", "", "", "", false, false);
    row("Ø and *", "Ø50*6000", "", "圆钢", "50", "", "", "", "6000", false, false);
    row("ø and spaced x", "ø50 x 6000", "", "圆钢", "50", "", "", "", "6000", false, false);
    row("length in m", "Φ50×6m", "", "圆钢", "50", "", "", "", "6000", true, false);
    row("length in 米", "Φ50×6米", "", "圆钢", "50", "", "", "", "6000", true, false);
    row("length in M", "Φ50×6.5M", "", "圆钢", "50", "", "", "", "6500", true, false);
    row("L= after a blank", "Φ50 L=6000", "", "圆钢", "50", "", "", "", "6000", false, false);
    row("L= after a separator", "Φ50×L=6000", "", "圆钢", "50", "", "", "", "6000", false, false);
    row("short length warns", "Φ50×6", "圆钢", "圆钢", "50", "", "", "", "6", false, true);
    row("Φ, second below half: pipe", "Φ50×6", "", "无缝钢管", "50", "6", "", "", "", false, false);
    row("Φ, second half or more: length", "Φ50×30", "", "圆钢", "50", "", "", "", "30", false,
        true);
    row("Φ, second exactly half: length", "Φ50×25", "", "圆钢", "50", "", "", "", "25", false,
        true);
    row("pipe", "Φ57×3.5", "", "无缝钢管", "57", "3.5", "", "", "", false, false);
    row("pipe with length", "Φ57×3.5×6000", "", "无缝钢管", "57", "3.5", "", "", "6000", false,
        false);
    row("full-width ＊ and final mm", "Φ 57 ＊ 3.5 mm", "", "无缝钢管", "57", "3.5", "", "", "",
        false, false);
    row("X on a pipe line", "57X3.5", "无缝钢管", "无缝钢管", "57", "3.5", "", "", "", false,
        false);
    row("full-width digits", "５０×５", "扁钢", "扁钢", "50", "5", "", "", "", false, false);
    // Square, hexagon and octagon bars.
    row("square a×a", "50×50", "方钢", "方钢", "50", "", "", "", "", false, false);
    row("□ alone", "□50", "", "方钢", "50", "", "", "", "", false, false);
    row("□ with a length", "□50×6000", "", "方钢", "50", "", "", "", "6000", false, false);
    row("square a×a×length", "50×50×6000", "方钢", "方钢", "50", "", "", "", "6000", false, false);
    row("S on a hexagon line", "S22", "六角钢", "六角钢", "22", "", "", "", "", false, false);
    row("六角", "六角22", "", "六角钢", "22", "", "", "", "", false, false);
    row("八角 and a blank", "八角 30", "", "八角钢", "30", "", "", "", "", false, false);
    // Flat bar and plate: the smallest is the thickness.
    row("flat w×d", "50×5", "扁钢", "扁钢", "50", "5", "", "", "", false, false);
    row("flat d×w", "5×50", "扁钢", "扁钢", "50", "5", "", "", "", false, false);
    row("flat with -", "-50×5", "扁钢", "扁钢", "50", "5", "", "", "", false, false);
    row("flat with — and three", "—5*50*6000", "扁钢", "扁钢", "50", "5", "", "", "6000", false,
        false);
    row("flat with a length in m", "50×5×6m", "扁钢", "扁钢", "50", "5", "", "", "6000", true,
        false);
    row("plate thickness first", "3.0*1219*2438", "钢板", "钢板", "1.219", "3", "", "", "2438",
        false, false);
    row("plate thickness last", "1219×2438×3", "钢板", "钢板", "1.219", "3", "", "", "2438", false,
        false);
    row("δ decides a plate", "δ10×1500", "", "钢板", "1.5", "10", "", "", "", false, false);
    row("t= decides a plate", "t=10×1500", "", "钢板", "1.5", "10", "", "", "", false, false);
    row("plate d×w", "10×1500", "钢板", "钢板", "1.5", "10", "", "", "", false, false);
    row("plate with - and m", "-10×2000×6m", "钢板", "钢板", "2", "10", "", "", "6000", true,
        false);
    // Angles and tubes: a number at most a quarter of the first is the thickness.
    row("L a×d", "L50×5", "", "等边角钢", "50", "5", "", "", "", false, false);
    row("∠ a×a×d", "∠50×50×5", "", "等边角钢", "50", "5", "", "", "", false, false);
    row("L, thickness exactly a quarter", "L40×10", "", "等边角钢", "40", "10", "", "", "", false,
        false);
    row("L with a length", "L50×5×6000", "", "等边角钢", "50", "5", "", "", "6000", false, false);
    row("L unequal", "L75×50×6", "", "不等边角钢", "75", "6", "50", "", "", false, false);
    row("unequal line", "75×50×6", "不等边角钢", "不等边角钢", "75", "6", "50", "", "", false,
        false);
    row("thick equal angle", "20×20×6", "等边角钢", "等边角钢", "20", "6", "", "", "", false,
        false);
    row("equal line a×d", "50×5", "等边角钢", "等边角钢", "50", "5", "", "", "", false, false);
    row("tube a×b×d", "40×40×2", "方管/矩形管", "方管/矩形管", "40", "2", "40", "", "", false,
        false);
    row("□ tube a×d", "□40×2", "", "方管/矩形管", "40", "2", "40", "", "", false, false);
    row("□ tube a×b×d", "□40×40×2", "", "方管/矩形管", "40", "2", "40", "", "", false, false);
    row("rectangular tube with length", "60×40×3×6000", "方管/矩形管", "方管/矩形管", "60", "3",
        "40", "", "6000", false, false);
    // Channel and I-beam: designations of the standard's table and h×b×d.
    row("10# on a channel line", "10#", "槽钢", "槽钢", "100", "5.3", "48", "一般型号", "", false,
        false);
    row("[10", "[10", "", "槽钢", "100", "5.3", "48", "一般型号", "", false, false);
    row("槽钢10#", "槽钢10#", "", "槽钢", "100", "5.3", "48", "一般型号", "", false, false);
    row("[25a", "[25a", "", "槽钢", "250", "7", "78", "a", "", false, false);
    row("25a on a channel line", "25a", "槽钢", "槽钢", "250", "7", "78", "a", "", false, false);
    row("[12.6", "[12.6", "", "槽钢", "126", "5.5", "53", "一般型号", "", false, false);
    row("[10 with a length", "[10×6000", "", "槽钢", "100", "5.3", "48", "一般型号", "6000", false,
        false);
    row("I20a", "I20a", "", "工字钢", "200", "7", "100", "a", "", false, false);
    row("工20a", "工20a", "", "工字钢", "200", "7", "100", "a", "", false, false);
    row("I20b in m", "I20b×6m", "", "工字钢", "200", "9", "102", "b", "6000", true, false);
    row("I-beam c", "I63c", "", "工字钢", "630", "17", "180", "c", "", false, false);
    row("h×b×d with a letter", "250×78×7 a", "槽钢", "槽钢", "250", "7", "78", "a", "", false,
        false);
    row("h×b×d without", "250×78×7", "槽钢", "槽钢", "250", "7", "78", "一般型号", "", false,
        false);
}

void TestSizeNotation::read()
{
    QFETCH(QString, sizeText);
    QFETCH(QString, shape);
    QFETCH(QString, readShape);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, sectionClass);
    QFETCH(QString, lengthMm);
    QFETCH(bool, inMetres);
    QFETCH(bool, warned);

    const SizeReading reading = readWith(sizeText, shape);
    QVERIFY2(reading.ok(), reading.error.c_str());
    QCOMPARE(text(ShapeCatalogue::lookup(reading.shape)->title), readShape);
    QCOMPARE(reading.shapeFound, shape.isEmpty());
    QCOMPARE(text(reading.dimensions[0]), first);
    QCOMPARE(text(reading.dimensions[1]), second);
    QCOMPARE(text(reading.dimensions[2]), third);
    QCOMPARE(text(reading.sectionClass), sectionClass);
    QCOMPARE(text(reading.lengthMillimetres), lengthMm);
    QCOMPARE(reading.lengthInMetres, inMetres);
    QCOMPARE(!reading.warnings.empty(), warned);
    if (!lengthMm.isEmpty())
        QCOMPARE(text(reading.lengthMetres()).toDouble() * 1000, lengthMm.toDouble());
}

void TestSizeNotation::refused_data()
{
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("message"); // a part of the refusal

    QTest::newRow("letters only for channel 14") << "[14#"
                                                 << ""
                                                 << "14a、14b";
    QTest::newRow("letters only for I-beam 20") << "I20"
                                                << ""
                                                << "20a、20b";
    QTest::newRow("letters only, on a channel line") << "14#"
                                                     << "槽钢"
                                                     << "14a、14b";
    QTest::newRow("no such channel") << "[15"
                                     << ""
                                     << "GB/T 706 中没有槽钢 [15";
    QTest::newRow("no such letter") << "[10a"
                                    << ""
                                    << "GB/T 706 中没有槽钢 [10a";
    QTest::newRow("no class d") << "[25d"
                                << ""
                                << "槽钢应写作";
    QTest::newRow("designation without 截面") << "10#"
                                              << ""
                                              << "请填写截面";
    QTest::newRow("bare numbers without 截面") << "50×5"
                                               << ""
                                               << "请填写截面";
    QTest::newRow("S without 截面") << "S22"
                                    << ""
                                    << "请填写截面";
    QTest::newRow("flat prefix without 截面") << "-50×5"
                                              << ""
                                              << "请填写截面";
    QTest::newRow("L on a flat bar line") << "L50×5"
                                          << "扁钢"
                                          << "前缀“L”与截面“扁钢”不符";
    QTest::newRow("Φ on a square bar line") << "Φ50"
                                            << "方钢"
                                            << "前缀“Φ”与截面“方钢”不符";
    QTest::newRow("[ on an I-beam line") << "[20a"
                                         << "工字钢"
                                         << "不符";
    QTest::newRow("δ on a flat bar line") << "δ5×50"
                                          << "扁钢"
                                          << "不符";
    QTest::newRow("- on a round bar line") << "-50×5"
                                           << "圆钢"
                                           << "前缀“-”与截面“圆钢”不符";
    QTest::newRow("S on a square bar line") << "S22"
                                            << "方钢"
                                            << "不符";
    QTest::newRow("words on a round bar line") << "abc"
                                               << "圆钢"
                                               << "圆钢应写作 Φd";
    QTest::newRow("one number too many") << "Φ50×6000×7"
                                         << "圆钢"
                                         << "圆钢应写作 Φd";
    QTest::newRow("a length not last") << "Φ50×6m×7"
                                       << ""
                                       << "无法识别";
    QTest::newRow("two lengths") << "Φ50×6000×L=6000"
                                 << "圆钢"
                                 << "无法识别";
    QTest::newRow("zero") << "Φ0"
                          << ""
                          << "必须大于 0";
    QTest::newRow("empty") << ""
                           << "圆钢"
                           << "无法识别";
    QTest::newRow("an angle with one number") << "L50"
                                              << ""
                                              << "等边角钢应写作";
    QTest::newRow("an unequal angle a×d") << "75×6"
                                          << "不等边角钢"
                                          << "不等边角钢应写作";
    QTest::newRow("an equal angle of unequal legs") << "75×50×6"
                                                    << "等边角钢"
                                                    << "等边角钢应写作";
    QTest::newRow("a plate of one number") << "δ10"
                                           << ""
                                           << "钢板应写作 d×w";
    QTest::newRow("a pipe of one number") << "Φ57"
                                          << "无缝钢管"
                                          << "无缝钢管应写作";
    QTest::newRow("a flat bar with two lengths") << "5×50×6000×6m"
                                                 << "扁钢"
                                                 << "扁钢应写作";
    QTest::newRow("a class letter on a round bar") << "Φ50a"
                                                   << "圆钢"
                                                   << "圆钢应写作";
    QTest::newRow("ten digits") << "Φ1234567890"
                                << "圆钢"
                                << "无法识别";
    QTest::newRow("numbers run together") << "50 5"
                                          << "扁钢"
                                          << "无法识别";
}

void TestSizeNotation::refused()
{
    QFETCH(QString, sizeText);
    QFETCH(QString, shape);
    QFETCH(QString, message);

    const SizeReading reading = readWith(sizeText, shape);
    QVERIFY(!reading.ok());
    QVERIFY2(text(reading.error).contains(message), reading.error.c_str());
}

void TestSizeNotation::writtenAndReadBack_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("sectionClass");
    QTest::addColumn<QString>("written");

    QTest::newRow("round bar") << "圆钢"
                               << "50"
                               << ""
                               << ""
                               << ""
                               << "Φ50";
    QTest::newRow("round bar, zeros dropped") << "圆钢"
                                              << "050.50"
                                              << ""
                                              << ""
                                              << ""
                                              << "Φ50.5";
    QTest::newRow("square bar") << "方钢"
                                << "50"
                                << ""
                                << ""
                                << ""
                                << "50×50";
    QTest::newRow("hexagon bar") << "六角钢"
                                 << "22"
                                 << ""
                                 << ""
                                 << ""
                                 << "S22";
    QTest::newRow("octagon bar") << "八角钢"
                                 << "30"
                                 << ""
                                 << ""
                                 << ""
                                 << "S30";
    QTest::newRow("flat bar") << "扁钢"
                              << "50"
                              << "5"
                              << ""
                              << ""
                              << "50×5";
    QTest::newRow("equal angle") << "等边角钢"
                                 << "50"
                                 << "5"
                                 << ""
                                 << ""
                                 << "50×50×5";
    QTest::newRow("thick equal angle") << "等边角钢"
                                       << "20"
                                       << "6"
                                       << ""
                                       << ""
                                       << "20×20×6";
    QTest::newRow("unequal angle") << "不等边角钢"
                                   << "75"
                                   << "6"
                                   << "50"
                                   << ""
                                   << "75×50×6";
    QTest::newRow("seamless pipe") << "无缝钢管"
                                   << "57"
                                   << "3.5"
                                   << ""
                                   << ""
                                   << "Φ57×3.5";
    QTest::newRow("channel a") << "槽钢"
                               << "250"
                               << "7"
                               << "78"
                               << "a"
                               << "250×78×7 a";
    QTest::newRow("channel general") << "槽钢"
                                     << "100"
                                     << "5.3"
                                     << "48"
                                     << "一般型号"
                                     << "100×48×5.3";
    QTest::newRow("channel, class empty") << "槽钢"
                                          << "100"
                                          << "5.3"
                                          << "48"
                                          << ""
                                          << "100×48×5.3";
    QTest::newRow("I-beam c") << "工字钢"
                              << "630"
                              << "17"
                              << "180"
                              << "c"
                              << "630×180×17 c";
    QTest::newRow("plate") << "钢板"
                           << "1.5"
                           << "10"
                           << ""
                           << ""
                           << "10×1500";
    QTest::newRow("plate, odd width") << "钢板"
                                      << "1.219"
                                      << "3.0"
                                      << ""
                                      << ""
                                      << "3×1219";
    QTest::newRow("plate, narrow") << "钢板"
                                   << "0.0005"
                                   << "0.5"
                                   << ""
                                   << ""
                                   << "0.5×0.5";
    QTest::newRow("square tube") << "方管/矩形管"
                                 << "40"
                                 << "2"
                                 << "40"
                                 << ""
                                 << "40×40×2";
    QTest::newRow("rectangular tube") << "方管/矩形管"
                                      << "60"
                                      << "3"
                                      << "40"
                                      << ""
                                      << "60×40×3";
}

void TestSizeNotation::writtenAndReadBack()
{
    QFETCH(QString, shape);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, sectionClass);
    QFETCH(QString, written);

    const int kind = *shapeOf(shape);
    const auto sizeText =
        SizeNotation::write(kind, utf8(first), utf8(second), utf8(third), utf8(sectionClass));
    QVERIFY(sizeText);
    QCOMPARE(text(*sizeText), written);

    const SizeReading reading = SizeNotation::read(*sizeText, kind);
    QVERIFY2(reading.ok(), reading.error.c_str());
    QCOMPARE(int(reading.shape), kind);
    const std::array<QString, 3> typed{first, second, third};
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i].isEmpty())
            QVERIFY(reading.dimensions[i].empty());
        else
            QCOMPARE(text(reading.dimensions[i]).toDouble(), typed[i].toDouble());
    }
    QVERIFY(reading.lengthMillimetres.empty());
    QCOMPARE(SizeNotation::agreement(reading, utf8(first), utf8(second), utf8(third),
                                     utf8(sectionClass), ""),
             SizeAgreement::Agrees);
}

void TestSizeNotation::notWritten_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("sectionClass");

    QTest::newRow("no diameter") << 0 << ""
                                 << ""
                                 << "";
    QTest::newRow("zero") << 0 << "0"
                          << ""
                          << "";
    QTest::newRow("negative") << 0 << "-5"
                              << ""
                              << "";
    QTest::newRow("not a number") << 0 << "五十"
                                  << ""
                                  << "";
    QTest::newRow("grouped") << 0 << "1,200"
                             << ""
                             << "";
    QTest::newRow("flat bar without thickness") << 4 << "50"
                                                << ""
                                                << "";
    QTest::newRow("unknown class") << 8 << "250"
                                   << "7"
                                   << "d";
    QTest::newRow("no such shape") << 12 << "50"
                                   << "5"
                                   << "";
}

void TestSizeNotation::notWritten()
{
    QFETCH(int, shape);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, sectionClass);

    // Channels take a 尺寸3; give one so only the field under test is wrong.
    QVERIFY(!SizeNotation::write(shape, utf8(first), utf8(second), "78", utf8(sectionClass)));
}

void TestSizeNotation::agreement_data()
{
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("typed"); // 尺寸1|尺寸2|尺寸3|型号类别|长度
    QTest::addColumn<SizeAgreement>("expected");

    QTest::newRow("nothing typed") << "Φ50×6000"
                                   << "圆钢"
                                   << "||||" << SizeAgreement::Agrees;
    QTest::newRow("same, written otherwise") << "Φ50×6000"
                                             << "圆钢"
                                             << "50.0||||6" << SizeAgreement::Agrees;
    QTest::newRow("another diameter") << "Φ50"
                                      << "圆钢"
                                      << "40||||" << SizeAgreement::DimensionsDisagree;
    QTest::newRow("a slot the reading leaves empty")
        << "50×5"
        << "扁钢"
        << "50|5|5||" << SizeAgreement::DimensionsDisagree;
    QTest::newRow("one of two typed") << "50×5"
                                      << "扁钢"
                                      << "50|||| " << SizeAgreement::DimensionsDisagree;
    QTest::newRow("plate width in m") << "10×1500"
                                      << "钢板"
                                      << "1.50|10|||" << SizeAgreement::Agrees;
    QTest::newRow("plate width typed in mm") << "10×1500"
                                             << "钢板"
                                             << "1500|10|||" << SizeAgreement::DimensionsDisagree;
    QTest::newRow("class agrees") << "[25a"
                                  << "槽钢"
                                  << "250|7|78|a|" << SizeAgreement::Agrees;
    QTest::newRow("class disagrees") << "[25b"
                                     << "槽钢"
                                     << "250|9|80|a|" << SizeAgreement::DimensionsDisagree;
    QTest::newRow("general class typed empty") << "[10"
                                               << "槽钢"
                                               << "100|5.3|48| |" << SizeAgreement::Agrees;
    QTest::newRow("another length") << "Φ50×6000"
                                    << "圆钢"
                                    << "||||5.9" << SizeAgreement::LengthDisagrees;
    QTest::newRow("length in m agrees") << "Φ50×6.25m"
                                        << "圆钢"
                                        << "50||||6.250" << SizeAgreement::Agrees;
    QTest::newRow("no length in the 规格") << "Φ50"
                                           << "圆钢"
                                           << "50||||6" << SizeAgreement::Agrees;
    QTest::newRow("typed length no number") << "Φ50×6000"
                                            << "圆钢"
                                            << "||||六米" << SizeAgreement::Agrees;
}

void TestSizeNotation::agreement()
{
    QFETCH(QString, sizeText);
    QFETCH(QString, shape);
    QFETCH(QString, typed);
    QFETCH(SizeAgreement, expected);

    const SizeReading reading = readWith(sizeText, shape);
    QVERIFY2(reading.ok(), reading.error.c_str());
    const QStringList fields = typed.split('|');
    const SizeAgreement agreement =
        SizeNotation::agreement(reading, utf8(fields[0]), utf8(fields[1]), utf8(fields[2]),
                                utf8(fields[3]), utf8(fields[4]));
    QCOMPARE(agreement, expected);
    QCOMPARE(SizeNotation::message(agreement).empty(), expected == SizeAgreement::Agrees);
}

QTEST_GUILESS_MAIN(TestSizeNotation)
#include "tst_sizenotation.moc"
