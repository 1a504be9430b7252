// The Excel export read back by an independent reader (openpyxl): values and their types, number
// formats, the 合计 formulas and the results they store, column widths and the sheet limit.

#include "ColumnWidths.h"
#include "LineEvaluator.h"
#include "TakeoffList.h"
#include "WorkedLines.h"
#include "XlsxExport.h"
#include "XlsxReadBack.h"

#include <QTemporaryDir>
#include <QTest>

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

private:
    QJsonObject exportedWorkedList();
    QTemporaryDir m_dir;
};

QJsonObject TestXlsxExport::exportedWorkedList()
{
    const QString path = m_dir.filePath(QStringLiteral("worked.xlsx"));
    std::string error;
    if (!XlsxExport::write(path.toStdString(), workedList(), error))
        qWarning() << "export failed:" << error.c_str();
    return readBack(path);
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
    QCOMPARE(sheet[QStringLiteral("sheets")].toArray().first().toString(),
             QStringLiteral("重量清单"));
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
        {TakeoffField::Pieces, "=SUM(J2:J4)", 23, "#,##0"},
        {TakeoffField::TotalWeight, "=SUM(S2:S4)", 2603.0198, "#,##0.0000"},
        {TakeoffField::Amount, "=SUM(T2:T4)", 46725, "#,##0.00"},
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
    const QJsonObject sheet = readBack(path);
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
    const QJsonObject sheet = readBack(path);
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
    // A sheet's 1,048,576 rows hold the header, 1,048,574 lines and 合计; one line more is
    // refused with a message that says why, and nothing is written past the limit.
    const QString path = m_dir.filePath(QStringLiteral("full.xlsx"));
    const TakeoffList list = workedList();
    XlsxExport xlsx(path.toStdString(), {});
    for (long long i = 0; i < XlsxExport::MaxLines; ++i) {
        if (!xlsx.writeLine(list.line(1), list.figures(1)))
            QFAIL(xlsx.error().c_str());
    }
    QVERIFY(!xlsx.writeLine(list.line(1), list.figures(1)));
    QVERIFY(QString::fromStdString(xlsx.error()).contains(QStringLiteral("1048574")));
    QCOMPARE(xlsx.lines(), XlsxExport::MaxLines);
}

QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsx_export.moc"
