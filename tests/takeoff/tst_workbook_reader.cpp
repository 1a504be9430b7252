// The workbook reader on workbooks made here: a customer's order written by openpyxl and turned
// into .xls by LibreOffice, our own exported list, and hand-built archives for each cell kind
// and each file that must be refused (zip bomb, too many rows, huge cells, broken XML).

#include "CustomerWorkbooks.h"
#include "ListFileWriter.h"
#include "SpreadsheetNumber.h"
#include "TakeoffField.h"
#include "WorkbookReader.h"
#include "WorkedLines.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <quacrc32.h>
#include <quazip.h>
#include <quazipfile.h>

#include <functional>

namespace {

using Texts = QList<QStringList>;

// Writes one archive entry; content streams into the open entry.
using EntryWriter = std::function<void(QIODevice &entry)>;

struct Entry
{
    QString name;
    EntryWriter write;
    const char *password = nullptr;
    QByteArray bytes; // known in advance where the entry is encrypted (its CRC goes first)
};

Entry bytesEntry(const QString &name, const QByteArray &bytes)
{
    return {name, [bytes](QIODevice &entry) { entry.write(bytes); }, nullptr, bytes};
}

bool writeZip(const QString &path, const QList<Entry> &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry &entry : entries) {
        QuaZipFile file(&zip);
        QuaCrc32 crc;
        const bool opened =
            file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name), entry.password,
                      entry.password ? crc.calculate(entry.bytes) : 0, Z_DEFLATED, 1);
        if (!opened)
            return false;
        entry.write(file);
        file.close();
        if (file.getZipError() != ZIP_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

const QByteArray XmlStart = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const QByteArray MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray RelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QByteArray sheetXml(const QByteArray &rows, const QByteArray &after = {})
{
    return XmlStart + "<worksheet xmlns=\"" + MainNamespace + "\"><sheetData>" + rows +
           "</sheetData>" + after + "</worksheet>";
}

QByteArray sharedStringsXml(const QList<QByteArray> &items)
{
    QByteArray xml = XmlStart + "<sst xmlns=\"" + MainNamespace + "\">";
    for (const QByteArray &item : items)
        xml += "<si>" + item + "</si>";
    return xml + "</sst>";
}

// The parts of a workbook around its sheets (name → sheet entry) and its shared texts.
QList<Entry> workbookEntries(const QList<QPair<QString, Entry>> &sheets,
                             const QByteArray &sharedStrings)
{
    QByteArray workbook = XmlStart + "<workbook xmlns=\"" + MainNamespace + "\" xmlns:r=\"" +
                          RelationshipNamespace + "\"><sheets>";
    QByteArray relationships =
        XmlStart + "<Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QList<Entry> entries;
    for (int i = 0; i < sheets.size(); ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        workbook += "<sheet name=\"" + sheets[i].first.toUtf8() + "\" sheetId=\"" + number +
                    "\" r:id=\"rId" + number + "\"/>";
        relationships += "<Relationship Id=\"rId" + number + "\" Type=\"" + type +
                         "worksheet\" Target=\"worksheets/sheet" + number + ".xml\"/>";
        Entry sheet = sheets[i].second;
        sheet.name = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
        entries << sheet;
    }
    if (!sharedStrings.isNull()) {
        relationships += "<Relationship Id=\"rIdS\" Type=\"" + type +
                         "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        entries << bytesEntry(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
    }
    entries.prepend(bytesEntry(QStringLiteral("xl/_rels/workbook.xml.rels"),
                               relationships + "</Relationships>"));
    entries.prepend(
        bytesEntry(QStringLiteral("xl/workbook.xml"), workbook + "</sheets></workbook>"));
    return entries;
}

QList<Entry> oneSheet(const QByteArray &sheet, const QByteArray &sharedStrings = {})
{
    return workbookEntries({{QStringLiteral("Sheet1"), bytesEntry({}, sheet)}}, sharedStrings);
}

QByteArray inlineCell(const QByteArray &reference, const QByteArray &text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A sheet part that inflates to far more than any workbook needs: mostly spaces, which
// compress to almost nothing and are valid between the elements.
Entry bombSheet()
{
    return {{},
            [](QIODevice &entry) {
                entry.write(XmlStart + "<worksheet xmlns=\"" + MainNamespace + "\"><sheetData>");
                const QByteArray spaces(1 << 20, ' ');
                for (int i = 0; i < 300; ++i)
                    entry.write(spaces);
                entry.write("</sheetData></worksheet>");
            },
            nullptr,
            {}};
}

Texts textsOf(const WorkbookSheet &sheet)
{
    Texts texts;
    for (const WorkbookRow &row : sheet.rows) {
        QStringList cells;
        for (const QString &cell : row.cells)
            cells << cell;
        texts << cells;
    }
    return texts;
}

QList<int> numbersOf(const WorkbookSheet &sheet)
{
    QList<int> numbers;
    for (const WorkbookRow &row : sheet.rows)
        numbers << row.number;
    return numbers;
}

// A customer's order: a note sheet first, then the order with a merged title row, the
// customer's own header (an unknown column last), sizes as text, an empty row and a 合计 row.
const char OrderScript[] = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
note = wb.active
note.title = '说明'
note['A1'] = '本表为客户订单'
ws = wb.create_sheet('订单')
ws.append(['华东不锈钢有限公司 采购订单'])
ws.merge_cells('A1:H1')
ws.append(['品名', '材质', '规格', '长度(mm)', '数量', '单位', '单价', '客户编号'])
ws.append(['不锈钢圆棒', 'SUS304', 'Φ50', 6000, 10, '支', 25.5, 'K-001'])
ws.append(['冷轧板', '316L', '3.0*1219*2438', None, 2.5, '吨', 28750, 'K-002'])
ws.append([])
ws.append(['角钢', '06Cr19Ni10', 'L50×5', 6000, 20, '支', None, 'K-003'])
ws.append(['合计', None, None, None, 32.5])
wb.save(sys.argv[1])
formulas = openpyxl.Workbook()
sheet = formulas.active
sheet.title = '清单'
sheet.append(['件数', '单价', '金额'])
sheet.append([4, 2.5, '=A2*B2'])
formulas.save(sys.argv[2])
)";

const Texts OrderTexts = {
    {"华东不锈钢有限公司 采购订单"},
    {"品名", "材质", "规格", "长度(mm)", "数量", "单位", "单价", "客户编号"},
    {"不锈钢圆棒", "SUS304", "Φ50", "6000", "10", "支", "25.5", "K-001"},
    {"冷轧板", "316L", "3.0*1219*2438", "", "2.5", "吨", "28750", "K-002"},
    {"角钢", "06Cr19Ni10", "L50×5", "6000", "20", "支", "", "K-003"},
    {"合计", "", "", "", "32.5"},
};
const QList<int> OrderRowNumbers = {1, 2, 3, 4, 6, 7};

bool hasOrderHeader(const WorkbookRow &row)
{
    return row.cell(0) == QStringLiteral("品名");
}

const WorkbookSheet *sheetOf(const SheetOrRefusal &reading)
{
    if (const auto *refusal = std::get_if<WorkbookRefusal>(&reading))
        qWarning().noquote() << "refused:" << refusal->message;
    return std::get_if<WorkbookSheet>(&reading);
}

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(WorkbookFormat)

class TestWorkbookReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signature_data();
    void signature();
    void numberText_data();
    void numberText();
    void cellKinds_data();
    void cellKinds();
    void customerOrder_data();
    void customerOrder();
    void sheetChoice_data();
    void sheetChoice();
    void exportedListReadsBack();
    void mergedHeaderFilled();
    void formulaInXls();
    void refusals_data();
    void refusals();

private:
    QString workbookWithCell(const QByteArray &cell, const QByteArray &sharedStrings = {});
    QTemporaryDir m_dir;
    QString m_order;
    QString m_orderXls;
    QString m_formulas;
    QString m_formulasXls;
};

void TestWorkbookReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_order = m_dir.filePath(QStringLiteral("订单.xlsx"));
    m_formulas = m_dir.filePath(QStringLiteral("formulas.xlsx"));
    QVERIFY(CustomerWorkbooks::runTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromUtf8(OrderScript), m_order, m_formulas}));
    const QString home = m_dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(CustomerWorkbooks::runTool(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath("profile"),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
         QStringLiteral("--outdir"), m_dir.path(), m_order, m_formulas},
        home));
    m_orderXls = m_dir.filePath(QStringLiteral("订单.xls"));
    m_formulasXls = m_dir.filePath(QStringLiteral("formulas.xls"));
    QVERIFY(QFile::exists(m_orderXls));
    QVERIFY(QFile::exists(m_formulasXls));
}

void TestWorkbookReader::signature_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<WorkbookFormat>("format");
    QTest::newRow("zip") << QByteArray("PK\x03\x04\x14\x00", 6) << WorkbookFormat::Xlsx;
    QTest::newRow("compound file")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10) << WorkbookFormat::Xls;
    QTest::newRow("csv") << QByteArray("品名,材质\r\n") << WorkbookFormat::None;
    QTest::newRow("empty zip archive (no entries)")
        << QByteArray("PK\x05\x06\0\0", 6) << WorkbookFormat::None;
    QTest::newRow("compound file cut short")
        << QByteArray("\xD0\xCF\x11\xE0", 4) << WorkbookFormat::None;
    QTest::newRow("empty") << QByteArray() << WorkbookFormat::None;
}

void TestWorkbookReader::signature()
{
    QFETCH(QByteArray, bytes);
    QFETCH(WorkbookFormat, format);
    QCOMPARE(formatFromSignature(bytes), format);
    // The name does not matter: a file named .csv with these bytes is judged the same way.
    const QString path = m_dir.filePath(QStringLiteral("signature.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QCOMPARE(formatOfFile(path), format);
}

void TestWorkbookReader::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.3";
    QTest::newRow("whole") << 1219.0 << "1219";
    QTest::newRow("negative") << -0.5 << "-0.5";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("small, no exponent") << 1.2e-7 << "0.00000012";
    QTest::newRow("large, no exponent") << 2.5e20 << "250000000000000000000";
    QTest::newRow("16 digits rounded to 15") << 1234567890123456.0 << "1234567890123460";
    QTest::newRow("a third") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("rounding up carries") << 0.9999999999999999 << "1";
    QTest::newRow("7.8 stays") << 7.8 << "7.8";
}

void TestWorkbookReader::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SpreadsheetNumber::text(value).value_or(QStringLiteral("(none)")), text);
}

QString TestWorkbookReader::workbookWithCell(const QByteArray &cell,
                                             const QByteArray &sharedStrings)
{
    static int count = 0;
    const QString path = m_dir.filePath(QStringLiteral("cell%1.xlsx").arg(++count));
    const QByteArray rows = "<row r=\"3\">" + inlineCell("A3", "前") + cell + "</row>";
    return writeZip(path, oneSheet(sheetXml(rows), sharedStrings)) ? path : QString();
}

void TestWorkbookReader::cellKinds_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("text");
    const QByteArray shared = sharedStringsXml(
        {"<t>品名</t>",
         "<r><rPr><b/></rPr><t>不锈钢</t></r><r><t xml:space=\"preserve\"> 圆棒</t></r>",
         "<t>钢板</t><rPh sb=\"0\" eb=\"2\"><t>ガン</t></rPh>", "<t>a_x000D_b_x005F_x0041_</t>"});
    QTest::addColumn<QByteArray>("sharedStrings");
    QTest::newRow("shared text") << QByteArray("<c r=\"B3\" t=\"s\"><v>0</v></c>") << "品名"
                                 << shared;
    QTest::newRow("rich text runs joined")
        << QByteArray("<c r=\"B3\" t=\"s\"><v>1</v></c>") << "不锈钢 圆棒" << shared;
    QTest::newRow("phonetic guide left out")
        << QByteArray("<c r=\"B3\" t=\"s\"><v>2</v></c>") << "钢板" << shared;
    QTest::newRow("escapes decoded")
        << QByteArray("<c r=\"B3\" t=\"s\"><v>3</v></c>") << "a\rb_x0041_" << shared;
    QTest::newRow("inline text") << inlineCell("B3", "Φ50*6000") << "Φ50*6000" << QByteArray();
    QTest::newRow("number as shown, 15 digits")
        << QByteArray("<c r=\"B3\"><v>0.30000000000000004</v></c>") << "0.3" << QByteArray();
    QTest::newRow("number with exponent")
        << QByteArray("<c r=\"B3\" t=\"n\"><v>1.2E-3</v></c>") << "0.0012" << QByteArray();
    QTest::newRow("whole number") << QByteArray("<c r=\"B3\"><v>1219</v></c>") << "1219"
                                  << QByteArray();
    QTest::newRow("cached formula number")
        << QByteArray("<c r=\"B3\"><f>A1*3</f><v>2.4000000000000004</v></c>") << "2.4"
        << QByteArray();
    QTest::newRow("cached formula text")
        << QByteArray("<c r=\"B3\" t=\"str\"><f>A1&amp;\"#\"</f><v>10#</v></c>") << "10#"
        << QByteArray();
    QTest::newRow("boolean") << QByteArray("<c r=\"B3\" t=\"b\"><v>1</v></c>") << "TRUE"
                             << QByteArray();
    QTest::newRow("error value") << QByteArray("<c r=\"B3\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>")
                                 << "#DIV/0!" << QByteArray();
    QTest::newRow("no address: next column")
        << QByteArray("<c><v>7</v></c>") << "7" << QByteArray();
}

void TestWorkbookReader::cellKinds()
{
    QFETCH(QByteArray, cell);
    QFETCH(QString, text);
    QFETCH(QByteArray, sharedStrings);
    const QString path = workbookWithCell(cell, sharedStrings);
    QVERIFY(!path.isEmpty());
    const SheetOrRefusal reading = WorkbookReader().read(path);
    const WorkbookSheet *sheet = sheetOf(reading);
    QVERIFY(sheet);
    QCOMPARE(sheet->rows.size(), std::size_t(1));
    QCOMPARE(sheet->rows[0].number, 3);
    QCOMPARE(sheet->rows[0].cells.size(), std::size_t(2));
    QCOMPARE(sheet->rows[0].cell(1), text);
}

void TestWorkbookReader::customerOrder_data()
{
    QTest::addColumn<bool>("xls");
    QTest::newRow("xlsx (openpyxl)") << false;
    QTest::newRow("xls (LibreOffice)") << true;
}

void TestWorkbookReader::customerOrder()
{
    QFETCH(bool, xls);
    const SheetOrRefusal reading = WorkbookReader(hasOrderHeader).read(xls ? m_orderXls : m_order);
    const WorkbookSheet *sheet = sheetOf(reading);
    QVERIFY(sheet);
    QCOMPARE(sheet->sheetName, QStringLiteral("订单"));
    QCOMPARE(textsOf(*sheet), OrderTexts);
    QCOMPARE(numbersOf(*sheet), OrderRowNumbers);
    // FreeXL reads no merged ranges.
    const std::vector<CellRange> merged =
        xls ? std::vector<CellRange>() : std::vector<CellRange>{{1, 1, 1, 8}};
    QVERIFY(sheet->mergedRanges == merged);
    QCOMPARE(QString::fromStdString(sheet->rows[2].utf8Cells()[2]), QStringLiteral("Φ50"));
}

void TestWorkbookReader::sheetChoice_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("listHeaderSheet"); // the sheet whose first row is the list header
    QTest::addColumn<bool>("headerTest");
    QTest::addColumn<QString>("chosen");
    const QStringList plain = {"说明", "数据", "订单"};
    QTest::newRow("named 清单") << QStringList{"说明", "清单", "订单"} << 2 << true << "清单";
    QTest::newRow("named 重量清单")
        << QStringList{"说明", "订单", "重量清单"} << 1 << true << "重量清单";
    QTest::newRow("list header") << plain << 1 << true << "数据";
    QTest::newRow("recognised header") << plain << -1 << true << "订单";
    QTest::newRow("nothing recognised: first sheet") << plain << -1 << false << "说明";
}

void TestWorkbookReader::sheetChoice()
{
    QFETCH(QStringList, names);
    QFETCH(int, listHeaderSheet);
    QFETCH(bool, headerTest);
    QFETCH(QString, chosen);
    QByteArray listHeader;
    for (const std::string_view header : tarvello::TakeoffColumns::headers())
        listHeader += inlineCell({}, QByteArray(header.data(), qsizetype(header.size())));
    QList<QPair<QString, Entry>> sheets;
    for (int i = 0; i < names.size(); ++i) {
        // Only 订单 has a header the test recognises, below a title row.
        const QByteArray title = "<row r=\"1\">" + inlineCell("A1", "标题") + "</row>";
        const QByteArray rows = i == listHeaderSheet ? "<row r=\"1\">" + listHeader + "</row>"
                                : names[i] == QStringLiteral("订单")
                                    ? title + "<row r=\"4\">" + inlineCell("A4", "品名") + "</row>"
                                    : title;
        sheets.append({names[i], bytesEntry({}, sheetXml(rows))});
    }
    const QString path = m_dir.filePath(QStringLiteral("choice.xlsx"));
    QVERIFY(writeZip(path, workbookEntries(sheets, {})));
    const WorkbookReader reader(headerTest ? hasOrderHeader : SheetChoice::HeaderTest());
    const SheetOrRefusal reading = reader.read(path);
    const WorkbookSheet *sheet = sheetOf(reading);
    QVERIFY(sheet);
    QCOMPARE(sheet->sheetName, chosen);
}

void TestWorkbookReader::exportedListReadsBack()
{
    // Exported by the batch command: libxlsxwriter and QuaZip do not share a process.
    const QString list = m_dir.filePath(QStringLiteral("exported.csv"));
    const QString path = m_dir.filePath(QStringLiteral("exported.xlsx"));
    std::string error;
    QVERIFY2(tarvello::ListFileWriter::save(list.toStdString(), workedList(), error),
             error.c_str());
    QVERIFY(CustomerWorkbooks::runTool(QStringLiteral(TAKEOFF_PROGRAM),
                                       {QStringLiteral("--export"), path, list}));
    const SheetOrRefusal reading = WorkbookReader().read(path);
    const WorkbookSheet *sheet = sheetOf(reading);
    QVERIFY(sheet);
    QCOMPARE(sheet->sheetName, QStringLiteral("清单"));
    QVERIFY(SheetChoice::hasListHeader(sheet->rows));
    QCOMPARE(sheet->rows.size(), workedList().size() + 2); // header and 合计
}

void TestWorkbookReader::mergedHeaderFilled()
{
    // 品名 merged over two header rows, 尺寸 over two columns above 厚 and 宽.
    const QByteArray rows = "<row r=\"2\">" + inlineCell("A2", "品名") + inlineCell("B2", "尺寸") +
                            "</row><row r=\"3\">" + inlineCell("B3", "厚") +
                            inlineCell("C3", "宽") + "</row><row r=\"4\">" +
                            inlineCell("A4", "钢板") + "</row>";
    const QByteArray merges = "<mergeCells count=\"2\"><mergeCell ref=\"A2:A3\"/>"
                              "<mergeCell ref=\"B2:C2\"/></mergeCells>";
    const QString path = m_dir.filePath(QStringLiteral("merged.xlsx"));
    QVERIFY(writeZip(path, oneSheet(sheetXml(rows, merges))));
    const SheetOrRefusal reading = WorkbookReader().read(path);
    QVERIFY(sheetOf(reading));
    WorkbookSheet sheet = std::get<WorkbookSheet>(reading);
    QVERIFY((sheet.mergedRanges == std::vector<CellRange>{{2, 1, 3, 1}, {2, 2, 2, 3}}));
    sheet.fillMergedCells(2, 3);
    QCOMPARE(textsOf(sheet), (Texts{{"品名", "尺寸", "尺寸"}, {"品名", "厚", "宽"}, {"钢板"}}));
}

void TestWorkbookReader::formulaInXls()
{
    // openpyxl stores no result; LibreOffice computes one when converting, and FreeXL still
    // reads the formula cell as empty.
    const SheetOrRefusal reading = WorkbookReader().read(m_formulasXls);
    const WorkbookSheet *sheet = sheetOf(reading);
    QVERIFY(sheet);
    QCOMPARE(textsOf(*sheet), (Texts{{"件数", "单价", "金额"}, {"4", "2.5"}}));
}

void TestWorkbookReader::refusals_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QByteArray>("rawFile"); // written as is instead of an archive
    QTest::addColumn<QString>("expected");   // a part of the message
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    const QByteArray none;
    const QByteArray hugeText(10 * 1024 * 1024, 'x');
    QTest::newRow("not a workbook") << QList<Entry>() << QByteArray("品名,规格\r\n圆钢,Φ50\r\n")
                                    << "不是 Excel 工作簿" << 0 << 0;
    QTest::newRow("zip without a workbook") << QList<Entry>{bytesEntry("word/document.xml", "<w/>")}
                                            << none << "不是 Excel 工作簿" << 0 << 0;
    QTest::newRow("compound file that is no .xls")
        << QList<Entry>() << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 0)
        << "文件已损坏" << 0 << 0;
    QTest::newRow("password (encrypted entry)") << [] {
        QList<Entry> entries = oneSheet(sheetXml("<row r=\"1\"><c><v>1</v></c></row>"));
        entries.last().password = "secret";
        return entries;
    }() << none << "受密码保护" << 0 << 0;
    QTest::newRow("no sheet") << workbookEntries({}, {}) << none << "没有工作表" << 0 << 0;
    QTest::newRow("zip bomb") << workbookEntries({{"Sheet1", bombSheet()}}, {}) << none
                              << "解压后超过 200 MB（读到 xl/worksheets/sheet1.xml 时）" << 0 << 0;
    QTest::newRow("row 1,048,577")
        << oneSheet(sheetXml("<row r=\"1048577\">" + inlineCell("A1048577", "x") + "</row>"))
        << none << "第 1,048,577 行" << 1048577 << 0;
    QTest::newRow("10 MB inline cell")
        << oneSheet(sheetXml("<row r=\"5\">" + inlineCell("C5", hugeText) + "</row>")) << none
        << "第 5 行 C 列的内容超过 32,767 个字符" << 5 << 3;
    QTest::newRow("10 MB shared text")
        << oneSheet(sheetXml("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>"),
                    sharedStringsXml({"<t>" + hugeText + "</t>"}))
        << none << "第 2 行 B 列的内容超过" << 2 << 2;
    QTest::newRow("formula without cached value")
        << oneSheet(sheetXml("<row r=\"4\"><c r=\"A4\"><v>2</v></c>"
                             "<c r=\"D4\"><f>A4*2</f><v></v></c></row>"))
        << none << "第 4 行 D 列是公式，但文件中没有保存它的计算结果" << 4 << 4;
    QTest::newRow("malformed sheet XML")
        << oneSheet(sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></row>")) << none
        << "xl/worksheets/sheet1.xml 不是有效的 XML" << 0 << 0;
    QTest::newRow("malformed shared texts")
        << oneSheet(sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"), "<sst><si><t>a</si>")
        << none << "xl/sharedStrings.xml 不是有效的 XML" << 0 << 0;
    QTest::newRow("shared text index out of range")
        << oneSheet(sheetXml("<row r=\"6\"><c r=\"B6\" t=\"s\"><v>1</v></c></row>"),
                    sharedStringsXml({"<t>品名</t>"}))
        << none << "第 6 行 B 列引用了不存在的共享文本（编号 1）" << 6 << 2;
    QTest::newRow("column beyond XFD")
        << oneSheet(sheetXml("<row r=\"2\"><c r=\"XFE2\"><v>1</v></c></row>")) << none
        << "单元格 XFE2 超出了最后一列 XFD" << 2 << 0;
    QTest::newRow("absurd column letters")
        << oneSheet(sheetXml("<row r=\"2\"><c r=\"ZZZZZZZZZZ2\"><v>1</v></c></row>")) << none
        << "ZZZZZZZZZZ2" << 0 << 0;
    QTest::newRow("rows out of order")
        << oneSheet(sheetXml("<row r=\"5\"><c r=\"A5\"><v>1</v></c></row>"
                             "<row r=\"3\"><c r=\"A3\"><v>1</v></c></row>"))
        << none << "第 3 行排在第 5 行之后" << 3 << 0;
    QTest::newRow("number that is none")
        << oneSheet(sheetXml("<row r=\"1\"><c r=\"A1\"><v>1,5</v></c></row>")) << none
        << "第 1 行 A 列存储的数值“1,5”无效" << 1 << 1;
}

void TestWorkbookReader::refusals()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QByteArray, rawFile);
    QFETCH(QString, expected);
    QFETCH(int, row);
    QFETCH(int, column);
    const QString path = m_dir.filePath(QStringLiteral("客户订单.xlsx"));
    QFile::remove(path);
    if (entries.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rawFile);
    } else {
        QVERIFY(writeZip(path, entries));
    }
    const SheetOrRefusal reading = WorkbookReader().read(path);
    const auto *refusal = std::get_if<WorkbookRefusal>(&reading);
    QVERIFY(refusal);
    QVERIFY2(refusal->message.contains(QStringLiteral("客户订单.xlsx")),
             qPrintable(refusal->message));
    QVERIFY2(refusal->message.contains(expected), qPrintable(refusal->message));
    QCOMPARE(refusal->row, row);
    QCOMPARE(refusal->column, column);
}

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "tst_workbook_reader.moc"
