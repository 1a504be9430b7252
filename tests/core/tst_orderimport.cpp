#include "OrderImport.h"
#include "TakeoffColumns.h"

#include <QtTest>

using tarvello::OrderColumn;
using tarvello::OrderImport;
using tarvello::OrderImportResult;
using tarvello::OrderLayout;
using tarvello::OrderRow;
using tarvello::OrderTable;
using tarvello::TakeoffColumns;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;
using tarvello::TaxHint;

Q_DECLARE_METATYPE(TaxHint)

// A customer's table as it arrives (title rows, its own header words, a merged header, its own
// total row, columns of its own) made into list lines, and each refusal.
class TestOrderImport : public QObject
{
    Q_OBJECT

private slots:
    void customerOrder_data();
    void customerOrder();
    void customerOrderNotices();
    void columnsOfTheirOwn_data();
    void columnsOfTheirOwn();
    void layout_data();
    void layout();
    void refusals_data();
    void refusals();
    void rowProblems_data();
    void rowProblems();
    void matchingByHand();
    void taxHint_data();
    void taxHint();
};

namespace {

using Rows = std::vector<std::vector<std::string>>;

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Source rows numbered from 1, as a spreadsheet shows them.
OrderTable tableOf(const Rows &rows)
{
    OrderTable table;
    int number = 0;
    for (const auto &cells : rows)
        table.rows.push_back(OrderRow{++number, cells});
    return table;
}

// A line as "名=值" for each non-empty typed field and extra column, by the list's names, in
// name order (so a column's place among the fields does not matter).
QString shown(const OrderImportResult &result, std::size_t index)
{
    const TakeoffLine &line = result.lines.at(index);
    QStringList parts;
    for (const TakeoffColumns::Column &column : TakeoffColumns::columns()) {
        if (column.kind == TakeoffColumns::Kind::Computed || line.field(column.field).empty())
            continue;
        parts << text(column.name) + "=" + text(line.field(column.field));
    }
    for (std::size_t i = 0; i < result.extraColumns.size(); ++i) {
        const std::string_view value = line.extra(static_cast<int>(i));
        if (!value.empty())
            parts << text(result.extraColumns[i]) + "=" + text(value);
    }
    parts.sort();
    return parts.join(QLatin1Char(';'));
}

QString sortedParts(const QString &expected)
{
    QStringList parts = expected.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    parts.sort();
    return parts.join(QLatin1Char(';'));
}

// A customer's order as a WPS sheet writes it: a title, a contact row, a header whose 数量 is
// merged over the number and its unit, the header's empty second row, a total row of its own.
Rows customerRows()
{
    return {
        {"无锡某某不锈钢有限公司 采购订单"},
        {"客户：张三", "", "", "日期：2024-05-01"},
        {"序号", "品名", "材质", "规格", "长度(mm)", "数量", "", "单价", "交货期"},
        {"", "", "", "", "", "", "", "", ""},
        {"1", "不锈钢圆棒", "SUS304", "Φ50", "6000", "10", "支", "25.5", "3天"},
        {"2", "冷轧板", "316L", "3.0*1219*2438", "", "2.5", "吨", "21000", ""},
        {"3", "角钢", "304", "L75×50×6", "6000", "1,200", "支", "", ""},
        {"4", "无缝管", "06Cr19Ni10", "Φ57×3.5", "6000", "60", "米", "38", ""},
        {"5", "光圆", "2205", "Φ20", "", "12", "m", "", ""},
        {"6", "方管", "304", "40×40×2", "6000", "25", "米", "", ""},
        {"", "", "", "", "", "", "", "", ""},
        {"7", "扁钢", "S30408", "50×5", "6m", "4", "", "", ""},
        {"合计", "", "", "", "", "1313.5", "", "", ""},
    };
}

} // namespace

void TestOrderImport::customerOrder_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("sourceRow");
    QTest::addColumn<QString>("expected");

    QTest::newRow("round bar: mm length, pieces, price per piece")
        << 0 << 5
        << "截面=圆钢;牌号=SUS304;长度=6;件数=10;单价=25.5;序号=1;交货期=3天;规格=Φ50;计价单位=元/"
           "支";
    QTest::newRow("plate by weight in tonnes")
        << 1 << 6
        << "截面=钢板;牌号=316L;目标重量=2500;单价=21000;序号=2;规格=3.0*1219*2438;计价单位=元/吨";
    QTest::newRow("angle by its 规格, grouped pieces")
        << 2 << 7 << "截面=不等边角钢;牌号=304;长度=6;件数=1200;序号=3;规格=L75×50×6";
    QTest::newRow("pipe: a total length in pieces of 长度")
        << 3 << 8
        << "截面=无缝钢管;牌号=06Cr19Ni10;长度=6;件数=10;单价=38;序号=4;规格=Φ57×3.5;计价单位=元/"
           "米";
    QTest::newRow("total length without 长度: one piece")
        << 4 << 9 << "截面=圆钢;牌号=2205;长度=12;件数=1;序号=5;规格=Φ20";
    QTest::newRow("total length no whole multiple: 件数 left empty")
        << 5 << 10 << "截面=方管/矩形管;牌号=304;长度=6;序号=6;规格=40×40×2";
    QTest::newRow("length in the cell's own unit, no 单位")
        << 6 << 12 << "截面=扁钢;牌号=S30408;长度=6;件数=4;序号=7;规格=50×5";
}

void TestOrderImport::customerOrder()
{
    QFETCH(int, line);
    QFETCH(int, sourceRow);
    QFETCH(QString, expected);

    const OrderTable table = tableOf(customerRows());
    const OrderImportResult result = OrderImport::convert(table, OrderImport::findLayout(table));
    QVERIFY2(result.error.empty(), result.error.c_str());
    QCOMPARE(result.lines.size(), std::size_t(7));
    QCOMPARE(result.sourceRows.size(), result.lines.size());
    QCOMPARE(result.sourceRows.at(std::size_t(line)), sourceRow);
    QCOMPARE(shown(result, std::size_t(line)), sortedParts(expected));
}

void TestOrderImport::customerOrderNotices()
{
    const OrderTable table = tableOf(customerRows());
    const OrderImportResult result = OrderImport::convert(table, OrderImport::findLayout(table));
    QStringList notices;
    for (const std::string &notice : result.notices)
        notices << text(notice);
    QCOMPARE(notices, QStringList({"未识别的列，保留为附加列：序号、交货期",
                                   "第 13 行是订单自带的合计，未导入"}));
    QCOMPARE(result.tax, TaxHint::None);
    QCOMPARE(result.problems.size(), std::size_t(1));
    QCOMPARE(result.problems[0].sourceRow, 10);
    QCOMPARE(result.problems[0].line, 5);
    QCOMPARE(text(result.problems[0].column), QStringLiteral("数量"));
    QCOMPARE(text(result.problems[0].reason), QStringLiteral("数量 25 米不是长度 6 米的整数倍"));
}

void TestOrderImport::columnsOfTheirOwn_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plate: 厚度, 宽度 in mm, 长度(mm), 单位, price per tonne")
        << QStringList{"品名", "钢种", "厚度", "宽度", "长度(mm)", "数量", "单位", "单价(元/吨)"}
        << QStringList{"不锈钢板", "304", "10", "1500", "6000", "3", "张", "16800"}
        << "截面=钢板;牌号=304;尺寸1=1.5;尺寸2=10;长度=6;件数=3;单价=16800;计价单位=元/吨";
    QTest::newRow("plate width in m by its header")
        << QStringList{"品名", "材质", "厚度(mm)", "宽度(m)", "长度", "数量"}
        << QStringList{"中厚板", "316L", "12", "2", "6", "1"}
        << "截面=钢板;牌号=316L;尺寸1=2;尺寸2=12;长度=6;件数=1";
    QTest::newRow("flat bar: width mm stays mm")
        << QStringList{"名称", "材质", "宽", "厚", "定尺", "支数"}
        << QStringList{"扁条", "304", "50", "5", "6", "8"}
        << "截面=扁钢;牌号=304;尺寸1=50;尺寸2=5;长度=6;件数=8";
    QTest::newRow("pipe: 外径 with Φ, 壁厚")
        << QStringList{"产品名称", "材料", "外径", "壁厚", "长度(米)", "根数"}
        << QStringList{"工业管", "304", "Φ57", "3.5", "6", "20"}
        << "截面=无缝钢管;牌号=304;尺寸1=57;尺寸2=3.5;长度=6;件数=20";
    QTest::newRow("weight column in tonnes, 含税单价, price per kg")
        << QStringList{"品名", "材质", "规格型号", "订货重量(吨)", "含税单价(元/kg)", "表面处理"}
        << QStringList{"研磨棒", "SUS316L", "Φ20", "1.25", "28.5", "2B"}
        << "截面=圆钢;牌号=SUS316L;规格=Φ20;目标重量=1250;单价=28.5;计价单位=元/kg;表面=2B";
    QTest::newRow("数量(吨) in the header")
        << QStringList{"品名", "牌号", "规格", "数量(吨)", "单价"}
        << QStringList{"六角棒", "304", "S22", "0.5", "30"}
        << "截面=六角钢;牌号=304;规格=S22;目标重量=500;单价=30;计价单位=元/吨";
    QTest::newRow("grouped numbers, 10件 in 件数, unknown product kept")
        << QStringList{"品名", "材质", "尺寸一", "尺寸二", "长度", "件数", "单价", "密度"}
        << QStringList{"法兰", "304", "1,200", "5", "6", "10件", "1,234.5", "7.9"}
        << "截面=法兰;牌号=304;密度=7.9;尺寸1=1200;尺寸2=5;长度=6;件数=10;单价=1234.5";
    QTest::newRow("the list's own header, computed columns dropped")
        << QStringList{"截面", "牌号", "尺寸1", "长度(m)", "件数", "单重(kg/m)", "总重(kg)"}
        << QStringList{"圆钢", "304", "50", "6", "2", "15.5", "186"}
        << "截面=圆钢;牌号=304;尺寸1=50;长度=6;件数=2";
}

void TestOrderImport::columnsOfTheirOwn()
{
    QFETCH(QStringList, header);
    QFETCH(QStringList, row);
    QFETCH(QString, expected);

    Rows rows(2);
    for (const QString &cell : header)
        rows[0].push_back(cell.toStdString());
    for (const QString &cell : row)
        rows[1].push_back(cell.toStdString());
    const OrderTable table = tableOf(rows);
    const OrderImportResult result = OrderImport::convert(table, OrderImport::findLayout(table));
    QVERIFY2(result.error.empty(), result.error.c_str());
    QVERIFY(result.problems.empty());
    QCOMPARE(result.lines.size(), std::size_t(1));
    QCOMPARE(shown(result, 0), sortedParts(expected));
}

void TestOrderImport::layout_data()
{
    QTest::addColumn<QStringList>("rows"); // cells separated by "|"
    QTest::addColumn<int>("headerRow");
    QTest::addColumn<int>("firstDataRow");
    QTest::addColumn<QString>("columns"); // what each column fills, "-" for an extra

    QTest::newRow("title rows skipped")
        << QStringList{"采购单", "日期|2024-01-01", "品名|规格|数量", "圆钢|Φ50|3"} << 2 << 3
        << "截面,规格,件数";
    QTest::newRow("merged 数量 over its unit")
        << QStringList{"品名|规格|数量||单价", "圆钢|Φ50|3|支|20"} << 0 << 1
        << "截面,规格,件数,单位,单价";
    QTest::newRow("merged cell continuing a name, not units: extra")
        << QStringList{"品名|规格|备注|", "圆钢|Φ50|急|周五"} << 0 << 1 << "截面,规格,备注,-";
    QTest::newRow("sub-header row under a merged 规格")
        << QStringList{"品名|规格|||数量", "|厚度|宽度|长度|", "钢板|10|1500|6000|2"} << 0 << 2
        << "截面,厚度,宽度,长度,件数";
    QTest::newRow("a second 品名 kept as extra")
        << QStringList{"品名|名称|规格", "钢板|不锈钢板|10×1500"} << 0 << 1 << "截面,-,规格";
    QTest::newRow("the row naming the most columns")
        << QStringList{"规格|说明", "品名|材质|规格|数量", "圆钢|304|Φ50|3"} << 1 << 2
        << "截面,牌号,规格,件数";
}

namespace {

Rows splitRows(const QStringList &rows)
{
    Rows split;
    for (const QString &row : rows) {
        std::vector<std::string> cells;
        for (const QString &cell : row.split(QLatin1Char('|')))
            cells.push_back(cell.toStdString());
        split.push_back(cells);
    }
    return split;
}

QString filled(const OrderLayout &layout)
{
    QStringList names;
    for (const auto &column : layout.columns)
        names << (column.column ? text(OrderImport::columnName(*column.column)) : "-");
    return names.join(QLatin1Char(','));
}

} // namespace

void TestOrderImport::layout()
{
    QFETCH(QStringList, rows);
    QFETCH(int, headerRow);
    QFETCH(int, firstDataRow);
    QFETCH(QString, columns);

    const OrderLayout layout = OrderImport::findLayout(tableOf(splitRows(rows)));
    QVERIFY2(layout.ok(), layout.error.c_str());
    QCOMPARE(layout.headerRow, headerRow);
    QCOMPARE(layout.firstDataRow, firstDataRow);
    QCOMPARE(filled(layout), columns);
}

void TestOrderImport::refusals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("error");

    QStringList late;
    for (int i = 0; i < OrderImport::HeaderSearchRows; ++i)
        late << QStringLiteral("说明文字");
    late << "品名|规格|数量"
         << "圆钢|Φ50|3";
    QTest::newRow("header below row 20")
        << late << "前 20 行中找不到表头（应有 品名、材质、规格、数量 等列名）";
    QTest::newRow("no header at all")
        << QStringList{"圆钢|Φ50|3", "钢板|10×1500|2"}
        << "前 20 行中找不到表头（应有 品名、材质、规格、数量 等列名）";
    QTest::newRow("a header unit not known")
        << QStringList{"品名|规格|长度(英尺)|数量", "圆钢|Φ50|20|3"}
        << "列“长度”的单位“英尺”无法识别";
}

void TestOrderImport::refusals()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, error);

    const OrderTable table = tableOf(splitRows(rows));
    const OrderLayout layout = OrderImport::findLayout(table);
    QCOMPARE(text(layout.error), error);
    const OrderImportResult result = OrderImport::convert(table, layout);
    QCOMPARE(text(result.error), error);
    QVERIFY(result.lines.empty());
}

void TestOrderImport::rowProblems_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("line");

    QTest::newRow("unknown 单位: 数量 taken as pieces")
        << QStringList{"品名|规格|长度|数量|单位", "圆钢|Φ50|6|3|套"} << "单位"
        << "单位“套”无法识别（应为 吨、kg、支、根、件、张、块 或 米），数量按件数读入"
        << "截面=圆钢;规格=Φ50;长度=6;件数=3";
    QTest::newRow("weight that is no number")
        << QStringList{"品名|规格|数量|单位", "钢板|10×1500|约2|吨"} << "数量"
        << "数量“约2”不是重量"
        << "截面=钢板;规格=10×1500;目标重量=约2";
    QTest::newRow("weight twice, disagreeing")
        << QStringList{"品名|规格|数量|单位|重量(kg)", "钢板|10×1500|2|吨|1800"} << "数量"
        << "数量是重量，与另填的目标重量不同，数量未读入"
        << "截面=钢板;规格=10×1500;目标重量=1800";
}

void TestOrderImport::rowProblems()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, column);
    QFETCH(QString, reason);
    QFETCH(QString, line);

    const OrderTable table = tableOf(splitRows(rows));
    const OrderImportResult result = OrderImport::convert(table, OrderImport::findLayout(table));
    QCOMPARE(result.problems.size(), std::size_t(1));
    QCOMPARE(result.problems[0].sourceRow, 2);
    QCOMPARE(result.problems[0].line, 0);
    QCOMPARE(text(result.problems[0].column), column);
    QCOMPARE(text(result.problems[0].reason), reason);
    QCOMPARE(shown(result, 0), sortedParts(line));
}

// A dialog's matching: an unknown header made 长度 (its mm honoured), a known one kept aside.
void TestOrderImport::matchingByHand()
{
    const OrderTable table = tableOf(splitRows({"品名|L(mm)|支|材质", "圆钢|6000|4|304"}));
    OrderLayout layout = OrderImport::findLayout(table);
    QVERIFY(!layout.fullyUnderstood());
    OrderImport::match(
        layout, {OrderColumn::Shape, OrderColumn::Length, OrderColumn::Pieces, std::nullopt});
    QVERIFY(layout.ok());
    QCOMPARE(layout.matching(),
             (std::vector<std::optional<OrderColumn>>{OrderColumn::Shape, OrderColumn::Length,
                                                      OrderColumn::Pieces, std::nullopt}));
    const OrderImportResult result = OrderImport::convert(table, layout);
    QCOMPARE(shown(result, 0), sortedParts("截面=圆钢;长度=6;件数=4;材质=304"));
    QCOMPARE(result.notices.front(), std::string("未识别的列，保留为附加列：材质"));
}

void TestOrderImport::taxHint_data()
{
    QTest::addColumn<QString>("priceHeader");
    QTest::addColumn<TaxHint>("tax");
    QTest::addColumn<QString>("notice");

    QTest::newRow("含税单价") << "含税单价" << TaxHint::Included
                              << "单价列为含税单价：报价可设为含税";
    QTest::newRow("不含税单价(元/吨)")
        << "不含税单价(元/吨)" << TaxHint::Excluded << "单价列为不含税单价：报价可设为不含税";
    QTest::newRow("单价") << "单价" << TaxHint::None << "";
}

void TestOrderImport::taxHint()
{
    QFETCH(QString, priceHeader);
    QFETCH(TaxHint, tax);
    QFETCH(QString, notice);

    const OrderTable table = tableOf(
        {{"品名", "规格", "数量", priceHeader.toStdString()}, {"圆钢", "Φ50×6000", "2", "30"}});
    const OrderImportResult result = OrderImport::convert(table, OrderImport::findLayout(table));
    QCOMPARE(result.tax, tax);
    QStringList notices;
    for (const std::string &shownNotice : result.notices)
        notices << text(shownNotice);
    QCOMPARE(notices, notice.isEmpty() ? QStringList() : QStringList{notice});
}

QTEST_GUILESS_MAIN(TestOrderImport)
#include "tst_orderimport.moc"
