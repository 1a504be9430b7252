// The Excel export read back by independent readers: openpyxl (values and their types, number
// formats, formulas and the results they store, alignment, page set-up, column widths, the
// sheets) and LibreOffice recalculating every formula (the stored results are what the formulas
// compute, and an edited price follows through). The list's own sheet 清单, the quote 报价单
// with its head, tax rows and 大写, 汇总 by each key, and the limits.

#include "ColumnWidths.h"
#include "LineEvaluator.h"
#include "TakeoffList.h"
#include "WorkedLines.h"
#include "XlsxExport.h"
#include "XlsxQuoteSheet.h"
#include "XlsxReadBack.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace tarvello;

class TestXlsxExport : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void totalRow();
    void emptyList();
    void extraColumnsAndWidths();
    void displayWidth_data();
    void displayWidth();
    void sheetLimit();
    void quoteLines_data();
    void quoteLines();
    void taxRows_data();
    void taxRows();
    void storedResultsAreWhatFormulasCompute_data();
    void storedResultsAreWhatFormulasCompute();
    void editedPriceFollowsThrough();
    void pageSetUpAndAlignment();
    void headAndFoot();
    void summary_data();
    void summary();
    void summaryOfTooManyGroupsLeftOut_data();
    void summaryOfTooManyGroupsLeftOut();
    void mixedOrder_data();
    void mixedOrder();
    void totalNeverBelowZero();

private:
    // mixedList with its discount (元, negative), exported 含税 13 % by 牌号: its path.
    QString exportedMixed(const char *discount);
    QJsonObject exportedWorkedList();
    // The quote's lines exported with details (tax and subtotals as given): its path.
    QString exportedQuote(QuoteTax::Mode mode, std::int32_t rate,
                          SubtotalGroups::Key key = SubtotalGroups::Key::Grade);
    QTemporaryDir m_dir;
};

QJsonObject TestXlsxExport::exportedWorkedList()
{
    const QString path = m_dir.filePath(QStringLiteral("worked.xlsx"));
    std::string error;
    if (!XlsxExport::write(path.toStdString(), workedList(), error))
        qWarning() << "export failed:" << error.c_str();
    return readBack(path, QStringLiteral("清单"));
}

void TestXlsxExport::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");

    const auto col = [](TakeoffField field) {
        return static_cast<int>(field);
    };
    QTest::newRow("header 密度") << 0 << col(TakeoffField::Density) << QVariant("密度(g/cm³)")
                                 << "General";
    QTest::newRow("header 金额") << 0 << col(TakeoffField::Amount) << QVariant("金额(元)")
                                 << "General";
    QTest::newRow("shape text") << 1 << col(TakeoffField::Shape) << QVariant("圆钢") << "General";
    QTest::newRow("grade 304 stays text")
        << 1 << col(TakeoffField::Grade) << QVariant("304") << "General";
    QTest::newRow("diameter") << 1 << col(TakeoffField::Dimension1) << QVariant(50.0) << "#,##0";
    QTest::newRow("pieces") << 1 << col(TakeoffField::Pieces) << QVariant(20.0) << "#,##0";
    QTest::newRow("unit weight") << 1 << col(TakeoffField::UnitWeight) << QVariant(15.575)
                                 << "#,##0.0000";
    QTest::newRow("piece weight") << 1 << col(TakeoffField::PieceWeight) << QVariant(93.45)
                                  << "#,##0.0000";
    QTest::newRow("total weight") << 1 << col(TakeoffField::TotalWeight) << QVariant(1869.0)
                                  << "#,##0.0000";
    QTest::newRow("amount") << 1 << col(TakeoffField::Amount) << QVariant(46725.0) << "#,##0.00";
    QTest::newRow("remark") << 1 << col(TakeoffField::Remark) << QVariant("急件，周五前发货")
                            << "General";
    QTest::newRow("density keeps its two decimals")
        << 2 << col(TakeoffField::Density) << QVariant(7.8) << "#,##0.00";
    QTest::newRow("plate width in metres")
        << 2 << col(TakeoffField::Dimension1) << QVariant(1.5) << "#,##0.0";
    QTest::newRow("plate total") << 2 << col(TakeoffField::TotalWeight) << QVariant(234.0)
                                 << "#,##0.0000";
    QTest::newRow("no price, no amount")
        << 2 << col(TakeoffField::Amount) << QVariant() << "General";
    QTest::newRow("computed length, three decimals")
        << 3 << col(TakeoffField::Length) << QVariant(16.052) << "#,##0.000";
    QTest::newRow("target weight")
        << 3 << col(TakeoffField::TargetWeight) << QVariant(500.0) << "#,##0";
    QTest::newRow("target piece weight")
        << 3 << col(TakeoffField::PieceWeight) << QVariant(250.0099) << "#,##0.0000";
    QTest::newRow("target total") << 3 << col(TakeoffField::TotalWeight) << QVariant(500.0198)
                                  << "#,##0.0000";
}

void TestXlsxExport::cells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(QString, format);

    const QJsonObject sheet = exportedWorkedList();
    QVERIFY(!sheet.isEmpty());
    const QJsonObject found = cell(sheet, row, column);
    if (!value.isValid()) {
        QVERIFY(found[QStringLiteral("value")].isNull());
    } else if (value.typeId() == QMetaType::Double) {
        QCOMPARE(found[QStringLiteral("type")].toString(), QStringLiteral("n"));
        QCOMPARE(found[QStringLiteral("value")].toDouble(), value.toDouble());
    } else {
        QCOMPARE(found[QStringLiteral("type")].toString(), QStringLiteral("s"));
        QCOMPARE(found[QStringLiteral("value")].toString(), value.toString());
    }
    QCOMPARE(found[QStringLiteral("format")].toString(), format);
}

void TestXlsxExport::totalRow()
{
    const QJsonObject sheet = exportedWorkedList();
    QCOMPARE(sheet[QStringLiteral("rows")].toArray().size(), 5);
    QCOMPARE(sheet[QStringLiteral("sheets")].toVariant().toStringList(),
             (QStringList{QStringLiteral("报价单"), QStringLiteral("清单")}));
    QCOMPARE(sheet[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    QCOMPARE(cell(sheet, 4, 0)[QStringLiteral("value")].toString(), QStringLiteral("合计"));

    struct Expected
    {
        TakeoffField field;
        const char *formula;
        double result;
        const char *format;
    };
    // 1869.0000 + 234.0000 + 500.0198 kg; 2.603 t half up from the kg sum; one price.
    const Expected expected[] = {
        {TakeoffField::Pieces, "=SUMIF(S2:S4,\"<>\",J2:J4)", 23, "#,##0"},
        {TakeoffField::TotalWeight, "=SUM(S2:S4)", 2603.0198, "#,##0.0000"},
        {TakeoffField::Amount, "=MAX(0,SUM(T2:T4))", 46725, "#,##0.00"},
        {TakeoffField::Remark, "=ROUND(S5/1000,3)", 2.603, "#,##0.000\" t\""},
    };
    for (const Expected &e : expected) {
        const QJsonObject total = cell(sheet, 4, static_cast<int>(e.field));
        QCOMPARE(total[QStringLiteral("value")].toString(), QString::fromUtf8(e.formula));
        // The stored result is the exact sum's nearest double, not a float sum near it.
        QVERIFY2(total[QStringLiteral("cached")].toDouble() == e.result, e.formula);
        QCOMPARE(total[QStringLiteral("format")].toString(), QString::fromUtf8(e.format));
    }
}

void TestXlsxExport::emptyList()
{
    const QString path = m_dir.filePath(QStringLiteral("empty.xlsx"));
    std::string error;
    QVERIFY2(XlsxExport::write(path.toStdString(), TakeoffList(), error), error.c_str());
    const QJsonObject sheet = readBack(path, QStringLiteral("清单"));
    QCOMPARE(sheet[QStringLiteral("rows")].toArray().size(), 2);
    const QJsonObject pieces = cell(sheet, 1, static_cast<int>(TakeoffField::Pieces));
    QCOMPARE(pieces[QStringLiteral("type")].toString(), QStringLiteral("n"));
    QCOMPARE(pieces[QStringLiteral("value")].toDouble(), 0.0);
}

void TestXlsxExport::extraColumnsAndWidths()
{
    TakeoffList list = workedList();
    list.setExtraColumns({"序号", "Batch"});
    TakeoffLine line = list.line(0);
    line.setExtra(0, "A-001");
    line.setExtra(1, "炉号 2026-118");
    list.setLine(0, line);
    const QString path = m_dir.filePath(QStringLiteral("extra.xlsx"));
    std::string error;
    QVERIFY2(XlsxExport::write(path.toStdString(), list, error), error.c_str());
    const QJsonObject sheet = readBack(path, QStringLiteral("清单"));
    QCOMPARE(cell(sheet, 0, 20)[QStringLiteral("value")].toString(), QStringLiteral("序号"));
    QCOMPARE(cell(sheet, 1, 20)[QStringLiteral("value")].toString(), QStringLiteral("A-001"));
    QCOMPARE(cell(sheet, 1, 21)[QStringLiteral("value")].toString(),
             QStringLiteral("炉号 2026-118"));

    const QJsonObject widths = sheet[QStringLiteral("widths")].toObject();
    // 备注 "急件，周五前发货": eight wide characters, sixteen cells, with room.
    QVERIFY(widths[QStringLiteral("P")].toDouble() >= 16);
    // 总重 "1,869.0000" (ten) is wider than 件数's header "件数" (four).
    QVERIFY(widths[QStringLiteral("S")].toDouble() >= 10);
    QVERIFY(widths[QStringLiteral("S")].toDouble() > widths[QStringLiteral("J")].toDouble());
    // "炉号 2026-118": two wide characters and ten narrow ones.
    QVERIFY(widths[QStringLiteral("V")].toDouble() >= 14);
}

void TestXlsxExport::displayWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("latin") << "304L" << 4;
    QTest::newRow("cjk") << "不等边角钢" << 10;
    QTest::newRow("mixed with superscript") << "密度(g/cm³)" << 11;
    QTest::newRow("full-width brackets") << "密度（g）" << 9;
    QTest::newRow("longest line") << "短\n长长长长\r\nx" << 8;
}

void TestXlsxExport::displayWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QCOMPARE(ColumnWidths::displayWidth(text.toStdString()), width);
}

void TestXlsxExport::sheetLimit()
{
    // A sheet's 1,048,576 rows hold the quote's head and foot besides the lines; one line more
    // is refused with a message that says why, and nothing is written past the limit.
    const QString path = m_dir.filePath(QStringLiteral("full.xlsx"));
    const TakeoffList list = workedList();
    XlsxExport xlsx(path.toStdString(), {});
    for (long long i = 0; i < XlsxExport::MaxLines; ++i) {
        if (!xlsx.writeLine(list.line(1), list.figures(1)))
            QFAIL(xlsx.error().c_str());
    }
    QVERIFY(!xlsx.writeLine(list.line(1), list.figures(1)));
    QVERIFY(QString::fromStdString(xlsx.error()).contains(QString::number(XlsxExport::MaxLines)));
    QCOMPARE(xlsx.lines(), XlsxExport::MaxLines);
}

namespace {

using Q = XlsxQuoteSheet;

// The worked lines, one of them priced, a grade with a wildcard character and one by its
// alias: 304 Φ50 6 m × 20 at 25 → 1869.0000 kg, 46725.00; 2205 plate, no price → 234.0000 kg;
// 304 Φ50 × 2 to 500 kg at 25.5 → 500.0198 kg, 12750.5049 → 12750.50; "30*" at 7.9 g/cm³ (单重
// 15.5750 × 7.9 / 7.93 → 15.5161) 6 m × 3 at 25 → 93.0966, 279.2898 kg, 6982.245 → 6982.25 (half
// up); SUS304 (304) Φ50 6 m × 1 at 25 → 93.4500 kg, 2336.25. Σ 68794.00.
TakeoffList quoteList()
{
    using F = TakeoffField;
    TakeoffList list = workedList();
    TakeoffLine target = list.line(2);
    target.setField(F::UnitPrice, "25.5");
    list.setLine(2, target);
    list.append(lineOf({{F::Shape, "圆钢"},
                        {F::Grade, "30*"},
                        {F::Density, "7.9"},
                        {F::Dimension1, "50"},
                        {F::Length, "6"},
                        {F::Pieces, "3"},
                        {F::UnitPrice, "25"}}));
    list.append(lineOf({{F::Shape, "圆钢"},
                        {F::Grade, "SUS304"},
                        {F::Density, "7.93"},
                        {F::Dimension1, "50"},
                        {F::Length, "6"},
                        {F::Pieces, "1"},
                        {F::UnitPrice, "25"}}));
    return list;
}

QuoteDetails quoteDetails()
{
    QuoteDetails details;
    details.number = QStringLiteral("BJ20260314007");
    details.customer = QStringLiteral("苏州某某机械有限公司");
    details.customerContact = QStringLiteral("王工");
    details.customerPhone = QStringLiteral("0512-12345678");
    details.date = QStringLiteral("2026-03-14");
    details.delivery = QStringLiteral("现货，3 天内");
    details.payment = QStringLiteral("款到发货");
    details.note = QStringLiteral("含运费至苏州");
    details.seller.company = QStringLiteral("无锡示例金属材料有限公司");
    details.seller.contact = QStringLiteral("电话 0510-8888\n邮箱 sales@example.com");
    details.seller.validity = QStringLiteral("7 天");
    details.seller.bank = QStringLiteral("中国银行无锡分行");
    details.seller.account = QStringLiteral("6217 0000 1234");
    details.seller.taxNumber = QStringLiteral("91320200MA1XXXXXX");
    return details;
}

QString withRows(QString formula, int lineRow, int totalRow)
{
    return formula.replace(QStringLiteral("{r}"), QString::number(lineRow + 1))
        .replace(QStringLiteral("{t}"), QString::number(totalRow + 1));
}

// Every text of a sheet, row by row.
QStringList textsOf(const QJsonObject &sheet)
{
    QStringList texts;
    for (const QJsonValue &row : sheet[QStringLiteral("rows")].toArray()) {
        for (const QJsonValue &cell : row.toArray()) {
            const QJsonValue value = cell.toObject()[QStringLiteral("value")];
            if (value.isString())
                texts << value.toString();
        }
    }
    return texts;
}

bool sameNumber(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a));
}

} // namespace

QString TestXlsxExport::exportedQuote(QuoteTax::Mode mode, std::int32_t rate,
                                      SubtotalGroups::Key key)
{
    QuoteDetails details = quoteDetails();
    details.taxMode = mode;
    details.taxRate = rate;
    details.subtotals = key;
    const QString path = m_dir.filePath(
        QStringLiteral("quote-%1-%2-%3.xlsx").arg(int(mode)).arg(rate).arg(int(key)));
    std::string error;
    if (!XlsxExport::write(path.toStdString(), quoteList(), details, error))
        qWarning() << "export failed:" << error.c_str();
    return path;
}

void TestXlsxExport::quoteLines_data()
{
    QTest::addColumn<int>("line"); // 0 for the first line
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("formula"); // {r}: the line's row; empty for a value
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("format");

    QTest::newRow("序号") << 0 << int(Q::Number) << "" << QVariant(1.0) << "#,##0";
    QTest::newRow("规格") << 0 << int(Q::Size) << "" << QVariant("Φ50") << "General";
    QTest::newRow("plate 规格") << 1 << int(Q::Size) << "" << QVariant("10×1500") << "General";
    QTest::newRow("牌号 with its density")
        << 1 << int(Q::Grade) << "" << QVariant("2205 (7.80 g/cm³)") << "General";
    QTest::newRow("单重 stays a value")
        << 0 << int(Q::UnitWeight) << "" << QVariant(15.575) << "#,##0.0000";
    QTest::newRow("单件重") << 0 << int(Q::PieceWeight) << "=ROUND(H{r}*F{r},4)" << QVariant(93.45)
                            << "#,##0.0000";
    QTest::newRow("总重") << 0 << int(Q::TotalWeight) << "=ROUND(I{r}*G{r},4)" << QVariant(1869.0)
                          << "#,##0.0000";
    QTest::newRow("金额 by kg") << 0 << int(Q::Amount) << "=ROUND(J{r}*L{r},2)" << QVariant(46725.0)
                                << "#,##0.00";
    QTest::newRow("单价 with its decimals")
        << 2 << int(Q::UnitPrice) << "" << QVariant(25.5) << "#,##0.0";
    QTest::newRow("计价单位") << 2 << int(Q::PriceUnitColumn) << "" << QVariant("元/kg")
                              << "General";
    QTest::newRow("computed length a value")
        << 2 << int(Q::Length) << "" << QVariant(16.052) << "#,##0.000";
    QTest::newRow("金额 of a computed length")
        << 2 << int(Q::Amount) << "=ROUND(J{r}*L{r},2)" << QVariant(12750.5) << "#,##0.00";
    QTest::newRow("no price, no 金额") << 1 << int(Q::Amount) << "" << QVariant() << "General";
    QTest::newRow("单件重 to four decimals")
        << 3 << int(Q::PieceWeight) << "=ROUND(H{r}*F{r},4)" << QVariant(93.0966) << "#,##0.0000";
    QTest::newRow("金额 half up") << 3 << int(Q::Amount) << "=ROUND(J{r}*L{r},2)"
                                  << QVariant(6982.25) << "#,##0.00";
    QTest::newRow("计价重量, hidden")
        << 3 << int(Q::PricingWeight) << "=J{r}" << QVariant(279.2898) << "#,##0.0000";
    QTest::newRow("汇总's canonical grade")
        << 4 << int(Q::GroupGrade) << "" << QVariant("304") << "General";
}

void TestXlsxExport::quoteLines()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, formula);
    QFETCH(QVariant, stored);
    QFETCH(QString, format);

    const QJsonObject sheet = readBack(exportedQuote(QuoteTax::Mode::None, 0), Q::Name);
    const int header = rowStartingWith(sheet, QStringLiteral("序号"));
    QVERIFY(header > 0);
    const int row = header + 1 + line;
    const QJsonObject found = cell(sheet, row, column);
    const QJsonValue result = found[formula.isEmpty() ? "value" : "cached"];
    if (!formula.isEmpty())
        QCOMPARE(found[QStringLiteral("value")].toString(), withRows(formula, row, 0));
    if (!stored.isValid())
        QVERIFY(result.isNull());
    else if (stored.typeId() == QMetaType::Double)
        QVERIFY2(result.toDouble() == stored.toDouble(), qPrintable(result.toVariant().toString()));
    else
        QCOMPARE(result.toString(), stored.toString());
    QCOMPARE(found[QStringLiteral("format")].toString(), format);
}

void TestXlsxExport::taxRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("totalLabel");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("formulas"); // {t}: the 合计 row; the rows follow it
    QTest::addColumn<QList<double>>("results");
    QTest::addColumn<QString>("capitals");

    // Σ 68794.00 (see quoteList).
    QTest::newRow("含税 13 %: 68794 ÷ 1.13 = 60879.646…")
        << int(QuoteTax::Mode::Inclusive) << 1300 << "合计（含税）"
        << QStringList{"不含税金额", "税额（税率 13%）", "价税合计"}
        << QStringList{"=ROUND(N{t}/(1+13/100),2)", "=N{t}-N{t+1}", "=N{t}"}
        << QList<double>{60879.65, 7914.35, 68794.00} << "人民币陆万捌仟柒佰玖拾肆元整";
    QTest::newRow("含税 6 %: exactly 64900")
        << int(QuoteTax::Mode::Inclusive) << 600 << "合计（含税）"
        << QStringList{"不含税金额", "税额（税率 6%）", "价税合计"}
        << QStringList{"=ROUND(N{t}/(1+6/100),2)", "=N{t}-N{t+1}", "=N{t}"}
        << QList<double>{64900.00, 3894.00, 68794.00} << "人民币陆万捌仟柒佰玖拾肆元整";
    QTest::newRow("不含税 13 %") << int(QuoteTax::Mode::Exclusive) << 1300 << "合计（不含税）"
                                 << QStringList{"税额（税率 13%）", "价税合计"}
                                 << QStringList{"=ROUND(N{t}*13/100,2)", "=N{t}+N{t+1}"}
                                 << QList<double>{8943.22, 77737.22}
                                 << "人民币柒万柒仟柒佰叁拾柒元贰角贰分";
    QTest::newRow("不含税 13.25 %: 9115.205, half up")
        << int(QuoteTax::Mode::Exclusive) << 1325 << "合计（不含税）"
        << QStringList{"税额（税率 13.25%）", "价税合计"}
        << QStringList{"=ROUND(N{t}*13.25/100,2)", "=N{t}+N{t+1}"}
        << QList<double>{9115.21, 77909.21} << "人民币柒万柒仟玖佰零玖元贰角壹分";
    QTest::newRow("不计税: 合计 alone")
        << int(QuoteTax::Mode::None) << 1300 << "合计" << QStringList{} << QStringList{}
        << QList<double>{} << "人民币陆万捌仟柒佰玖拾肆元整";
}

void TestXlsxExport::taxRows()
{
    QFETCH(int, mode);
    QFETCH(int, rate);
    QFETCH(QString, totalLabel);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, formulas);
    QFETCH(QList<double>, results);
    QFETCH(QString, capitals);

    const QJsonObject sheet =
        readBack(exportedQuote(static_cast<QuoteTax::Mode>(mode), rate), Q::Name);
    const int total = rowStartingWith(sheet, totalLabel);
    QVERIFY(total > 0);
    const QJsonObject sum = cell(sheet, total, Q::Amount);
    const int header = rowStartingWith(sheet, QStringLiteral("序号"));
    // Σ of every line's 金额, never below 0.
    QCOMPARE(sum[QStringLiteral("value")].toString(),
             QStringLiteral("=MAX(0,SUM(N%1:N%2))").arg(header + 2).arg(total));
    QVERIFY(sum[QStringLiteral("cached")].toDouble() == 68794.0);
    for (int i = 0; i < labels.size(); ++i) {
        const int row = total + 1 + i;
        QCOMPARE(cell(sheet, row, Q::PriceUnitColumn)[QStringLiteral("value")].toString(),
                 labels[i]);
        QString formula = formulas[i];
        formula.replace(QStringLiteral("{t+1}"), QString::number(total + 2));
        const QJsonObject figure = cell(sheet, row, Q::Amount);
        QCOMPARE(figure[QStringLiteral("value")].toString(), withRows(formula, 0, total));
        QVERIFY2(figure[QStringLiteral("cached")].toDouble() == results[i], qPrintable(labels[i]));
    }
    const int capitalsRow = total + 1 + static_cast<int>(labels.size());
    QCOMPARE(cell(sheet, capitalsRow, 0)[QStringLiteral("value")].toString(),
             QStringLiteral("合计金额（大写）：") + capitals + QStringLiteral("（按导出时金额）"));
}

void TestXlsxExport::storedResultsAreWhatFormulasCompute_data()
{
    QTest::addColumn<int>("fixture");
    QTest::newRow("the worked lines, by 牌号 and 截面") << 0;
    QTest::newRow("a mixed order: units, weighed, charges") << 1;
    QTest::newRow("a discount beyond the goods") << 2;
}

void TestXlsxExport::storedResultsAreWhatFormulasCompute()
{
    // LibreOffice computes every formula of every sheet again; each must give what the file
    // stores, which is the program's exact figure (and what a viewer that does not recalculate
    // shows).
    QFETCH(int, fixture);
    const QString path = fixture == 0 ? exportedQuote(QuoteTax::Mode::Inclusive, 1300,
                                                      SubtotalGroups::Key::GradeAndShape)
                                      : exportedMixed(fixture == 1 ? "-100" : "-100000");
    const QJsonObject computed = recalculated(path);
    int formulas = 0;
    for (const QString &name :
         {QStringLiteral("报价单"), QStringLiteral("清单"), QStringLiteral("汇总")}) {
        const QJsonObject sheet = readBack(path, name);
        const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
        const QJsonArray values = computed[name].toArray();
        QCOMPARE(values.size(), rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows[row].toArray().size(); ++column) {
                const QJsonObject stored = cell(sheet, row, column);
                if (stored[QStringLiteral("type")].toString() != QLatin1String("f"))
                    continue;
                ++formulas;
                const double result = values[row].toArray()[column].toDouble();
                QVERIFY2(sameNumber(stored[QStringLiteral("cached")].toDouble(), result),
                         qPrintable(QStringLiteral("%1 %2: %3 stores %4, computes %5")
                                        .arg(name)
                                        .arg(row + 1)
                                        .arg(stored[QStringLiteral("value")].toString())
                                        .arg(stored[QStringLiteral("cached")].toDouble(), 0, 'f')
                                        .arg(result, 0, 'f')));
            }
        }
    }
    QVERIFY(formulas > 0);
}

void TestXlsxExport::editedPriceFollowsThrough()
{
    // 单价 of the first line 25 → 30 in the workbook: 1869 kg × 30 = 56070.00; Σ 68794.00 −
    // 46725.00 + 56070.00 = 78139.00; 含税 13 %: 78139 ÷ 1.13 = 69149.557… → 69149.56, 税额
    // 8989.44; 汇总 304 (with its alias) 56070 + 12750.50 + 2336.25 = 71156.75.
    const QString path = exportedQuote(QuoteTax::Mode::Inclusive, 1300);
    const QJsonObject sheet = readBack(path, Q::Name);
    const int first = rowStartingWith(sheet, QStringLiteral("序号")) + 1;
    const int total = rowStartingWith(sheet, QStringLiteral("合计（含税）"));
    const QJsonObject computed =
        recalculated(path, {QStringLiteral("报价单!L%1=30").arg(first + 1)});
    const QJsonArray quote = computed[QStringLiteral("报价单")].toArray();
    const auto at = [&quote](int row, int column) {
        return quote[row].toArray()[column].toDouble();
    };
    QCOMPARE(at(first, Q::Amount), 56070.0);
    QCOMPARE(at(total, Q::Amount), 78139.0);
    QCOMPARE(at(total + 1, Q::Amount), 69149.56);
    QCOMPARE(at(total + 2, Q::Amount), 8989.44);
    QCOMPARE(at(total + 3, Q::Amount), 78139.0);
    const QJsonArray summary = computed[QStringLiteral("汇总")].toArray();
    QCOMPARE(summary[1].toArray()[0].toString(), QStringLiteral("304"));
    QCOMPARE(summary[1].toArray()[4].toDouble(), 71156.75);
}

void TestXlsxExport::pageSetUpAndAlignment()
{
    const QJsonObject sheet = readBack(exportedQuote(QuoteTax::Mode::None, 0), Q::Name);
    QCOMPARE(sheet[QStringLiteral("sheets")].toVariant().toStringList(),
             (QStringList{"报价单", "清单", "汇总"}));
    QCOMPARE(sheet[QStringLiteral("malformed")].toArray(), QJsonArray());
    const QJsonObject page = sheet[QStringLiteral("page")].toObject();
    QCOMPARE(page[QStringLiteral("orientation")].toString(), QStringLiteral("landscape"));
    QCOMPARE(page[QStringLiteral("paperSize")].toInt(), 9); // A4
    QVERIFY(page[QStringLiteral("fitToPage")].toBool());
    // fitToWidth left out means 1 (the schema's default); 0 pages high means as many as needed.
    QVERIFY(page[QStringLiteral("fitToWidth")].isNull() ||
            page[QStringLiteral("fitToWidth")].toInt() == 1);
    QCOMPARE(page[QStringLiteral("fitToHeight")].toInt(), 0);
    const int header = rowStartingWith(sheet, QStringLiteral("序号"));
    QCOMPARE(page[QStringLiteral("printTitleRows")].toString(),
             QStringLiteral("$%1:$%1").arg(header + 1));
    QCOMPARE(page[QStringLiteral("footer")].toString(), QStringLiteral("第 &P 页，共 &N 页"));
    QCOMPARE(sheet[QStringLiteral("hidden")].toVariant().toStringList(), (QStringList{"P", "Q"}));

    const QJsonObject price = cell(sheet, header + 1, Q::UnitPrice);
    QCOMPARE(price[QStringLiteral("align")].toString(), QStringLiteral("right"));
    const QJsonObject remark = cell(sheet, header + 1, Q::Remark);
    QCOMPARE(remark[QStringLiteral("align")].toString(), QStringLiteral("left"));
    QCOMPARE(remark[QStringLiteral("indent")].toInt(), 1);
    // 单价 "25" (two) and 计价单位 "元/kg" stand apart from 备注: each column has room beyond
    // its widest cell.
    const QJsonObject widths = sheet[QStringLiteral("widths")].toObject();
    QVERIFY(widths[QStringLiteral("L")].toDouble() >= 6);
    QVERIFY(widths[QStringLiteral("M")].toDouble() >= 8);
    QVERIFY(widths[QStringLiteral("O")].toDouble() >= 18);
}

void TestXlsxExport::headAndFoot()
{
    const QJsonObject sheet = readBack(exportedQuote(QuoteTax::Mode::None, 0), Q::Name);
    const QStringList texts = textsOf(sheet);
    for (const char *expected :
         {"报价单", "报价单号：BJ20260314007", "日期：2026-03-14", "有效期：7 天",
          "客户：苏州某某机械有限公司", "联系人：王工", "电话：0512-12345678",
          "交货期：现货，3 天内", "付款方式：款到发货", "备注：含运费至苏州",
          "报价方：无锡示例金属材料有限公司", "联系方式：电话 0510-8888  邮箱 sales@example.com",
          "开户行：中国银行无锡分行", "账号：6217 0000 1234", "税号：91320200MA1XXXXXX",
          "报价方（盖章）：", "客户确认（签字/盖章）："})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    // The head comes before the header row; the stamp space is last.
    QVERIFY(rowStartingWith(sheet, QStringLiteral("报价单号：BJ20260314007")) <
            rowStartingWith(sheet, QStringLiteral("序号")));
    QCOMPARE(texts.last(), QStringLiteral("客户确认（签字/盖章）："));
}

void TestXlsxExport::summary_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("groups");    // key cells, "|" between two
    QTest::addColumn<QList<double>>("figures"); // per group: 件数, kg, t, 金额

    // 304 with its alias: 20 + 2 + 1 pieces, 1869 + 500.0198 + 93.45 kg, 46725 + 12750.50 +
    // 2336.25; "30*" is a grade of its own, not a pattern that takes in 304.
    QTest::newRow("牌号") << int(SubtotalGroups::Key::Grade)
                          << QStringList{"牌号", "件数", "计价重量(kg)", "计价重量(t)", "金额(元)"}
                          << QStringList{"304", "2205", "30*"}
                          << QList<double>{23,    2462.4698, 2.462, 61811.75, 1,     234,
                                           0.234, 0,         3,     279.2898, 0.279, 6982.25};
    QTest::newRow("截面") << int(SubtotalGroups::Key::Shape)
                          << QStringList{"截面", "件数", "计价重量(kg)", "计价重量(t)", "金额(元)"}
                          << QStringList{"圆钢", "钢板"}
                          << QList<double>{26, 2741.7596, 2.742, 68794, 1, 234, 0.234, 0};
    QTest::newRow("牌号和截面") << int(SubtotalGroups::Key::GradeAndShape)
                                << QStringList{"牌号",         "截面",        "件数",
                                               "计价重量(kg)", "计价重量(t)", "金额(元)"}
                                << QStringList{"304|圆钢", "2205|钢板", "30*|圆钢"}
                                << QList<double>{23,    2462.4698, 2.462, 61811.75, 1,     234,
                                                 0.234, 0,         3,     279.2898, 0.279, 6982.25};
}

void TestXlsxExport::summary()
{
    QFETCH(int, key);
    QFETCH(QStringList, header);
    QFETCH(QStringList, groups);
    QFETCH(QList<double>, figures);

    const QJsonObject sheet = readBack(
        exportedQuote(QuoteTax::Mode::None, 0, static_cast<SubtotalGroups::Key>(key)), "汇总");
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    QCOMPARE(rows.size(), groups.size() + 1);
    for (int column = 0; column < header.size(); ++column)
        QCOMPARE(cell(sheet, 0, column)[QStringLiteral("value")].toString(), header[column]);
    const int keys = static_cast<int>(header.size()) - 4;
    for (int group = 0; group < groups.size(); ++group) {
        const QStringList keyCells = groups[group].split(QLatin1Char('|'));
        for (int column = 0; column < keys; ++column)
            QCOMPARE(cell(sheet, group + 1, column)[QStringLiteral("value")].toString(),
                     keyCells[column]);
        for (int i = 0; i < 4; ++i) {
            const QJsonObject figure = cell(sheet, group + 1, keys + i);
            QVERIFY(figure[QStringLiteral("value")].toString().startsWith(
                i == 2 ? QStringLiteral("=ROUND(") : QStringLiteral("=SUMPRODUCT(EXACT(")));
            QVERIFY2(figure[QStringLiteral("cached")].toDouble() == figures[group * 4 + i],
                     qPrintable(groups[group]));
        }
    }
}

void TestXlsxExport::summaryOfTooManyGroupsLeftOut_data()
{
    QTest::addColumn<int>("grades");
    QTest::addColumn<bool>("summary");
    QTest::newRow("1000 groups: written") << 1000 << true;
    QTest::newRow("1001 groups: left out, with a notice") << 1001 << false;
}

void TestXlsxExport::summaryOfTooManyGroupsLeftOut()
{
    QFETCH(int, grades);
    QFETCH(bool, summary);
    using F = TakeoffField;
    TakeoffList list;
    for (int i = 0; i < grades; ++i) {
        const std::string grade = "G" + std::to_string(i);
        list.append(lineOf({{F::Shape, "圆钢"},
                            {F::Grade, grade.c_str()},
                            {F::Density, "7.9"},
                            {F::Dimension1, "50"},
                            {F::Length, "6"},
                            {F::Pieces, "1"}}));
    }
    QuoteDetails details;
    details.subtotals = SubtotalGroups::Key::Grade;
    const QString path = m_dir.filePath(QStringLiteral("groups.xlsx"));
    std::string error;
    std::string notice;
    QVERIFY2(XlsxExport::write(path.toStdString(), list, details, error, &notice), error.c_str());
    const QStringList sheets = readBack(path)[QStringLiteral("sheets")].toVariant().toStringList();
    QCOMPARE(sheets.contains(QStringLiteral("汇总")), summary);
    QCOMPARE(notice.empty(), summary);
    if (!summary)
        QVERIFY(QString::fromStdString(notice).contains(QStringLiteral("汇总超过 1000 组")));
}

namespace {

// A mixed order, worked by hand (304 Φ50: 单重 15.5750, 93.4500 kg a 6 m piece):
// 6 m × 20 at 16500 元/吨, 表面 2B → 1869 kg × 16500 ÷ 1000 = 30838.50;
// 6 m × 20 at 25 元/kg weighed 1850 kg → 1850 × 25 = 46250.00;
// 6 m × 10 at 380 元/支 → 3800.00; a cutting charge 4 × 15 元/件 = 60.00 (printed after the
// goods); 6 m × 5 at 62.5 元/米 → 5 × 6 × 62.5 = 1875.00; 300 kg by weight at 25.5 → 7650.00;
// 优惠 −100 (one). Σ 90373.50; 理论 5439.75 kg, 计价 5420.75 kg; 磅差 (1850 − 1869) ÷ 1869 =
// −1.0166 % → −1.02.
TakeoffList mixedList(const char *discount)
{
    using F = TakeoffField;
    const auto bar = [](const char *pieces, const char *price, const char *unit) {
        return lineOf({{F::Shape, "圆钢"},
                       {F::Grade, "304"},
                       {F::Dimension1, "50"},
                       {F::Length, "6"},
                       {F::Pieces, pieces},
                       {F::UnitPrice, price},
                       {F::PriceUnit, unit}});
    };
    TakeoffList list;
    TakeoffLine perTonne = bar("20", "16500", "元/吨");
    perTonne.setField(F::Finish, "2B");
    list.append(perTonne);
    TakeoffLine weighed = bar("20", "25", "");
    weighed.setField(F::WeighedWeight, "1850");
    list.append(weighed);
    list.append(bar("10", "380", "元/支"));
    list.append(lineOf(
        {{F::Shape, "切割费"}, {F::Pieces, "4"}, {F::UnitPrice, "15"}, {F::PriceUnit, "元/件"}}));
    list.append(bar("5", "62.5", "元/米"));
    list.append(lineOf({{F::Shape, "圆钢"},
                        {F::Grade, "304"},
                        {F::Dimension1, "50"},
                        {F::TargetWeight, "300"},
                        {F::UnitPrice, "25.5"}}));
    list.append(lineOf({{F::Shape, "优惠"}, {F::UnitPrice, discount}}));
    return list;
}

} // namespace

QString TestXlsxExport::exportedMixed(const char *discount)
{
    QuoteDetails details;
    details.taxMode = QuoteTax::Mode::Inclusive;
    details.subtotals = SubtotalGroups::Key::Grade;
    const QString path = m_dir.filePath(QStringLiteral("mixed%1.xlsx").arg(discount));
    std::string error;
    if (!XlsxExport::write(path.toStdString(), mixedList(discount), details, error))
        qWarning() << "export failed:" << error.c_str();
    return path;
}

void TestXlsxExport::mixedOrder_data()
{
    QTest::addColumn<int>("row"); // from the header row
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("formula"); // {r}: this row, {t}: 合计's; empty for a value
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("元/吨") << 1 << int(Q::Amount) << "=ROUND(J{r}*L{r}/1000,2)"
                           << QVariant(30838.5);
    QTest::newRow("表面") << 1 << int(Q::Finish) << "" << QVariant("2B");
    QTest::newRow("计价单位 as written") << 3 << int(Q::PriceUnitColumn) << "" << QVariant("元/支");
    QTest::newRow("过磅重量 a value") << 2 << int(Q::WeighedWeight) << "" << QVariant(1850.0);
    QTest::newRow("weighed 总重 stays theoretical")
        << 2 << int(Q::TotalWeight) << "=ROUND(I{r}*G{r},4)" << QVariant(1869.0);
    QTest::newRow("weighed 金额 by 过磅")
        << 2 << int(Q::Amount) << "=ROUND(K{r}*L{r},2)" << QVariant(46250.0);
    QTest::newRow("weighed 计价重量") << 2 << int(Q::PricingWeight) << "=K{r}" << QVariant(1850.0);
    QTest::newRow("元/支") << 3 << int(Q::Amount) << "=ROUND(G{r}*L{r},2)" << QVariant(3800.0);
    QTest::newRow("元/米 (the charge has moved)")
        << 4 << int(Q::Amount) << "=ROUND(G{r}*F{r}*L{r},2)" << QVariant(1875.0);
    QTest::newRow("weight line: 总重 a value") << 5 << int(Q::TotalWeight) << "" << QVariant(300.0);
    QTest::newRow("weight line: no pieces") << 5 << int(Q::Pieces) << "" << QVariant();
    QTest::newRow("weight line: 金额")
        << 5 << int(Q::Amount) << "=ROUND(J{r}*L{r},2)" << QVariant(7650.0);
    QTest::newRow("charge after the goods") << 6 << int(Q::Shape) << "" << QVariant("切割费");
    QTest::newRow("charge 元/件") << 6 << int(Q::Amount) << "=ROUND(G{r}*L{r},2)" << QVariant(60.0);
    QTest::newRow("charge without pieces: one")
        << 7 << int(Q::Amount) << "=ROUND(L{r},2)" << QVariant(-100.0);
    QTest::newRow("charge has no weight") << 6 << int(Q::TotalWeight) << "" << QVariant();
    QTest::newRow("合计 of all lines")
        << 8 << int(Q::Amount) << "=MAX(0,SUM(N{1}:N{t}))" << QVariant(90373.5);
    QTest::newRow("理论重量 of the goods")
        << 8 << int(Q::TotalWeight) << "=SUM(J{1}:J{g})" << QVariant(5439.75);
    QTest::newRow("过磅重量 of the weighed")
        << 8 << int(Q::WeighedWeight) << "=SUM(K{1}:K{g})" << QVariant(1850.0);
    QTest::newRow("计价重量") << 9 << int(Q::TotalWeight) << "=P{t}" << QVariant(5420.75);
    QTest::newRow("磅差 in %") << 10 << int(Q::WeighedWeight)
                               << "=ROUND((K{t}-SUMPRODUCT((K{1}:K{g}<>\"\")*J{1}:J{g}))/"
                                  "SUMPRODUCT((K{1}:K{g}<>\"\")*J{1}:J{g})*100,2)"
                               << QVariant(-1.02);
}

void TestXlsxExport::mixedOrder()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, formula);
    QFETCH(QVariant, stored);

    const QJsonObject sheet = readBack(exportedMixed("-100"), Q::Name);
    const int header = rowStartingWith(sheet, QStringLiteral("序号"));
    const int at = header + row;
    const QJsonObject found = cell(sheet, at, column);
    // Rows counted in Excel's way: the first line, the last goods line, 合计.
    formula.replace(QStringLiteral("{1}"), QString::number(header + 2))
        .replace(QStringLiteral("{g}"), QString::number(header + 6))
        .replace(QStringLiteral("{t}"), QString::number(header + 8 + 1))
        .replace(QStringLiteral("N{t}"), QStringLiteral("N%1").arg(header + 8));
    if (!formula.isEmpty()) {
        QString expected = formula;
        expected.replace(QStringLiteral("{r}"), QString::number(at + 1));
        if (row == 8)
            expected.replace(QStringLiteral("N%1))").arg(header + 9),
                             QStringLiteral("N%1))").arg(header + 8));
        QCOMPARE(found[QStringLiteral("value")].toString(), expected);
    }
    const QJsonValue result = found[formula.isEmpty() ? "value" : "cached"];
    if (!stored.isValid())
        QVERIFY(result.isNull());
    else if (stored.typeId() == QMetaType::Double)
        QVERIFY2(result.toDouble() == stored.toDouble(), qPrintable(result.toVariant().toString()));
    else
        QCOMPARE(result.toString(), stored.toString());
}

void TestXlsxExport::totalNeverBelowZero()
{
    // A discount of 100000 against 90473.50 of goods and charges: 合计 0, so is the tax, and
    // 大写 says 零元整.
    const QJsonObject sheet = readBack(exportedMixed("-100000"), Q::Name);
    const int total = rowStartingWith(sheet, QStringLiteral("合计（含税）"));
    QCOMPARE(cell(sheet, total, Q::Amount)[QStringLiteral("cached")].toDouble(), 0.0);
    QVERIFY(cell(sheet, total, Q::Amount)[QStringLiteral("value")].toString().startsWith(
        QStringLiteral("=MAX(0,SUM(")));
    const QStringList texts = textsOf(sheet);
    QVERIFY(texts.contains(QStringLiteral("合计金额（大写）：人民币零元整（按导出时金额）")));
}

QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsx_export.moc"
