#include "CellUnits.h"
#include "OrderVocabulary.h"
#include "ShapeCatalogue.h"

#include <QtTest>

using tarvello::CellUnits;
using tarvello::OrderColumn;
using tarvello::OrderUnit;
using tarvello::OrderVocabulary;
using tarvello::TaxHint;

Q_DECLARE_METATYPE(OrderColumn)
Q_DECLARE_METATYPE(OrderUnit)
Q_DECLARE_METATYPE(TaxHint)

// A customer's order: header names and units, product names, the 单位 column and total rows;
// and the numbers typed in cells with their units or digit grouping.
class TestOrderVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void headers_data();
    void headers();
    void headerRefusals_data();
    void headerRefusals();
    void products_data();
    void products();
    void countUnits_data();
    void countUnits();
    void totalLength_data();
    void totalLength();
    void totalRows_data();
    void totalRows();
    void cellUnits_data();
    void cellUnits();
};

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString orNone(const std::optional<std::string> &value)
{
    return value ? text(*value) : QStringLiteral("<none>");
}

} // namespace

void TestOrderVocabulary::headers_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<OrderColumn>("column");
    QTest::addColumn<OrderUnit>("unit");
    QTest::addColumn<QString>("priceUnit");
    QTest::addColumn<TaxHint>("tax");

    const auto none = OrderUnit::None;
    const auto noTax = TaxHint::None;
    QTest::newRow("材质") << "材质" << OrderColumn::Grade << none << "" << noTax;
    QTest::newRow("品名") << "品名" << OrderColumn::Shape << none << "" << noTax;
    QTest::newRow("货物名称") << "货物名称" << OrderColumn::Shape << none << "" << noTax;
    QTest::newRow("规格型号") << "规格型号" << OrderColumn::SizeText << none << "" << noTax;
    QTest::newRow("规格(mm)") << "规格(mm)" << OrderColumn::SizeText << OrderUnit::Millimetres << ""
                              << noTax;
    QTest::newRow("尺寸一") << "尺寸一" << OrderColumn::Dimension1 << none << "" << noTax;
    QTest::newRow("尺寸３ full width")
        << "尺寸３" << OrderColumn::Dimension3 << none << "" << noTax;
    QTest::newRow("厚度(mm)") << "厚度(mm)" << OrderColumn::Thickness << OrderUnit::Millimetres
                              << "" << noTax;
    QTest::newRow("宽度(m)") << "宽度(m)" << OrderColumn::Width << OrderUnit::Metres << "" << noTax;
    QTest::newRow("外径") << "外径" << OrderColumn::OuterDiameter << none << "" << noTax;
    QTest::newRow("壁厚(毫米)") << "壁厚(毫米)" << OrderColumn::Wall << OrderUnit::Millimetres << ""
                                << noTax;
    QTest::newRow("长度(mm)") << "长度(mm)" << OrderColumn::Length << OrderUnit::Millimetres << ""
                              << noTax;
    QTest::newRow("长度（毫米） full width")
        << "长度（毫米）" << OrderColumn::Length << OrderUnit::Millimetres << "" << noTax;
    QTest::newRow("长度 (米) spaced")
        << " 长度 ( 米 ) " << OrderColumn::Length << OrderUnit::Metres << "" << noTax;
    QTest::newRow("定尺(M)") << "定尺(M)" << OrderColumn::Length << OrderUnit::Metres << ""
                             << noTax;
    QTest::newRow("数量") << "数量" << OrderColumn::Pieces << none << "" << noTax;
    QTest::newRow("数量(吨)") << "数量(吨)" << OrderColumn::Pieces << OrderUnit::Tonnes << ""
                              << noTax;
    QTest::newRow("支数") << "支数" << OrderColumn::Pieces << none << "" << noTax;
    QTest::newRow("订货重量(kg)") << "订货重量(kg)" << OrderColumn::TargetWeight
                                  << OrderUnit::Kilograms << "" << noTax;
    QTest::newRow("重量(T)") << "重量(T)" << OrderColumn::TargetWeight << OrderUnit::Tonnes << ""
                             << noTax;
    QTest::newRow("过磅重量(t)") << "过磅重量(t)" << OrderColumn::WeighedWeight << OrderUnit::Tonnes
                                 << "" << noTax;
    QTest::newRow("过磅重量(千克)")
        << "过磅重量(千克)" << OrderColumn::WeighedWeight << OrderUnit::Kilograms << "" << noTax;
    QTest::newRow("单价") << "单价" << OrderColumn::UnitPrice << none << "" << noTax;
    QTest::newRow("单价(元/吨)") << "单价(元/吨)" << OrderColumn::UnitPrice << OrderUnit::PerTonne
                                 << "元/吨" << noTax;
    QTest::newRow("单价(元/t)") << "单价（元/t）" << OrderColumn::UnitPrice << OrderUnit::PerTonne
                                << "元/吨" << noTax;
    QTest::newRow("单价(元) per kg")
        << "单价(元)" << OrderColumn::UnitPrice << OrderUnit::PerKilogram << "元/kg" << noTax;
    QTest::newRow("单价(元/公斤)")
        << "单价(元/公斤)" << OrderColumn::UnitPrice << OrderUnit::PerKilogram << "元/kg" << noTax;
    QTest::newRow("单价(元/支) kept")
        << "单价(元/支)" << OrderColumn::UnitPrice << OrderUnit::PerPiece << "元/支" << noTax;
    QTest::newRow("价格(元/米)") << "价格(元/米)" << OrderColumn::UnitPrice << OrderUnit::PerMetre
                                 << "元/米" << noTax;
    QTest::newRow("含税单价") << "含税单价" << OrderColumn::UnitPrice << none << ""
                              << TaxHint::Included;
    QTest::newRow("不含税单价(元/吨)") << "不含税单价(元/吨)" << OrderColumn::UnitPrice
                                       << OrderUnit::PerTonne << "元/吨" << TaxHint::Excluded;
    QTest::newRow("密度(g/cm3)") << "密度(g/cm3)" << OrderColumn::Density
                                 << OrderUnit::GramsPerCubicCentimetre << "" << noTax;
    QTest::newRow("密度(克/立方厘米)") << "密度(克/立方厘米)" << OrderColumn::Density
                                       << OrderUnit::GramsPerCubicCentimetre << "" << noTax;
    QTest::newRow("表面处理") << "表面处理" << OrderColumn::Finish << none << "" << noTax;
    QTest::newRow("说明") << "说明" << OrderColumn::Remark << none << "" << noTax;
    QTest::newRow("单位") << "单位" << OrderColumn::Unit << none << "" << noTax;
    QTest::newRow("计价单位") << "计价单位" << OrderColumn::PriceUnit << none << "" << noTax;
    QTest::newRow("BOM before 截面")
        << "\xEF\xBB\xBF截面" << OrderColumn::Shape << none << "" << noTax;
    QTest::newRow("the list's 单重(kg/m)")
        << "单重(kg/m)" << OrderColumn::UnitWeight << OrderUnit::KilogramsPerMetre << "" << noTax;
    QTest::newRow("the list's 金额(元)")
        << "金额(元)" << OrderColumn::Amount << OrderUnit::Yuan << "" << noTax;
}

void TestOrderVocabulary::headers()
{
    QFETCH(QString, header);
    QFETCH(OrderColumn, column);
    QFETCH(OrderUnit, unit);
    QFETCH(QString, priceUnit);
    QFETCH(TaxHint, tax);

    const auto read = OrderVocabulary::readHeader(header.toStdString());
    QVERIFY2(read.ok(), read.error.c_str());
    QVERIFY(read.column);
    QCOMPARE(*read.column, column);
    QCOMPARE(read.unit, unit);
    QCOMPARE(text(read.priceUnit), priceUnit);
    QCOMPARE(read.tax, tax);
}

void TestOrderVocabulary::headerRefusals_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("known"); // a known name with a unit it does not take
    QTest::addColumn<QString>("message");

    QTest::newRow("长度 in feet") << "长度(英尺)" << true << "列“长度”的单位“英尺”无法识别";
    QTest::newRow("长度 in cm") << "长度(cm)" << true << "列“长度”";
    QTest::newRow("重量 in g") << "重量(g)" << true << "列“重量”";
    QTest::newRow("单价 per dozen") << "单价(元/打)" << true << "列“单价”";
    QTest::newRow("厚度 in m") << "厚度(m)" << true << "列“厚度”";
    QTest::newRow("尺寸1 takes none") << "尺寸1(mm)" << true << "列“尺寸1”";
    QTest::newRow("备注 takes none") << "备注(内部)" << true << "列“备注”";
    QTest::newRow("an unknown column") << "交货期" << false << "";
    QTest::newRow("an unknown column with a unit") << "运费(元)" << false << "";
}

void TestOrderVocabulary::headerRefusals()
{
    QFETCH(QString, header);
    QFETCH(bool, known);
    QFETCH(QString, message);

    const auto read = OrderVocabulary::readHeader(header.toStdString());
    QCOMPARE(read.column.has_value(), known);
    QCOMPARE(read.ok(), !known);
    QVERIFY2(text(read.error).contains(message), read.error.c_str());
}

void TestOrderVocabulary::products_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shape"); // a shape title; "" for no shape
    QTest::addColumn<bool>("angleBySize");

    QTest::newRow("不锈钢圆棒") << "不锈钢圆棒"
                                << "圆钢" << false;
    QTest::newRow("研磨棒") << "研磨棒"
                            << "圆钢" << false;
    QTest::newRow("光圆") << "光圆"
                          << "圆钢" << false;
    QTest::newRow("方棒") << "方棒"
                          << "方钢" << false;
    QTest::newRow("不锈钢六角棒") << "不锈钢六角棒"
                                  << "六角钢" << false;
    QTest::newRow("扁铁") << "扁铁"
                          << "扁钢" << false;
    QTest::newRow("角钢") << "角钢"
                          << "等边角钢" << true;
    QTest::newRow("不锈钢角铁") << "不锈钢角铁"
                                << "等边角钢" << true;
    QTest::newRow("不锈钢管") << "不锈钢管"
                              << "无缝钢管" << false;
    QTest::newRow("工业管") << "工业管"
                            << "无缝钢管" << false;
    QTest::newRow("不锈钢板") << "不锈钢板"
                              << "钢板" << false;
    QTest::newRow("不锈冷轧板") << "不锈冷轧板"
                                << "钢板" << false;
    QTest::newRow("卷板") << "卷板"
                          << "钢板" << false;
    QTest::newRow("方通") << "方通"
                          << "方管/矩形管" << false;
    QTest::newRow("a title names itself") << "不等边角钢"
                                          << "不等边角钢" << false;
    QTest::newRow("title with 不锈钢") << "不锈钢槽钢"
                                       << "槽钢" << false;
    QTest::newRow("spaced") << " 不锈钢 圆棒 "
                            << "圆钢" << false;
    QTest::newRow("unknown") << "法兰"
                             << "" << false;
    QTest::newRow("the material alone") << "不锈钢"
                                        << "" << false;
    QTest::newRow("管 alone") << "管"
                              << "" << false;
}

void TestOrderVocabulary::products()
{
    QFETCH(QString, name);
    QFETCH(QString, shape);
    QFETCH(bool, angleBySize);

    const auto product = OrderVocabulary::shapeOfProduct(name.toStdString());
    QCOMPARE(product.has_value(), !shape.isEmpty());
    if (!product)
        return;
    QCOMPARE(text(tarvello::ShapeCatalogue::lookup(product->shape)->title), shape);
    QCOMPARE(product->angleBySize, angleBySize);
}

void TestOrderVocabulary::countUnits_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("counts"); // an OrderUnit, -1 for none
    QTest::addColumn<QString>("priceUnit");

    QTest::newRow("吨") << "吨" << int(OrderUnit::Tonnes) << "元/吨";
    QTest::newRow("t") << "T" << int(OrderUnit::Tonnes) << "元/吨";
    QTest::newRow("kg") << "kg" << int(OrderUnit::Kilograms) << "元/kg";
    QTest::newRow("公斤") << "公斤" << int(OrderUnit::Kilograms) << "元/kg";
    QTest::newRow("支") << "支" << int(OrderUnit::Pieces) << "元/支";
    QTest::newRow("根") << " 根 " << int(OrderUnit::Pieces) << "元/根";
    QTest::newRow("张") << "张" << int(OrderUnit::Pieces) << "元/张";
    QTest::newRow("块") << "块" << int(OrderUnit::Pieces) << "元/块";
    QTest::newRow("件") << "件" << int(OrderUnit::Pieces) << "元/件";
    QTest::newRow("米") << "米" << int(OrderUnit::Metres) << "元/米";
    QTest::newRow("m") << "m" << int(OrderUnit::Metres) << "元/米";
    QTest::newRow("unknown") << "箱" << -1 << "";
    QTest::newRow("empty") << "" << -1 << "";
}

void TestOrderVocabulary::countUnits()
{
    QFETCH(QString, unit);
    QFETCH(int, counts);
    QFETCH(QString, priceUnit);

    const auto read = OrderVocabulary::countUnit(unit.toStdString());
    QCOMPARE(read ? int(*read) : -1, counts);
    QCOMPARE(text(OrderVocabulary::suggestedPriceUnit(unit.toStdString())), priceUnit);
}

void TestOrderVocabulary::totalLength_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("pieces");

    QTest::newRow("whole") << "18"
                           << "6"
                           << "3";
    QTest::newRow("decimals") << "12.5"
                              << "2.5"
                              << "5";
    QTest::newRow("different decimals") << "7.5"
                                        << "1.25"
                                        << "6";
    QTest::newRow("not whole") << "12.5"
                               << "6"
                               << "<none>";
    QTest::newRow("zero length") << "12"
                                 << "0"
                                 << "<none>";
    QTest::newRow("not a number") << "十二"
                                  << "6"
                                  << "<none>";
}

void TestOrderVocabulary::totalLength()
{
    QFETCH(QString, total);
    QFETCH(QString, length);
    QFETCH(QString, pieces);

    QCOMPARE(
        orNone(OrderVocabulary::piecesOfTotalLength(total.toStdString(), length.toStdString())),
        pieces);
    const QString refusal =
        text(OrderVocabulary::totalLengthRefusal(total.toStdString(), length.toStdString()));
    QVERIFY(refusal.contains(total) && refusal.contains(length));
}

void TestOrderVocabulary::totalRows_data()
{
    QTest::addColumn<QString>("cells"); // separated by |
    QTest::addColumn<int>("sizeColumn");
    QTest::addColumn<bool>("total");

    QTest::newRow("合计 with sums") << "合计||||1,234.5|56" << 2 << true;
    QTest::newRow("小计 alone") << "|小计||" << -1 << true;
    QTest::newRow("总计 with a colon") << "总计：||||100" << 2 << true;
    QTest::newRow("spaced 合 计") << "合 计|||" << 2 << true;
    QTest::newRow("a 规格 filled") << "合计||Φ50||100" << 2 << false;
    QTest::newRow("a number in 规格") << "合计||50||100" << 2 << false;
    QTest::newRow("another text") << "合计|SUS304|||100" << 2 << false;
    QTest::newRow("a line") << "圆钢|304|Φ50|6|2" << 2 << false;
    QTest::newRow("numbers only") << "||||100" << 2 << false;
    QTest::newRow("empty") << "|||" << 2 << false;
}

void TestOrderVocabulary::totalRows()
{
    QFETCH(QString, cells);
    QFETCH(int, sizeColumn);
    QFETCH(bool, total);

    std::vector<std::string> owned;
    for (const QString &cell : cells.split('|'))
        owned.push_back(cell.toStdString());
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    QCOMPARE(OrderVocabulary::isTotalRow(views, sizeColumn), total);
}

void TestOrderVocabulary::cellUnits_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("read"); // "<none>" for a refusal

    QTest::newRow("length mm") << "length"
                               << "6000mm"
                               << "6";
    QTest::newRow("length mm spaced") << "length"
                                      << "6000 mm"
                                      << "6";
    QTest::newRow("length 毫米") << "length"
                                 << "2438毫米"
                                 << "2.438";
    QTest::newRow("length m") << "length"
                              << "6m"
                              << "6";
    QTest::newRow("length M") << "length"
                              << "6.5M"
                              << "6.5";
    QTest::newRow("length 米") << "length"
                               << "6 米"
                               << "6";
    QTest::newRow("length bare") << "length"
                                 << "6.000"
                                 << "6";
    QTest::newRow("length bare under a mm header") << "length mm"
                                                   << "6000"
                                                   << "6";
    QTest::newRow("length m under a mm header") << "length mm"
                                                << "6m"
                                                << "6";
    QTest::newRow("length grouped mm") << "length"
                                       << "12,000mm"
                                       << "12";
    QTest::newRow("length of words") << "length"
                                     << "六米"
                                     << "<none>";
    QTest::newRow("length with two units") << "length"
                                           << "6mm m"
                                           << "<none>";
    QTest::newRow("plate width mm") << "width"
                                    << "1500mm"
                                    << "1.5";
    QTest::newRow("plate width 1219 mm") << "width"
                                         << "1219mm"
                                         << "1.219";
    QTest::newRow("plate width m") << "width"
                                   << "1.5m"
                                   << "1.5";
    QTest::newRow("round bar Φ") << "diameter"
                                 << "Φ50"
                                 << "50";
    QTest::newRow("round bar φ mm") << "diameter"
                                    << "φ50.5mm"
                                    << "50.5";
    QTest::newRow("round bar Ø") << "diameter"
                                 << "Ø 50"
                                 << "50";
    QTest::newRow("round bar bare") << "diameter"
                                    << "50"
                                    << "50";
    QTest::newRow("round bar L") << "diameter"
                                 << "L50"
                                 << "<none>";
    QTest::newRow("pieces 件") << "pieces"
                               << "10件"
                               << "10";
    QTest::newRow("pieces 支") << "pieces"
                               << "10支"
                               << "10";
    QTest::newRow("pieces 根") << "pieces"
                               << "10 根"
                               << "10";
    QTest::newRow("pieces 张") << "pieces"
                               << "10张"
                               << "10";
    QTest::newRow("pieces 块") << "pieces"
                               << "1,200块"
                               << "1200";
    QTest::newRow("pieces 吨") << "pieces"
                               << "10吨"
                               << "<none>";
    QTest::newRow("weight t") << "weight"
                              << "2.5t"
                              << "2500";
    QTest::newRow("weight 吨") << "weight"
                               << "0.0125吨"
                               << "12.5";
    QTest::newRow("weight kg") << "weight"
                               << "2500kg"
                               << "2500";
    QTest::newRow("weight 公斤") << "weight"
                                 << "2,500公斤"
                                 << "2500";
    QTest::newRow("weight bare under a t header") << "weight t"
                                                  << "1.2"
                                                  << "1200";
    QTest::newRow("grouped") << "number"
                             << "1,200"
                             << "1200";
    QTest::newRow("grouped with decimals") << "number"
                                           << "12,345.5"
                                           << "12345.5";
    QTest::newRow("grouped millions") << "number"
                                      << "-1,234,567.25"
                                      << "-1234567.25";
    QTest::newRow("ungrouped") << "number"
                               << " 1200 "
                               << "1200";
    QTest::newRow("group of two") << "number"
                                  << "1,20"
                                  << "<none>";
    QTest::newRow("group of four") << "number"
                                   << "12,3456"
                                   << "<none>";
    QTest::newRow("first group of four") << "number"
                                         << "1234,567"
                                         << "<none>";
    QTest::newRow("leading comma") << "number"
                                   << ",500"
                                   << "<none>";
    QTest::newRow("comma in the fraction") << "number"
                                           << "1.234,5"
                                           << "<none>";
    QTest::newRow("trailing comma") << "number"
                                    << "1,200,"
                                    << "<none>";
    QTest::newRow("mm to m") << "mm to m"
                             << "6000"
                             << "6";
    QTest::newRow("mm to m, small") << "mm to m"
                                    << "0.5"
                                    << "0.0005";
    QTest::newRow("t to kg") << "t to kg"
                             << "1.23456"
                             << "1234.56";
}

void TestOrderVocabulary::cellUnits()
{
    QFETCH(QString, reader);
    QFETCH(QString, cell);
    QFETCH(QString, read);

    const std::string typed = cell.toStdString();
    std::optional<std::string> result;
    if (reader == "length")
        result = CellUnits::lengthMetres(typed);
    else if (reader == "length mm")
        result = CellUnits::lengthMetres(typed, OrderUnit::Millimetres);
    else if (reader == "width")
        result = CellUnits::plateWidthMetres(typed);
    else if (reader == "diameter")
        result = CellUnits::roundBarDiameter(typed);
    else if (reader == "pieces")
        result = CellUnits::pieces(typed);
    else if (reader == "weight")
        result = CellUnits::weightKilograms(typed);
    else if (reader == "weight t")
        result = CellUnits::weightKilograms(typed, OrderUnit::Tonnes);
    else if (reader == "number")
        result = CellUnits::number(typed);
    else if (reader == "mm to m")
        result = CellUnits::millimetresToMetres(typed);
    else
        result = CellUnits::tonnesToKilograms(typed);
    QCOMPARE(orNone(result), read);
}

QTEST_GUILESS_MAIN(TestOrderVocabulary)
#include "tst_ordervocabulary.moc"
