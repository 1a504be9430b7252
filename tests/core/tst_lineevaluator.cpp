#include "GradeList.h"
#include "LineEvaluator.h"
#include "NumberFormat.h"
#include "ShapeCatalogue.h"
#include "WeightEngine.h"

#include <QtTest>

using tarvello::LineEvaluator;
using tarvello::LineFigures;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;
using Error = LineFigures::Error;

Q_DECLARE_METATYPE(TakeoffField)
Q_DECLARE_METATYPE(LineFigures::Error)

// A line's figures against figures worked by hand, and every reason a line is refused.
class TestLineEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void validLines_data();
    void validLines();
    void badLines_data();
    void badLines();
    void blankLineCountsForNothing();
    void targetLengthIsTheShortestReaching_data();
    void targetLengthIsTheShortestReaching();
    void shownTexts();
    void gradeAliases_data();
    void gradeAliases();
    void aliasesComputeAsTheirGrade_data();
    void aliasesComputeAsTheirGrade();
};

namespace {

// "截面|牌号|密度|型号类别|尺寸1|尺寸2|尺寸3|长度|件数|目标重量|单价": the typed fields in
// column order, as a compact row.
TakeoffLine lineOf(const QString &typed)
{
    TakeoffLine line;
    const QStringList fields = typed.split('|');
    for (int i = 0; i < fields.size(); ++i)
        line.setField(static_cast<TakeoffField>(i), fields[i].toStdString());
    return line;
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

void TestLineEvaluator::validLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("unitWeight");
    QTest::addColumn<QString>("pieceWeight");
    QTest::addColumn<QString>("totalWeight");
    QTest::addColumn<QString>("amount"); // "" without 单价
    QTest::addColumn<QString>("length"); // the length used

    // Worked by hand: each figure from the shown one before it, rounded half up.
    QTest::newRow("round bar, the worked quote") << "圆钢|304|||50|||6|20||25"
                                                 << "15.5750"
                                                 << "93.4500"
                                                 << "1869.0000"
                                                 << "46725.00"
                                                 << "6.000";
    QTest::newRow("round bar") << "圆钢|304|||10|||6|3||20.5"
                               << "0.6230"
                               << "3.7380"
                               << "11.2140"
                               << "229.89"
                               << "6.000";
    QTest::newRow("square bar, amount half up") << "方钢|304|||10|||2.5|4||0.5"
                                                << "0.7930"
                                                << "1.9825"
                                                << "7.9300"
                                                << "3.97"
                                                << "2.500";
    QTest::newRow("hexagon bar, length in mm") << "六角钢|304|||10|||1.234|1||"
                                               << "0.6867"
                                               << "0.8474"
                                               << "0.8474"
                                               << ""
                                               << "1.234";
    QTest::newRow("octagon bar") << "八角钢|304|||10|||3|2||"
                                 << "0.6569"
                                 << "1.9707"
                                 << "3.9414"
                                 << ""
                                 << "3.000";
    QTest::newRow("flat bar") << "扁钢|304|||50|5||6|10||18"
                              << "1.9825"
                              << "11.8950"
                              << "118.9500"
                              << "2141.10"
                              << "6.000";
    QTest::newRow("flat bar thicker than wide is no fault") << "扁钢|304|||5|50||1|1||"
                                                            << "1.9825"
                                                            << "1.9825"
                                                            << "1.9825"
                                                            << ""
                                                            << "1.000";
    QTest::newRow("equal angle, piece weight half up") << "等边角钢|304|||40|4||1.5|1||"
                                                       << "2.4107"
                                                       << "3.6161"
                                                       << "3.6161"
                                                       << ""
                                                       << "1.500";
    QTest::newRow("unequal angle") << "不等边角钢|304|||63|5|40|6|2||"
                                   << "3.8857"
                                   << "23.3142"
                                   << "46.6284"
                                   << ""
                                   << "6.000";
    QTest::newRow("seamless pipe") << "无缝钢管|304|||57|3.5||5.8|7||32.8"
                                   << "4.6644"
                                   << "27.0535"
                                   << "189.3745"
                                   << "6211.48"
                                   << "5.800";
    QTest::newRow("channel, class left empty is general") << "槽钢|304|||100|5.3|48|6|1||"
                                                          << "10.0534"
                                                          << "60.3204"
                                                          << "60.3204"
                                                          << ""
                                                          << "6.000";
    QTest::newRow("channel class c") << "槽钢|304||c|100|5.3|48|12|1||"
                                     << "8.2229"
                                     << "98.6748"
                                     << "98.6748"
                                     << ""
                                     << "12.000";
    QTest::newRow("I-beam class a") << "工字钢|304||a|100|4.5|68|9|2||"
                                    << "11.1369"
                                    << "100.2321"
                                    << "200.4642"
                                    << ""
                                    << "9.000";
    QTest::newRow("I-beam class b") << "工字钢|304||b|100|4.5|68|6|1||"
                                    << "9.5734"
                                    << "57.4404"
                                    << "57.4404"
                                    << ""
                                    << "6.000";
    QTest::newRow("plate, width in metres") << "钢板|304|||1.5|2||3|1||"
                                            << "23.7900"
                                            << "71.3700"
                                            << "71.3700"
                                            << ""
                                            << "3.000";
    QTest::newRow("rectangular tube") << "方管/矩形管|304|||50|2|30|6|5||"
                                      << "2.4107"
                                      << "14.4642"
                                      << "72.3210"
                                      << ""
                                      << "6.000";
    QTest::newRow("grade 316") << "圆钢|316|||10|||6|1||"
                               << "0.6269"
                               << "3.7614"
                               << "3.7614"
                               << ""
                               << "6.000";
    QTest::newRow("grade 430") << "圆钢|430|||10|||6|1||"
                               << "0.6089"
                               << "3.6534"
                               << "3.6534"
                               << ""
                               << "6.000";

    // A 密度 replaces the grade's own: 304 group × ρ ÷ 7.93, whatever the grade.
    QTest::newRow("2205 plate at 7.80, the worked quote") << "钢板|2205|7.80||1.5|10||2|1||"
                                                          << "117.0000"
                                                          << "234.0000"
                                                          << "234.0000"
                                                          << ""
                                                          << "2.000";
    QTest::newRow("904L round bar at 8.00") << "圆钢|904L|8.00||50|||1|1||"
                                            << "15.7125"
                                            << "15.7125"
                                            << "15.7125"
                                            << ""
                                            << "1.000";
    QTest::newRow("density overrides a listed grade") << "圆钢|316|8.5||10|||1|1||"
                                                      << "0.6678"
                                                      << "0.6678"
                                                      << "0.6678"
                                                      << ""
                                                      << "1.000";
    QTest::newRow("density without a grade") << "圆钢||8.00||50|||1|1||"
                                             << "15.7125"
                                             << "15.7125"
                                             << "15.7125"
                                             << ""
                                             << "1.000";

    // 目标重量: the shortest whole-mm length whose 总重 reaches it.
    QTest::newRow("target weight, the worked quote") << "圆钢|304|||50||||2|500|"
                                                     << "15.5750"
                                                     << "250.0099"
                                                     << "500.0198"
                                                     << ""
                                                     << "16.052";
    QTest::newRow("target weight with the length it gives") << "圆钢|304|||50|||16.052|2|500|"
                                                            << "15.5750"
                                                            << "250.0099"
                                                            << "500.0198"
                                                            << ""
                                                            << "16.052";
    QTest::newRow("target met exactly") << "圆钢|304|||10||||1|0.623|"
                                        << "0.6230"
                                        << "0.6230"
                                        << "0.6230"
                                        << ""
                                        << "1.000";

    // Canonical notation as people type it; bounds are inclusive.
    QTest::newRow("signs, blanks and trailing zeros") << "圆钢 |304|||+50.0|||6.000| 20 ||25.0000"
                                                      << "15.5750"
                                                      << "93.4500"
                                                      << "1869.0000"
                                                      << "46725.00"
                                                      << "6.000";
    QTest::newRow("pieces 2.0 are whole") << "圆钢|304|||10|||1|2.0||"
                                          << "0.6230"
                                          << "0.6230"
                                          << "1.2460"
                                          << ""
                                          << "1.000";
    QTest::newRow("price 0") << "圆钢|304|||10|||1|1||0"
                             << "0.6230"
                             << "0.6230"
                             << "0.6230"
                             << "0.00"
                             << "1.000";
    QTest::newRow("density 25 is in bounds") << "圆钢|304|25||10|||1|1||"
                                             << "1.9641"
                                             << "1.9641"
                                             << "1.9641"
                                             << ""
                                             << "1.000";
    QTest::newRow("a shown 0.0000 still weighs its length") << "圆钢|304|||0.01|||1|1||"
                                                            << "0.0000"
                                                            << "0.0000"
                                                            << "0.0000"
                                                            << ""
                                                            << "1.000";
    // 7.93e8 kg/m × 10,000 m × 1,000,000 pieces × 1,000,000 元/kg needs 128 bits.
    QTest::newRow("largest line") << "钢板|304|||10000|10000||10000|1000000||1000000"
                                  << "793000000.0000"
                                  << "7930000000000.0000"
                                  << "7930000000000000000.0000"
                                  << "7930000000000000000000000.00"
                                  << "10000.000";
}

void TestLineEvaluator::validLines()
{
    QFETCH(QString, typed);
    QFETCH(QString, unitWeight);
    QFETCH(QString, pieceWeight);
    QFETCH(QString, totalWeight);
    QFETCH(QString, amount);
    QFETCH(QString, length);

    const TakeoffLine line = lineOf(typed);
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY2(figures.isValid(), qPrintable(text(figures.reason())));
    QCOMPARE(text(tarvello::DecimalText::format(figures.unitWeight, 4)), unitWeight);
    QCOMPARE(text(tarvello::DecimalText::format(figures.pieceWeight, 4)), pieceWeight);
    QCOMPARE(text(tarvello::DecimalText::format(figures.totalWeight(), 4)), totalWeight);
    QCOMPARE(figures.hasAmount, !amount.isEmpty());
    QCOMPARE(text(LineEvaluator::shownText(line, figures, TakeoffField::Amount)), amount);
    QCOMPARE(text(LineEvaluator::lengthText(figures.lengthMillimetres)), length);
    QCOMPARE(figures.lengthComputed, !line.field(TakeoffField::TargetWeight).empty());

    // 单重 shows the digits the calculator shows for the same inputs.
    if (line.field(TakeoffField::Density).empty()) {
        const tarvello::ShapeLayout *layout = tarvello::ShapeCatalogue::lookup(figures.shape);
        QVERIFY(layout);
        const auto &grades = tarvello::GradeList::texts();
        const int grade = static_cast<int>(
            std::find(grades.begin(), grades.end(), line.field(TakeoffField::Grade)) -
            grades.begin());
        auto dimension = [&](TakeoffField field) {
            const std::string typedText(line.field(field));
            return typedText.empty() ? 0.0 : std::stod(typedText);
        };
        std::string sectionClass(line.field(TakeoffField::SectionClass));
        if (sectionClass.empty())
            sectionClass = "一般型号";
        const double engine = tarvello::WeightEngine::UnitWeight(
            layout->kind, dimension(TakeoffField::Dimension1), dimension(TakeoffField::Dimension2),
            dimension(TakeoffField::Dimension3), sectionClass, grade);
        QCOMPARE(text(tarvello::NumberFormat(".", "", "-").format(engine)), unitWeight);
    }
}

void TestLineEvaluator::badLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Error>("error");
    QTest::addColumn<TakeoffField>("field");
    QTest::addColumn<QString>("reason");

    using F = TakeoffField;
    QTest::newRow("no shape") << "|304|||10|||1|1||" << Error::Missing << F::Shape << "截面未填写";
    QTest::newRow("unknown shape") << "圆管|304|||10|||1|1||" << Error::UnknownShape << F::Shape
                                   << "截面须为以下之一：圆钢、方钢、六角钢";
    QTest::newRow("no grade, no density")
        << "圆钢||||10|||1|1||" << Error::Missing << F::Grade << "牌号未填写（其他牌号请填写密度）";
    QTest::newRow("grade outside the grade table needs a density")
        << "圆钢|Q235|||10|||1|1||" << Error::GradeNeedsDensity << F::Density
        << "牌号不在牌号表中，请填写密度(g/cm³)";
    QTest::newRow("density not a number")
        << "圆钢|2205|七点八||10|||1|1||" << Error::NotANumber << F::Density << "密度不是数字";
    QTest::newRow("density below 1") << "圆钢|2205|0.99||10|||1|1||" << Error::TooSmall
                                     << F::Density << "密度须在 1 到 25 g/cm³ 之间";
    QTest::newRow("density above 25") << "圆钢|2205|25.01||10|||1|1||" << Error::TooLarge
                                      << F::Density << "密度须在 1 到 25 g/cm³ 之间";
    QTest::newRow("class on a round bar")
        << "圆钢|304||a|10|||1|1||" << Error::NotUsed << F::SectionClass
        << "型号类别只用于槽钢和工字钢，圆钢应留空";
    QTest::newRow("class not one of the four")
        << "槽钢|304||A|100|5.3|48|1|1||" << Error::UnknownClass << F::SectionClass
        << "型号类别须为一般型号、a、b、c 之一";
    QTest::newRow("dimension missing")
        << "扁钢|304|||50|||1|1||" << Error::Missing << F::Dimension2 << "尺寸2（厚度d(mm)）未填写";
    QTest::newRow("second dimension on a round bar")
        << "圆钢|304|||10|3||1|1||" << Error::NotUsed << F::Dimension2 << "圆钢没有尺寸2，应留空";
    QTest::newRow("digit grouping") << "圆钢|304|||1,000|||1|1||" << Error::NotANumber
                                    << F::Dimension1 << "尺寸1（直径d(mm)）不是数字";
    QTest::newRow("decimal comma") << "圆钢|304|||10,5|||1|1||" << Error::NotANumber
                                   << F::Dimension1 << "不是数字（小数点用“.”，不加千位分隔符）";
    QTest::newRow("infinity") << "圆钢|304|||inf|||1|1||" << Error::NotANumber << F::Dimension1
                              << "不是数字";
    QTest::newRow("not a number") << "圆钢|304|||nan|||1|1||" << Error::NotANumber << F::Dimension1
                                  << "不是数字";
    QTest::newRow("exponent") << "圆钢|304|||1e2|||1|1||" << Error::NotANumber << F::Dimension1
                              << "不是数字";
    QTest::newRow("dimension zero") << "圆钢|304|||0|||1|1||" << Error::NotPositive << F::Dimension1
                                    << "尺寸1（直径d(mm)）须大于 0";
    QTest::newRow("dimension negative") << "方钢|304|||-5|||1|1||" << Error::NotPositive
                                        << F::Dimension1 << "尺寸1（边长a(mm)）须大于 0";
    QTest::newRow("dimension beyond 10000") << "钢板|304|||10000.0001|2||1|1||" << Error::TooLarge
                                            << F::Dimension1 << "尺寸1（宽度w(m)）不能大于 10000";

    QTest::newRow("pipe wall half the diameter")
        << "无缝钢管|304|||40|20||1|1||" << Error::ImpossibleSection << F::Dimension2
        << "尺寸2（壁厚d(mm)）须小于尺寸1（外径(mm)）的一半";
    QTest::newRow("angle as thick as its leg")
        << "等边角钢|304|||40|40||1|1||" << Error::ImpossibleSection << F::Dimension2
        << "尺寸2（厚度d(mm)）须小于尺寸1（边长a(mm)）";
    QTest::newRow("unequal angle as thick as its short leg")
        << "不等边角钢|304|||63|40|40|1|1||" << Error::ImpossibleSection << F::Dimension2
        << "尺寸2（厚度d(mm)）须小于尺寸1（长边长a(mm)）和尺寸3（短边长b(mm)）";
    QTest::newRow("tube wall half its shorter side")
        << "方管/矩形管|304|||50|15|30|1|1||" << Error::ImpossibleSection << F::Dimension2
        << "尺寸2（厚度d(mm)）须小于尺寸1（长边长a(mm)）和尺寸3（短边长b(mm)）的一半";
    QTest::newRow("channel web as wide as its flange")
        << "槽钢|304|||100|48|48|1|1||" << Error::ImpossibleSection << F::Dimension2
        << "尺寸2（腰厚d(mm)）须小于尺寸3（腿宽b(mm)）和尺寸1（高度h(mm)）";
    QTest::newRow("I-beam web as high as the beam")
        << "工字钢|304|||40|40|68|1|1||" << Error::ImpossibleSection << F::Dimension2
        << "尺寸2（腰厚d(mm)）须小于尺寸3（腿宽b(mm)）和尺寸1（高度h(mm)）";

    QTest::newRow("neither length nor target")
        << "圆钢|304|||10||||1||" << Error::LengthAndTargetMissing << F::Length
        << "长度和目标重量须填写一项";
    QTest::newRow("length not a number")
        << "圆钢|304|||10|||六米|1||" << Error::NotANumber << F::Length << "长度不是数字";
    QTest::newRow("length zero") << "圆钢|304|||10|||0|1||" << Error::NotPositive << F::Length
                                 << "长度须大于 0";
    QTest::newRow("length beyond 10000 m") << "圆钢|304|||10|||10000.001|1||" << Error::TooLarge
                                           << F::Length << "长度不能大于 10000 m";
    QTest::newRow("length below a millimetre")
        << "圆钢|304|||10|||1.0005|1||" << Error::TooManyDecimals << F::Length
        << "长度最多 3 位小数";
    QTest::newRow("length disagrees with target")
        << "圆钢|304|||50|||16.051|2|500|" << Error::LengthDisagreesWithTarget << F::Length
        << "长度与目标重量不符：目标重量所需的长度为 16.052 m";
    QTest::newRow("pieces missing")
        << "圆钢|304|||10|||1|||" << Error::Missing << F::Pieces << "件数未填写";
    QTest::newRow("pieces not whole")
        << "圆钢|304|||10|||1|1.5||" << Error::NotWhole << F::Pieces << "件数须为整数";
    QTest::newRow("pieces zero") << "圆钢|304|||10|||1|0||" << Error::TooSmall << F::Pieces
                                 << "件数至少为 1";
    QTest::newRow("pieces beyond a million")
        << "圆钢|304|||10|||1|1000001||" << Error::TooLarge << F::Pieces << "件数不能大于 1000000";
    QTest::newRow("target negative")
        << "圆钢|304|||10||||1|-5|" << Error::NotPositive << F::TargetWeight << "目标重量须大于 0";
    QTest::newRow("target beyond its bound")
        << "圆钢|304|||10||||1|100000000.0001|" << Error::TooLarge << F::TargetWeight
        << "目标重量不能大于 100000000 kg";
    QTest::newRow("target with five decimals")
        << "圆钢|304|||10||||1|1.00001|" << Error::TooManyDecimals << F::TargetWeight
        << "目标重量最多 4 位小数";
    QTest::newRow("target beyond 10000 m")
        << "圆钢|304|||5.5||||1|2000|" << Error::TargetUnreachable << F::TargetWeight
        << "目标重量所需的长度超过 10000 m";
    QTest::newRow("target of a weightless section")
        << "圆钢|304|||0.01||||1|1|" << Error::TargetUnreachable << F::TargetWeight
        << "单重为 0，达不到目标重量";
    QTest::newRow("price negative")
        << "圆钢|304|||10|||1|1||-1" << Error::Negative << F::UnitPrice << "单价不能是负数";
    QTest::newRow("price beyond its bound") << "圆钢|304|||10|||1|1||1000000.5" << Error::TooLarge
                                            << F::UnitPrice << "单价不能大于 1000000 元/kg";
    QTest::newRow("price with five decimals")
        << "圆钢|304|||10|||1|1||1.23456" << Error::TooManyDecimals << F::UnitPrice
        << "单价最多 4 位小数";
    QTest::newRow("only a remark")
        << "|||||||||||今天送货" << Error::Missing << F::Shape << "截面未填写";
}

void TestLineEvaluator::badLines()
{
    QFETCH(QString, typed);
    QFETCH(Error, error);
    QFETCH(TakeoffField, field);
    QFETCH(QString, reason);

    const TakeoffLine line = lineOf(typed);
    const TakeoffLine before = line;
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY(figures.isError());
    QCOMPARE(figures.error, error);
    QCOMPARE(figures.errorField, field);
    QVERIFY2(text(figures.reason()).contains(reason), qPrintable(text(figures.reason())));
    QVERIFY(line == before);
    for (TakeoffField computed : {TakeoffField::UnitWeight, TakeoffField::PieceWeight,
                                  TakeoffField::TotalWeight, TakeoffField::Amount})
        QVERIFY(LineEvaluator::shownText(line, figures, computed).empty());
}

void TestLineEvaluator::blankLineCountsForNothing()
{
    for (const char *typed : {"||||||||||", " | |\t||||||||"}) {
        const LineFigures figures = LineEvaluator::evaluate(lineOf(typed));
        QVERIFY(figures.isBlank());
        QCOMPARE(figures.reason(), std::string());
    }
}

void TestLineEvaluator::targetLengthIsTheShortestReaching_data()
{
    QTest::addColumn<QString>("shapeAndSizes"); // 截面|牌号|密度|型号类别|尺寸1|尺寸2|尺寸3
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("target");

    QTest::newRow("round 50, 2 pieces, 500 kg") << "圆钢|304|||50||"
                                                << "2"
                                                << "500";
    QTest::newRow("angle, 7 pieces, odd target") << "等边角钢|304|||40|4|"
                                                 << "7"
                                                 << "123.4567";
    QTest::newRow("plate, one piece, tiny target") << "钢板|316L|||1.5|2|"
                                                   << "1"
                                                   << "0.0001";
    QTest::newRow("pipe, many pieces") << "无缝钢管|304|7.98||57|3.5|"
                                       << "997"
                                       << "100000";
}

// The length found reaches the target and one millimetre less does not.
void TestLineEvaluator::targetLengthIsTheShortestReaching()
{
    QFETCH(QString, shapeAndSizes);
    QFETCH(QString, pieces);
    QFETCH(QString, target);

    const LineFigures figures =
        LineEvaluator::evaluate(lineOf(shapeAndSizes + "||" + pieces + "|" + target + "|"));
    QVERIFY2(figures.isValid(), qPrintable(text(figures.reason())));
    const auto targetUnits = static_cast<__int128>(std::llround(target.toDouble() * 10000));
    QVERIFY(figures.totalWeight() >= targetUnits);

    auto totalAt = [&](std::int64_t millimetres) {
        const TakeoffLine shorter = lineOf(
            shapeAndSizes + "|" + QString::fromStdString(LineEvaluator::lengthText(millimetres)) +
            "|" + pieces + "||");
        return LineEvaluator::evaluate(shorter).totalWeight();
    };
    QCOMPARE(totalAt(figures.lengthMillimetres) == figures.totalWeight(), true);
    if (figures.lengthMillimetres > 1)
        QVERIFY(totalAt(figures.lengthMillimetres - 1) < targetUnits);
}

void TestLineEvaluator::shownTexts()
{
    const TakeoffLine target = lineOf("圆钢|304|||50||||2|500|");
    const LineFigures figures = LineEvaluator::evaluate(target);
    QCOMPARE(LineEvaluator::shownText(target, figures, TakeoffField::Length), "16.052");
    QCOMPARE(LineEvaluator::shownText(target, figures, TakeoffField::TargetWeight), "500");
    QCOMPARE(LineEvaluator::shownText(target, figures, TakeoffField::TotalWeight), "500.0198");
    QCOMPARE(LineEvaluator::shownText(target, figures, TakeoffField::Amount), "");

    QCOMPARE(tarvello::DecimalText::format(186900000, 4), "18690.0000");
    QCOMPARE(tarvello::DecimalText::format(5, 4), "0.0005");
    QCOMPARE(tarvello::DecimalText::format(-123, 2), "-1.23");
    QCOMPARE(tarvello::DecimalText::format(0, 2), "0.00");
    QCOMPARE(tarvello::DecimalText::format(42, 0), "42");
    const __int128 large = static_cast<__int128>(1) << 100;
    QCOMPARE(tarvello::DecimalText::format(large, 2), "12676506002282294014967032053.76");
}

void TestLineEvaluator::gradeAliases_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("density"); // typed, or ""
    QTest::addColumn<QStringList>("dimensions");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("unitWeight");
    QTest::addColumn<QString>("pieceWeight");
    QTest::addColumn<QString>("totalWeight");

    const QStringList bar{"50"};
    QTest::newRow("SUS304 is 304") << "圆钢"
                                   << "SUS304"
                                   << "" << bar << "6"
                                   << "20"
                                   << "15.5750"
                                   << "93.4500"
                                   << "1869.0000";
    QTest::newRow("GB name of 304") << "圆钢"
                                    << "06Cr19Ni10"
                                    << "" << bar << "6"
                                    << "20"
                                    << "15.5750"
                                    << "93.4500"
                                    << "1869.0000";
    // 2205 round bar Φ50: 15.575 × 7.80 ÷ 7.93 = 15.31967… → 15.3197; × 6 = 91.9182; × 2.
    QTest::newRow("2205 by S31803") << "圆钢"
                                    << "S31803"
                                    << "" << bar << "6"
                                    << "2"
                                    << "15.3197"
                                    << "91.9182"
                                    << "183.8364";
    // 904L plate 1.5 m × 10 mm: 118.95 × 8.00 ÷ 7.93 = 120 exactly; × 2 m = 240; × 3.
    QTest::newRow("904L by N08904") << "钢板"
                                    << "N08904"
                                    << "" << QStringList{"1.5", "10"} << "2"
                                    << "3"
                                    << "120.0000"
                                    << "240.0000"
                                    << "720.0000";
    QTest::newRow("a typed 密度 wins over the grade's own") << "圆钢"
                                                            << "2205"
                                                            << "7.93" << bar << "6"
                                                            << "20"
                                                            << "15.5750"
                                                            << "93.4500"
                                                            << "1869.0000";
}

// 牌号 read through the grade table: aliases as their grade, own densities as a typed 密度.
void TestLineEvaluator::gradeAliases()
{
    QFETCH(QString, shape);
    QFETCH(QString, grade);
    QFETCH(QString, density);
    QFETCH(QStringList, dimensions);
    QFETCH(QString, length);
    QFETCH(QString, pieces);
    QFETCH(QString, unitWeight);
    QFETCH(QString, pieceWeight);
    QFETCH(QString, totalWeight);

    using F = TakeoffField;
    TakeoffLine line;
    line.setField(F::Shape, shape.toStdString());
    line.setField(F::Grade, grade.toStdString());
    line.setField(F::Density, density.toStdString());
    const F dimensionFields[] = {F::Dimension1, F::Dimension2, F::Dimension3};
    for (int i = 0; i < dimensions.size(); ++i)
        line.setField(dimensionFields[i], dimensions[i].toStdString());
    line.setField(F::Length, length.toStdString());
    line.setField(F::Pieces, pieces.toStdString());
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY2(figures.isValid(), qPrintable(text(figures.reason())));
    QCOMPARE(text(LineEvaluator::shownText(line, figures, F::UnitWeight)), unitWeight);
    QCOMPARE(text(LineEvaluator::shownText(line, figures, F::PieceWeight)), pieceWeight);
    QCOMPARE(text(LineEvaluator::shownText(line, figures, F::TotalWeight)), totalWeight);
}

void TestLineEvaluator::aliasesComputeAsTheirGrade_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("grade");

    QTest::newRow("JIS 316L") << "SUS316L"
                              << "316L";
    QTest::newRow("old GB 316L") << "00Cr17Ni14Mo2"
                                 << "316L";
    QTest::newRow("old GB 410") << "1Cr13"
                                << "410";
    QTest::newRow("spaced JIS 430") << "sus 430"
                                    << "430";
    QTest::newRow("EN 321") << "1.4541"
                            << "321";
}

// An alias of one of the calculator's grades gives that grade's figures, group and all.
void TestLineEvaluator::aliasesComputeAsTheirGrade()
{
    QFETCH(QString, alias);
    QFETCH(QString, grade);

    using F = TakeoffField;
    TakeoffLine line;
    line.setField(F::Shape, "无缝钢管");
    line.setField(F::Dimension1, "57");
    line.setField(F::Dimension2, "3.5");
    line.setField(F::Length, "6");
    line.setField(F::Pieces, "7");
    line.setField(F::Grade, grade.toStdString());
    const LineFigures canonical = LineEvaluator::evaluate(line);
    line.setField(F::Grade, alias.toStdString());
    const LineFigures aliased = LineEvaluator::evaluate(line);
    QVERIFY(canonical.isValid() && aliased.isValid());
    QCOMPARE(aliased.unitWeight, canonical.unitWeight);
    QCOMPARE(aliased.totalWeight(), canonical.totalWeight());
    line.setField(F::Grade, "304");
    QVERIFY(grade == "321" || LineEvaluator::evaluate(line).unitWeight != aliased.unitWeight);
}

QTEST_GUILESS_MAIN(TestLineEvaluator)
#include "tst_lineevaluator.moc"
