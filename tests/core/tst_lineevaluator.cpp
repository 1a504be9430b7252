#include "GradeList.h"
#include "LineEvaluator.h"
#include "NumberFormat.h"
#include "PricedLine.h"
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
Q_DECLARE_METATYPE(LineFigures::Quantities)
Q_DECLARE_METATYPE(LineFigures::Warning)
Q_DECLARE_METATYPE(tarvello::PriceUnit::Kind)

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
    void sizeTextLines_data();
    void sizeTextLines();
    void sizeTextRefusals_data();
    void sizeTextRefusals();
    void cellUnits_data();
    void cellUnits();
    void amountsByPriceUnit_data();
    void amountsByPriceUnit();
    void charges_data();
    void charges();
    void whichQuantityIsComputed_data();
    void whichQuantityIsComputed();
    void warnings_data();
    void warnings();
};

namespace {

// "截面|牌号|密度|型号类别|尺寸1|尺寸2|尺寸3|长度|件数|目标重量|单价|备注|计价单位|过磅重量|规格":
// the typed fields a line's figures follow from, as a compact row (the later ones may be left off).
TakeoffLine lineOf(const QString &typed)
{
    using F = TakeoffField;
    static constexpr std::array<F, 15> order{
        F::Shape,      F::Grade,      F::Density,   F::SectionClass,  F::Dimension1,
        F::Dimension2, F::Dimension3, F::Length,    F::Pieces,        F::TargetWeight,
        F::UnitPrice,  F::Remark,     F::PriceUnit, F::WeighedWeight, F::SizeText};
    TakeoffLine line;
    const QStringList fields = typed.split('|');
    for (int i = 0; i < fields.size(); ++i)
        line.setField(order.at(static_cast<std::size_t>(i)), fields[i].toStdString());
    return line;
}

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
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
    // The widest plate that is no error (5 m), every other field at its bound.
    QTest::newRow("largest line") << "钢板|304|||5|10000||10000|1000000||1000000"
                                  << "396500.0000"
                                  << "3965000000.0000"
                                  << "3965000000000000.0000"
                                  << "3965000000000000000000.00"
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
    QCOMPARE(figures.lengthComputed(), !line.field(TakeoffField::TargetWeight).empty());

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
    QTest::newRow("digit grouping misplaced") << "圆钢|304|||1,00|||1|1||" << Error::NotANumber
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

    // 计价单位 and 单价 by its unit.
    QTest::newRow("price unit unknown")
        << "圆钢|304|||50|||6|20||25||元/斤" << Error::UnknownUnit << F::PriceUnit
        << "计价单位须为以下之一：元/kg（或留空）、元/公斤";
    QTest::newRow("negative price on goods")
        << "圆钢|304|||50|||6|20||-25" << Error::Negative << F::UnitPrice << "单价不能是负数";
    QTest::newRow("price per kg above its bound")
        << "圆钢|304|||50|||6|20||1000000.0001" << Error::TooLarge << F::UnitPrice
        << "单价不能大于 1000000 元/kg";
    QTest::newRow("price per tonne above its bound")
        << "圆钢|304|||50|||6|20||1000000000.0001||元/吨" << Error::TooLarge << F::UnitPrice
        << "单价不能大于 1000000000 元/吨";
    QTest::newRow("price per piece above its bound")
        << "圆钢|304|||50|||6|20||100000000.5||元/支" << Error::TooLarge << F::UnitPrice
        << "单价不能大于 100000000 元/件";
    QTest::newRow("weight line priced per piece")
        << "圆钢|304|||50|||||500|25||元/件" << Error::WeightLineByCount << F::PriceUnit
        << "只填目标重量的行按重量计价";
    QTest::newRow("weight line priced per metre")
        << "圆钢|304|||50|||||500|25||元/米" << Error::WeightLineByCount << F::PriceUnit
        << "只填目标重量的行按重量计价";

    // 过磅重量.
    QTest::newRow("weighed zero") << "圆钢|304|||50|||6|20|||||0" << Error::WeighedNotPositive
                                  << F::WeighedWeight << "过磅重量须大于 0";
    QTest::newRow("weighed negative")
        << "圆钢|304|||50|||6|20|||||-1869" << Error::WeighedNotPositive << F::WeighedWeight
        << "过磅重量须大于 0";
    QTest::newRow("weighed not a number") << "圆钢|304|||50|||6|20|||||两吨" << Error::NotANumber
                                          << F::WeighedWeight << "过磅重量不是数字";
    QTest::newRow("weighed with five decimals")
        << "圆钢|304|||50|||6|20|||||1869.00001" << Error::TooManyDecimals << F::WeighedWeight
        << "过磅重量最多 4 位小数";
    // 100 × 1869.0000 kg is the most.
    QTest::newRow("weighed above 100 times")
        << "圆钢|304|||50|||6|20|||||186900.0001" << Error::WeighedTooLarge << F::WeighedWeight
        << "过磅重量不能超过理论重量的 100 倍";
    QTest::newRow("weighed above its bound")
        << "圆钢|304|||50|||6|20|||||100000000.0001" << Error::TooLarge << F::WeighedWeight
        << "过磅重量不能大于 100000000 kg";

    // 费用 lines: no section, no weight, 金额 by count.
    QTest::newRow("charge with a dimension")
        << "运费||||50||||||300" << Error::ChargeHasDimensions << F::Dimension1 << "费用行不填尺寸";
    QTest::newRow("charge with a size in the trade's notation")
        << "切割费||||||||||5||||Φ50" << Error::ChargeHasDimensions << F::SizeText
        << "费用行不填尺寸";
    QTest::newRow("charge with a class") << "加工费|||a|||||||5" << Error::ChargeHasDimensions
                                         << F::SectionClass << "费用行不填尺寸";
    QTest::newRow("charge with a density") << "运费||7.9||||||||300" << Error::ChargeHasWeight
                                           << F::Density << "费用行不填目标重量和过磅重量";
    QTest::newRow("charge with a target weight")
        << "运费|||||||||500|300" << Error::ChargeHasWeight << F::TargetWeight
        << "费用行不填目标重量和过磅重量";
    QTest::newRow("charge weighed") << "运费||||||||||300|||10" << Error::ChargeHasWeight
                                    << F::WeighedWeight << "费用行不填目标重量和过磅重量";
    QTest::newRow("charge priced by weight") << "运费||||||||||300||元/kg" << Error::ChargeByWeight
                                             << F::PriceUnit << "费用行按元/件或元/米计价";
    QTest::newRow("charge per piece with a length")
        << "切割费|||||||6|2||5" << Error::ChargeHasDimensions << F::Length << "费用行不填尺寸";
    QTest::newRow("charge per metre without a length")
        << "切割费||||||||2||5||元/米" << Error::MetreWithoutLength << F::Length
        << "按元/米计价须填写长度";
    QTest::newRow("charge with no whole pieces")
        << "切割费||||||||1.5||5" << Error::NotWhole << F::Pieces << "件数须为整数";

    // Plausibility and the quantities given.
    QTest::newRow("plate width in millimetres")
        << "钢板|316L|||2000|10||6|1" << Error::PlateTooWide << F::Dimension1
        << "宽度按米填写：2000 是否应为 2？";
    QTest::newRow("plate width just above 5 m")
        << "钢板|316L|||5.5|10||6|1" << Error::PlateTooWide << F::Dimension1
        << "宽度按米填写：5.5 是否应为 0.0055？";
    QTest::newRow("a target needing more pieces than the bound")
        << "圆钢|304|||10|||0.01||100000000" << Error::PiecesUnreachable << F::Pieces
        << "目标重量所需的件数超过 1000000";
    QTest::newRow("a piece weighing nothing never reaches a target")
        << "圆钢|304|||1|||0.001||5" << Error::TargetUnreachable << F::Pieces
        << "单件重为 0，达不到目标重量";
    // 10 pieces of 100 kg need 6.421 m (155750 × L ≥ 999999500); 6 m takes 11 pieces.
    QTest::newRow("all three, neither computed")
        << "圆钢|304|||50|||6|10|1000" << Error::LengthDisagreesWithTarget << F::Length
        << "目标重量所需的长度为 6.421 m";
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

void TestLineEvaluator::amountsByPriceUnit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pricingWeight"); // 计价重量
    QTest::addColumn<QString>("amount");

    // Φ50 304: 15.5750 kg/m, 6 m a piece 93.4500 kg, 20 pieces 1869.0000 kg.
    QTest::newRow("per kg: 1869.0000 × 25") << "圆钢|304|||50|||6|20||25"
                                            << "1869.0000"
                                            << "46725.00";
    QTest::newRow("per kg weighed: 1880 × 25") << "圆钢|304|||50|||6|20||25|||1880"
                                               << "1880.0000"
                                               << "47000.00";
    QTest::newRow("per kg as 元/公斤") << "圆钢|304|||50|||6|20||25||元/公斤"
                                       << "1869.0000"
                                       << "46725.00";
    QTest::newRow("per tonne: 1869.0000 × 25000 ÷ 1000") << "圆钢|304|||50|||6|20||25000||元/吨"
                                                         << "1869.0000"
                                                         << "46725.00";
    // 1850.1234 × 23456.78 ÷ 1000 = 43397.937566652: rounded once, at the end.
    QTest::newRow("per tonne weighed") << "圆钢|304|||50|||6|20||23456.78||元/t|1850.1234"
                                       << "1850.1234"
                                       << "43397.94";
    // □10: 0.7930 × 2.5 = 1.9825 a piece, × 4 = 7.9300 kg; × 1500 ÷ 1000 = 11.895, half up.
    QTest::newRow("per tonne, half up") << "方钢|304|||10|||2.5|4||1500||元/吨"
                                        << "7.9300"
                                        << "11.90";
    QTest::newRow("per piece: 20 × 120.5, the weighed weight aside")
        << "圆钢|304|||50|||6|20||120.5||元/支|1880"
        << "1880.0000"
        << "2410.00";
    QTest::newRow("元/张 on a round bar is per piece") << "圆钢|304|||50|||6|20||120.5||元/张"
                                                       << "1869.0000"
                                                       << "2410.00";
    QTest::newRow("per metre: 20 × 6 × 8.5") << "圆钢|304|||50|||6|20||8.5||元/米"
                                             << "1869.0000"
                                             << "1020.00";
    // 3 × 1.234 × 10.1234 = 37.4768268; a piece at a time would make 3 × 12.49 = 37.47.
    QTest::newRow("per metre, rounded once") << "六角钢|304|||10|||1.234|3||10.1234||元/m"
                                             << "2.5422"
                                             << "37.48";
    QTest::newRow("weight line: 500 × 25") << "圆钢|304|||50|||||500|25"
                                           << "500.0000"
                                           << "12500.00";
    QTest::newRow("weight line weighed, per tonne: 1987.5 × 24000 ÷ 1000")
        << "圆钢|304|||50|||||2000|24000||元/吨|1987.5"
        << "1987.5000"
        << "47700.00";
    // 6 m pieces of 93.4500 kg: 11 reach 1000 kg, 1027.9500 kg.
    QTest::newRow("pieces from a weight, per piece: 11 × 120")
        << "圆钢|304|||50|||6||1000|120||元/件"
        << "1027.9500"
        << "1320.00";
    QTest::newRow("pieces from a weight, per kg: 1027.95 × 25") << "圆钢|304|||50|||6||1000|25"
                                                                << "1027.9500"
                                                                << "25698.75";
}

void TestLineEvaluator::amountsByPriceUnit()
{
    QFETCH(QString, typed);
    QFETCH(QString, pricingWeight);
    QFETCH(QString, amount);

    const TakeoffLine line = lineOf(typed);
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY2(figures.isValid(), qPrintable(text(figures.reason())));
    QCOMPARE(text(tarvello::DecimalText::format(figures.pricingWeight(), 4)), pricingWeight);
    QCOMPARE(text(LineEvaluator::shownText(line, figures, TakeoffField::Amount)), amount);
    const tarvello::PricedLine priced = figures.pricedLine();
    QVERIFY(!priced.isCharge);
    QCOMPARE(text(tarvello::DecimalText::format(priced.pricingWeight(), 4)), pricingWeight);
    QCOMPARE(text(tarvello::DecimalText::format(priced.amount, 2)), amount);
}

void TestLineEvaluator::charges_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("amount"); // "" without 单价
    QTest::addColumn<tarvello::PriceUnit::Kind>("unit");

    using Kind = tarvello::PriceUnit::Kind;
    QTest::newRow("one charge, no unit: per piece") << "运费||||||||||300"
                                                    << "300.00" << Kind::PerPiece;
    QTest::newRow("per piece: 12 × 5") << "切割费||||||||12||5"
                                       << "60.00" << Kind::PerPiece;
    QTest::newRow("per metre: 10 × 6 × 2.5") << "加工费|||||||6|10||2.5||元/米"
                                             << "150.00" << Kind::PerMetre;
    QTest::newRow("a discount") << "优惠||||||||||-100"
                                << "-100.00" << Kind::PerPiece;
    QTest::newRow("rounding off, below a yuan") << "抹零||||||||||-0.35"
                                                << "-0.35" << Kind::PerPiece;
    QTest::newRow("a grade and a remark are no fault") << "包装费|304|||||||2||15.5|木箱"
                                                       << "31.00" << Kind::PerPiece;
    QTest::newRow("no price yet") << "费用|||||||||||备注"
                                  << "" << Kind::PerPiece;
}

// A charge has 金额 alone: no weight of any kind, nothing computed beside it.
void TestLineEvaluator::charges()
{
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(tarvello::PriceUnit::Kind, unit);

    const TakeoffLine line = lineOf(typed);
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY2(figures.isValid(), qPrintable(text(figures.reason())));
    QVERIFY(figures.isCharge());
    QCOMPARE(figures.priceUnit, unit);
    QCOMPARE(text(LineEvaluator::shownText(line, figures, TakeoffField::Amount)), amount);
    for (TakeoffField field : {TakeoffField::UnitWeight, TakeoffField::PieceWeight,
                               TakeoffField::TotalWeight, TakeoffField::Length})
        QVERIFY(!figures.figure(field));
    QCOMPARE(figures.totalWeight(), 0);
    const tarvello::PricedLine priced = figures.pricedLine();
    QVERIFY(priced.isCharge);
    QCOMPARE(priced.totalWeight, 0);
    QCOMPARE(
        text(priced.amount == 0 ? std::string() : tarvello::DecimalText::format(priced.amount, 2)),
        amount);
}

void TestLineEvaluator::whichQuantityIsComputed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<LineFigures::Quantities>("quantities");
    QTest::addColumn<QString>("length"); // 长度, 件数, 单件重 and 总重 as shown
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("pieceWeight");
    QTest::addColumn<QString>("totalWeight");

    using Q = LineFigures::Quantities;
    // Φ50 304: 15.5750 kg/m; 6 m a piece 93.4500 kg.
    QTest::newRow("长度 and 件数") << "圆钢|304|||50|||6|20" << Q::LengthAndPieces << "6"
                                   << "20"
                                   << "93.4500"
                                   << "1869.0000";
    QTest::newRow("件数 and 目标重量: the length")
        << "圆钢|304|||50||||2|500" << Q::LengthFromTarget << "16.052"
        << "2"
        << "250.0099"
        << "500.0198";
    // 1000 ÷ 93.45 = 10.7: 11 pieces.
    QTest::newRow("长度 and 目标重量: the pieces")
        << "圆钢|304|||50|||6||1000" << Q::PiecesFromTarget << "6"
        << "11"
        << "93.4500"
        << "1027.9500";
    QTest::newRow("pieces reaching the weight exactly")
        << "圆钢|304|||50|||6||934.5" << Q::PiecesFromTarget << "6"
        << "10"
        << "93.4500"
        << "934.5000";
    QTest::newRow("目标重量 alone: a weight line") << "圆钢|304|||50|||||500" << Q::WeightOnly << ""
                                                   << ""
                                                   << ""
                                                   << "500.0000";
    QTest::newRow("all three, the length the pieces need")
        << "圆钢|304|||50|||16.052|2|500" << Q::LengthFromTarget << "16.052"
        << "2"
        << "250.0099"
        << "500.0198";
    QTest::newRow("all three, the fewest pieces of the length")
        << "圆钢|304|||50|||6|11|1000" << Q::PiecesFromTarget << "6"
        << "11"
        << "93.4500"
        << "1027.9500";
    // 10 × 93.45 is 934.5 exactly, and 6 m is also the shortest length for 10 pieces: the
    // length as a computed one is written decides.
    QTest::newRow("all three, both hold, the length written as computed")
        << "圆钢|304|||50|||6.000|10|934.5" << Q::LengthFromTarget << "6.000"
        << "10"
        << "93.4500"
        << "934.5000";
    QTest::newRow("all three, both hold, the length as typed")
        << "圆钢|304|||50|||6|10|934.5" << Q::PiecesFromTarget << "6"
        << "10"
        << "93.4500"
        << "934.5000";
}

void TestLineEvaluator::whichQuantityIsComputed()
{
    QFETCH(QString, typed);
    QFETCH(LineFigures::Quantities, quantities);
    QFETCH(QString, length);
    QFETCH(QString, pieces);
    QFETCH(QString, pieceWeight);
    QFETCH(QString, totalWeight);

    const TakeoffLine line = lineOf(typed);
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY2(figures.isValid(), qPrintable(text(figures.reason())));
    QCOMPARE(figures.quantities, quantities);
    const auto shown = [&](TakeoffField field) {
        return text(LineEvaluator::shownText(line, figures, field));
    };
    QCOMPARE(shown(TakeoffField::Length), length);
    QCOMPARE(shown(TakeoffField::Pieces), pieces);
    QCOMPARE(shown(TakeoffField::PieceWeight), pieceWeight);
    QCOMPARE(shown(TakeoffField::TotalWeight), totalWeight);
    QCOMPARE(figures.figure(TakeoffField::Pieces).has_value(), figures.piecesComputed());
    QCOMPARE(figures.figure(TakeoffField::Length).has_value(), figures.lengthComputed());
}

void TestLineEvaluator::warnings_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<LineFigures::Warning>("warning");
    QTest::addColumn<TakeoffField>("field");
    QTest::addColumn<QString>("reason");

    using W = LineFigures::Warning;
    using F = TakeoffField;
    QTest::newRow("100 m is no warning") << "圆钢|304|||50|||100|1" << W::None << F::Length << "";
    QTest::newRow("a length above 100 m")
        << "圆钢|304|||50|||100.001|1" << W::LongLength << F::Length << "长度超过 100 m，请核对";
    // Φ10: 0.6230 kg/m; 100 kg need 160.514 m.
    QTest::newRow("a computed length above 100 m")
        << "圆钢|304|||10||||1|100" << W::LongComputedLength << F::Length
        << "由目标重量算出的长度超过 100 m";
    // Φ200: 246.7500 kg/m, 41 m a piece 10116.7500 kg; 40 m 9870 kg.
    QTest::newRow("a piece above 10 t")
        << "圆钢|304|||200|||41|1" << W::HeavyPiece << F::PieceWeight << "单件重超过 10 t";
    QTest::newRow("a piece below 10 t") << "圆钢|304|||200|||40|1" << W::None << F::Length << "";
    // 10 % of 1869.0000 kg is 186.9 kg.
    QTest::newRow("weighed 11 % heavier") << "圆钢|304|||50|||6|20|||||2075" << W::WeighedFarOff
                                          << F::WeighedWeight << "过磅重量与理论重量相差超过 10 %";
    QTest::newRow("weighed exactly 10 % lighter")
        << "圆钢|304|||50|||6|20|||||1682.1" << W::None << F::Length << "";
    QTest::newRow("weighed a little more than 10 % lighter")
        << "圆钢|304|||50|||6|20|||||1682.0999" << W::WeighedFarOff << F::WeighedWeight
        << "相差超过 10 %";
    QTest::newRow("the first in column order")
        << "圆钢|304|||50|||101|1|||||200" << W::LongLength << F::Length << "长度超过 100 m";
}

// A warning leaves the line valid, with all its figures.
void TestLineEvaluator::warnings()
{
    QFETCH(QString, typed);
    QFETCH(LineFigures::Warning, warning);
    QFETCH(TakeoffField, field);
    QFETCH(QString, reason);

    const LineFigures figures = LineEvaluator::evaluate(lineOf(typed));
    QVERIFY2(figures.isValid(), qPrintable(text(figures.reason())));
    QCOMPARE(figures.warning, warning);
    QCOMPARE(figures.hasWarning(), warning != LineFigures::Warning::None);
    QVERIFY(figures.totalWeight() > 0);
    if (warning == LineFigures::Warning::None)
        return;
    QCOMPARE(figures.warningField(), field);
    QVERIFY2(text(figures.warningReason()).contains(reason),
             qPrintable(text(figures.warningReason())));
}

namespace {

// A 304 line from "截面|规格|尺寸1|尺寸2|尺寸3|型号类别|长度|件数".
TakeoffLine sizeTextLine(const QString &typed)
{
    using F = TakeoffField;
    static constexpr std::array<F, 8> order{F::Shape,      F::SizeText,   F::Dimension1,
                                            F::Dimension2, F::Dimension3, F::SectionClass,
                                            F::Length,     F::Pieces};
    TakeoffLine line;
    line.setField(F::Grade, "304");
    const QStringList fields = typed.split('|');
    for (int i = 0; i < fields.size(); ++i)
        line.setField(order.at(static_cast<std::size_t>(i)), fields[i].toStdString());
    return line;
}

} // namespace

void TestLineEvaluator::sizeTextLines_data()
{
    QTest::addColumn<QString>("withSizeText"); // 尺寸 left empty
    QTest::addColumn<QString>("typed");        // the same section typed in 尺寸
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("length"); // the length used

    using namespace tarvello;
    QTest::newRow("round bar") << "圆钢|Φ50|||||6|20"
                               << "圆钢||50||||6|20" << int(RoundBar) << "6.000";
    QTest::newRow("round bar with its length in mm")
        << "圆钢|Φ50×6000||||||20"
        << "圆钢||50||||6|20" << int(RoundBar) << "6.000";
    QTest::newRow("round bar with its length in m")
        << "圆钢|φ50*6m||||||20"
        << "圆钢||50||||6|20" << int(RoundBar) << "6.000";
    QTest::newRow("square bar") << "方钢|50×50|||||2|1"
                                << "方钢||50||||2|1" << int(SquareBar) << "2.000";
    QTest::newRow("hexagon bar") << "六角钢|S22|||||3|2"
                                 << "六角钢||22||||3|2" << int(HexagonBar) << "3.000";
    QTest::newRow("octagon bar") << "八角钢|S22|||||3|2"
                                 << "八角钢||22||||3|2" << int(OctagonBar) << "3.000";
    QTest::newRow("flat bar") << "扁钢|50×5|||||6|10"
                              << "扁钢||50|5|||6|10" << int(FlatBar) << "6.000";
    QTest::newRow("flat bar, thickness first") << "扁钢|5*50|||||6|10"
                                               << "扁钢||50|5|||6|10" << int(FlatBar) << "6.000";
    QTest::newRow("equal angle") << "等边角钢|L50×5|||||6|4"
                                 << "等边角钢||50|5|||6|4" << int(EqualAngle) << "6.000";
    QTest::newRow("unequal angle") << "不等边角钢|75×50×6|||||6|4"
                                   << "不等边角钢||75|6|50||6|4" << int(UnequalAngle) << "6.000";
    QTest::newRow("pipe") << "无缝钢管|Φ57×3.5|||||6|7"
                          << "无缝钢管||57|3.5|||6|7" << int(SeamlessPipe) << "6.000";
    QTest::newRow("channel by its designation")
        << "槽钢|[10#|||||6|2"
        << "槽钢||100|5.3|48||6|2" << int(Channel) << "6.000";
    QTest::newRow("I-beam with its class") << "工字钢|I20a|||||6|2"
                                           << "工字钢||200|7|100|a|6|2" << int(IBeam) << "6.000";
    QTest::newRow("plate, width in mm") << "钢板|10×1500|||||2|3"
                                        << "钢板||1.5|10|||2|3" << int(Plate) << "2.000";
    QTest::newRow("plate with its length") << "钢板|3.0*1219*2438||||||1"
                                           << "钢板||1.219|3|||2.438|1" << int(Plate) << "2.438";
    QTest::newRow("rectangular tube")
        << "方管/矩形管|40×40×2|||||6|5"
        << "方管/矩形管||40|2|40||6|5" << int(RectangularTube) << "6.000";
    QTest::newRow("no 截面: Φ with a wall is a pipe")
        << "|Φ57×3.5|||||6|7"
        << "无缝钢管||57|3.5|||6|7" << int(SeamlessPipe) << "6.000";
    QTest::newRow("no 截面: L by its legs")
        << "|L75×50×6|||||6|4"
        << "不等边角钢||75|6|50||6|4" << int(UnequalAngle) << "6.000";
    QTest::newRow("规格 agreeing with typed 尺寸")
        << "扁钢|50×5|50|5|||6|10"
        << "扁钢||50|5|||6|10" << int(FlatBar) << "6.000";
}

// A 规格 alone computes what the same section typed in 尺寸 computes; the typed fields stay.
void TestLineEvaluator::sizeTextLines()
{
    QFETCH(QString, withSizeText);
    QFETCH(QString, typed);
    QFETCH(int, shape);
    QFETCH(QString, length);

    const TakeoffLine line = sizeTextLine(withSizeText);
    const TakeoffLine copy = line;
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY2(figures.isValid(), qPrintable(text(LineEvaluator::reason(line, figures))));
    const LineFigures expected = LineEvaluator::evaluate(sizeTextLine(typed));
    QVERIFY(expected.isValid());
    QCOMPARE(int(figures.shape), shape);
    QCOMPARE(figures.unitWeight, expected.unitWeight);
    QCOMPARE(figures.pieceWeight, expected.pieceWeight);
    QCOMPARE(figures.totalWeight(), expected.totalWeight());
    QCOMPARE(text(LineEvaluator::lengthText(figures.lengthMillimetres)), length);
    QVERIFY(line == copy);
}

void TestLineEvaluator::sizeTextRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Error>("error"); // Error::None for a warning
    QTest::addColumn<TakeoffField>("field");
    QTest::addColumn<QString>("reason"); // part of LineEvaluator::reason or the warning

    using F = TakeoffField;
    QTest::newRow("fits no form") << "扁钢|50/5|||||6|1" << Error::SizeTextUnreadable << F::SizeText
                                  << "w×d";
    QTest::newRow("prefix against 截面")
        << "扁钢|L50×5|||||6|1" << Error::SizeTextUnreadable << F::SizeText << "L";
    QTest::newRow("designation only with letters")
        << "槽钢|[14#|||||6|1" << Error::SizeTextUnreadable << F::SizeText << "14a";
    QTest::newRow("disagrees with 尺寸")
        << "圆钢|Φ50|40||||6|1" << Error::SizeTextDisagrees << F::SizeText << "规格与尺寸不符";
    QTest::newRow("length disagrees with 长度")
        << "圆钢|Φ50×6000|||||5|1" << Error::SizeTextLengthDisagrees << F::SizeText
        << "规格中的长度与长度不符";
    QTest::newRow("no 截面, no shape in 规格")
        << "|50×5|||||6|1" << Error::Missing << F::Shape << "截面未填写";
    QTest::newRow("plate from 规格 wider than 5 m")
        << "钢板|10×6000|||||2|1" << Error::PlateTooWide << F::SizeText
        << "规格中的钢板宽度 6 m 超过 5 m";
    QTest::newRow("short length: a warning")
        << "圆钢|Φ50×6||||||1" << Error::None << F::SizeText << "是否应为 6 m";
}

void TestLineEvaluator::sizeTextRefusals()
{
    QFETCH(QString, typed);
    QFETCH(Error, error);
    QFETCH(TakeoffField, field);
    QFETCH(QString, reason);

    const TakeoffLine line = sizeTextLine(typed);
    const LineFigures figures = LineEvaluator::evaluate(line);
    if (error == Error::None) {
        QVERIFY(figures.hasWarning());
        QCOMPARE(figures.warningField(), field);
        QVERIFY2(text(figures.warningReason()).contains(reason),
                 qPrintable(text(figures.warningReason())));
        return;
    }
    QVERIFY(figures.isError());
    QCOMPARE(figures.error, error);
    QCOMPARE(figures.errorField, field);
    const QString why = text(LineEvaluator::reason(line, figures));
    QVERIFY2(why.contains(reason), qPrintable(why));
}

void TestLineEvaluator::cellUnits_data()
{
    QTest::addColumn<QString>("withUnits");
    QTest::addColumn<QString>("plain");

    QTest::newRow("6000mm in 长度") << "圆钢||50||||6000mm|20"
                                    << "圆钢||50||||6|20";
    QTest::newRow("6m in 长度") << "圆钢||50||||6m|20"
                                << "圆钢||50||||6|20";
    QTest::newRow("6米 in 长度") << "圆钢||50||||6米|20"
                                 << "圆钢||50||||6|20";
    QTest::newRow("Φ50 in a round bar's 尺寸1") << "圆钢||Φ50||||6|20"
                                                << "圆钢||50||||6|20";
    QTest::newRow("1500mm in a plate's width") << "钢板||1500mm|10|||2|3"
                                               << "钢板||1.5|10|||2|3";
    QTest::newRow("10件 in 件数") << "圆钢||50||||6|10件"
                                  << "圆钢||50||||6|10";
    QTest::newRow("10支 in 件数") << "圆钢||50||||6|10支"
                                  << "圆钢||50||||6|10";
    QTest::newRow("grouped 件数") << "圆钢||10||||1|1,200"
                                  << "圆钢||10||||1|1200";
    QTest::newRow("grouped 尺寸1") << "圆钢||1,000||||1|1"
                                   << "圆钢||1000||||1|1";
}

// Numbers typed with their unit or grouping compute as the plain numbers; the text stays.
void TestLineEvaluator::cellUnits()
{
    QFETCH(QString, withUnits);
    QFETCH(QString, plain);

    const TakeoffLine line = sizeTextLine(withUnits);
    const LineFigures figures = LineEvaluator::evaluate(line);
    QVERIFY2(figures.isValid(), qPrintable(text(LineEvaluator::reason(line, figures))));
    const LineFigures expected = LineEvaluator::evaluate(sizeTextLine(plain));
    QCOMPARE(figures.unitWeight, expected.unitWeight);
    QCOMPARE(figures.totalWeight(), expected.totalWeight());
    QCOMPARE(figures.lengthMillimetres, expected.lengthMillimetres);
    QCOMPARE(figures.pieces, expected.pieces);
    QCOMPARE(text(LineEvaluator::shownText(line, figures, TakeoffField::Length)),
             text(line.field(TakeoffField::Length)));
}

QTEST_GUILESS_MAIN(TestLineEvaluator)
#include "tst_lineevaluator.moc"
