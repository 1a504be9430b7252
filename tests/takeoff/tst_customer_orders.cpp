// Customers' orders through the window and the batch: a workbook made here opened as a new list,
// the same rows pasted with their header, the .xls through the batch, the column matching
// answered and remembered (and used by the batch), and each workbook the reader must refuse.

#include "CustomerWorkbooks.h"
#include "LineEvaluator.h"
#include "MatchingMemory.h"
#include "RecordingPrompts.h"
#include "TakeoffTableView.h"
#include "TakeoffWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using tarvello::OrderColumn;
using tarvello::TakeoffColumns;
using tarvello::TakeoffField;

namespace {

using FieldTexts = std::vector<std::pair<TakeoffField, QString>>;

// The first count columns of the list, each the text given for its field (empty otherwise),
// joined by separator: a line's typed fields or a row of the list file, whatever the columns.
QString joinedFields(const FieldTexts &texts, int count, QChar separator)
{
    QStringList columns;
    for (int i = 0; i < count; ++i)
        columns << QString();
    for (const auto &[field, text] : texts)
        columns[static_cast<int>(TakeoffColumns::index(field))] = text;
    return columns.join(separator);
}

QString typedLine(const FieldTexts &texts)
{
    return joinedFields(texts, TakeoffColumns::TypedCount, u'|');
}

// A line's typed fields joined by |.
QString typedOf(const tarvello::TakeoffList &list, int row)
{
    QStringList fields;
    for (std::string_view field : list.line(row).typedFields())
        fields << QString::fromUtf8(field);
    return fields.join(u'|');
}

// A line's text in the extra column of that name; null where the list has no such column.
QString extraOf(const tarvello::TakeoffList &list, int row, const char *name)
{
    const auto &names = list.extraColumns();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end()
               ? QString()
               : QString::fromUtf8(list.line(row).extra(static_cast<int>(found - names.begin())));
}

// What the line shows in a column: a figure, a computed 件数, or the typed text.
QString shownOf(const tarvello::TakeoffList &list, int row, TakeoffField field)
{
    return QString::fromStdString(
        tarvello::LineEvaluator::shownText(list.line(row), list.figures(row), field));
}

using F = TakeoffField;

// The order's lines, worked by hand from its rows: 不锈钢圆棒 is 圆钢, 冷轧板 钢板, 角钢 by its
// 规格 an equal angle, 方管 方管/矩形管; 规格 and the grades stay as the customer wrote them (the
// evaluation reads them); 6000 mm is 6 m, 2438 mm 2.438 m (the plate's 规格 says the same
// length); 支 and 张 count pieces, 1.5 吨 is a 目标重量 of 1500 kg, 180 米 of 6 m bars 30 pieces;
// the plain 单价 is priced per what 单位 counts.
const QList<FieldTexts> OrderLines = {
    {{F::Shape, "圆钢"},
     {F::Grade, "SUS304"},
     {F::SizeText, "Φ50"},
     {F::Length, "6"},
     {F::Pieces, "10"},
     {F::UnitPrice, "2380"},
     {F::PriceUnit, "元/支"}},
    {{F::Shape, "钢板"},
     {F::Grade, "S31603"},
     {F::SizeText, "3.0*1219*2438"},
     {F::Length, "2.438"},
     {F::Pieces, "2"},
     {F::UnitPrice, "1650"},
     {F::PriceUnit, "元/张"}},
    {{F::Shape, "等边角钢"},
     {F::Grade, "06Cr19Ni10"},
     {F::SizeText, "L50×5"},
     {F::Length, "6"},
     {F::Pieces, "20"}},
    {{F::Shape, "槽钢"},
     {F::Grade, "SUS304"},
     {F::SizeText, "[10#"},
     {F::Length, "6"},
     {F::TargetWeight, "1500"},
     {F::UnitPrice, "16800"},
     {F::PriceUnit, "元/吨"}},
    {{F::Shape, "方管/矩形管"},
     {F::Grade, "SUS304"},
     {F::SizeText, "40×40×2"},
     {F::Length, "6"},
     {F::Pieces, "30"},
     {F::UnitPrice, "32"},
     {F::PriceUnit, "元/米"}},
};

// Their figures, by the engine's formulas (304 group ×1, 316 group ×1.0063), 单重 to 4
// decimals, each figure from the one shown before it:
// - 圆钢 Φ50: 0.00623 × 50² = 15.575 kg/m; × 6 m = 93.45 kg; × 10 = 934.5 kg; 10 支 × 2380 元
//   = 23 800 元.
// - 钢板 3 mm × 1.219 m, S31603 = 316L: 0.00793 × 1.219 × 3 × 1000 = 29.00001; × 1.0063 =
//   29.18271… → 29.1827 kg/m; × 2.438 m = 71.14742… → 71.1474 kg; × 2 = 142.2948 kg; 2 张 × 1650
//   元 = 3300 元.
// - 等边角钢 50×5: (50 + 50 − 5) × 0.00793 × 5 = 3.76675 → 3.7668 kg/m; × 6 = 22.6008 kg; × 20
//   = 452.016 kg; no price.
// - 槽钢 [10 (GB/T 706: h 100, b 48, d 5.3, 一般型号): 10.0534 kg/m as tst_sectiondesignations
//   works it; × 6 = 60.3204 kg; 1500 kg needs 1500 ÷ 60.3204 = 24.87 → 25 pieces (24 reach
//   1447.6896 kg only); 25 × 60.3204 = 1508.01 kg; × 16 800 元/吨 = 25 334.568 → 25 334.57 元.
// - 方管 40×40×2: (2 × 40 + 2 × 40 − 4 × 2) × 0.00793 × 2 = 152 × 0.01586 = 2.41072 → 2.4107
//   kg/m; × 6 = 14.4642 kg; × 30 = 433.926 kg; 30 × 6 m × 32 元/米 = 5760 元.
const QList<FieldTexts> OrderFigures = {
    {{F::UnitWeight, "15.5750"},
     {F::PieceWeight, "93.4500"},
     {F::TotalWeight, "934.5000"},
     {F::Amount, "23800.00"}},
    {{F::UnitWeight, "29.1827"},
     {F::PieceWeight, "71.1474"},
     {F::TotalWeight, "142.2948"},
     {F::Amount, "3300.00"}},
    {{F::UnitWeight, "3.7668"},
     {F::PieceWeight, "22.6008"},
     {F::TotalWeight, "452.0160"},
     {F::Amount, ""}},
    {{F::Pieces, "25"},
     {F::UnitWeight, "10.0534"},
     {F::PieceWeight, "60.3204"},
     {F::TotalWeight, "1508.0100"},
     {F::Amount, "25334.57"}},
    {{F::UnitWeight, "2.4107"},
     {F::PieceWeight, "14.4642"},
     {F::TotalWeight, "433.9260"},
     {F::Amount, "5760.00"}},
};

const QStringList CustomerNumbers = {QStringLiteral("K-001"), QStringLiteral("K-002"),
                                     QStringLiteral("K-003"), QStringLiteral("K-004"),
                                     QStringLiteral("K-005")};

// What the status bar adds for each line's grade.
const QStringList GradeReadings = {
    QStringLiteral("　　牌号 SUS304 → 304，7.93 g/cm³"),
    QStringLiteral("　　牌号 S31603 → 316L，7.98 g/cm³"),
    QStringLiteral("　　牌号 06Cr19Ni10 → 304，7.93 g/cm³"),
    QStringLiteral("　　牌号 SUS304 → 304，7.93 g/cm³"),
    QStringLiteral("　　牌号 SUS304 → 304，7.93 g/cm³"),
};

void checkOrderLines(const tarvello::TakeoffList &list)
{
    QCOMPARE(list.size(), OrderLines.size());
    for (int row = 0; row < list.size(); ++row) {
        QCOMPARE(typedOf(list, row), typedLine(OrderLines[row]));
        QVERIFY2(list.figures(row).isValid(), list.figures(row).reason().c_str());
        for (const auto &[field, text] : OrderFigures[row])
            QCOMPARE(shownOf(list, row, field), text);
    }
}

// A line of the list file the batch writes for order line row: typed and computed columns,
// then the customer's number in its extra column.
QString writtenRow(int row)
{
    FieldTexts texts = OrderLines[row];
    texts.insert(texts.end(), OrderFigures[row].begin(), OrderFigures[row].end());
    return joinedFields(texts, TakeoffColumns::Count, u',') + u',' + CustomerNumbers[row];
}

struct BatchResult
{
    int exitCode = -1;
    QString err;
    QByteArray output;
};

} // namespace

class TestCustomerOrders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openedAsNewList();
    void customersCsvOpens();
    void pastedWithHeader_data();
    void pastedWithHeader();
    void batchReadsWorkbooks_data();
    void batchReadsWorkbooks();
    void badSizeTextShown_data();
    void badSizeTextShown();
    void matchingAskedOnceAndRemembered();
    void batchUsesRememberedMatching();
    void refusals_data();
    void refusals();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString writeRows(const QString &name, const QString &rows);
    std::unique_ptr<TakeoffWindow> newWindow();
    BatchResult runBatch(const QString &input);
    QString programSettingsPath() const;

    QTemporaryDir m_dir;
    QString m_order;
    QString m_orderXls;
    std::unique_ptr<QTemporaryDir> m_run;
    std::unique_ptr<QSettings> m_settings;
    RecordingPrompts m_prompts;
};

void TestCustomerOrders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_order = path(QStringLiteral("订单.xlsx"));
    QVERIFY(CustomerWorkbooks::runPython(CustomerWorkbooks::OrderScript, {m_order}));
    QVERIFY(QDir().mkpath(path(QStringLiteral("xls"))));
    const QString copy = path(QStringLiteral("xls/订单.xlsx"));
    QVERIFY(QFile::copy(m_order, copy));
    m_orderXls = CustomerWorkbooks::convertToXls(copy, path(QStringLiteral("office")));
    QVERIFY(!m_orderXls.isEmpty());
    QVERIFY(CustomerWorkbooks::runPython(CustomerWorkbooks::HostileScript, {m_dir.path()}));
}

void TestCustomerOrders::init()
{
    m_run = std::make_unique<QTemporaryDir>();
    QVERIFY(m_run->isValid());
    m_settings = std::make_unique<QSettings>(m_run->filePath(QStringLiteral("settings.ini")),
                                             QSettings::IniFormat);
    m_prompts = RecordingPrompts();
}

void TestCustomerOrders::cleanup()
{
    m_settings.reset();
    m_run.reset();
}

std::unique_ptr<TakeoffWindow> TestCustomerOrders::newWindow()
{
    return std::make_unique<TakeoffWindow>(m_prompts, *m_settings,
                                           m_run->filePath(QStringLiteral("recovery")),
                                           QLocale(QLocale::German, QLocale::Germany));
}

QString TestCustomerOrders::writeRows(const QString &name, const QString &rows)
{
    const QString file = m_run->filePath(name);
    if (!CustomerWorkbooks::runPython(CustomerWorkbooks::RowsScript, {file, rows}))
        return {};
    return file;
}

// The batch with a home of the run's own, where the program's settings are.
BatchResult TestCustomerOrders::runBatch(const QString &input)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_run->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_run->filePath(QStringLiteral("config")));
    process.setProcessEnvironment(env);
    const QString output = m_run->filePath(QStringLiteral("out.csv"));
    QFile::remove(output);
    process.start(QStringLiteral(TAKEOFF_PROGRAM), {QStringLiteral("--export"), output, input});
    BatchResult result;
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err = QString::fromUtf8(process.readAllStandardError());
    QFile file(output);
    if (file.open(QIODevice::ReadOnly))
        result.output = file.readAll();
    return result;
}

// Where the program keeps its settings under the batch's home (QSettings' native format on
// Linux is this INI file).
QString TestCustomerOrders::programSettingsPath() const
{
    return m_run->filePath(QStringLiteral("config/Tarvello/tarvello-takeoff.conf"));
}

void TestCustomerOrders::openedAsNewList()
{
    const auto window = newWindow();
    QVERIFY(window->openFile(m_order));
    const tarvello::TakeoffList &list = window->model().list();
    checkOrderLines(list);
    for (int row = 0; row < list.size(); ++row) {
        QCOMPARE(extraOf(list, row, "客户编号"), CustomerNumbers[row]);
        // The status bar says what the customer's grade was read as.
        window->table().setCurrentIndex(window->model().index(
            row, static_cast<int>(TakeoffColumns::index(TakeoffField::Grade))));
        const QString status = window->findChild<QLabel *>(QStringLiteral("lblLineStatus"))->text();
        QVERIFY2(status.endsWith(GradeReadings[row]), qPrintable(status));
    }
    QCOMPARE(window->windowTitle().remove(QStringLiteral("[*]")),
             QStringLiteral("订单.xlsx（已导入） — Tarvello 重量清单"));
    QVERIFY(window->filePath().isEmpty());
    // The header (its second row naming 数量 and 单位 under the merged 订货量) is understood but
    // for the customer's own column: the matching is asked with that column kept as an extra one
    // (the recorder takes what it offers), and a notice names it.
    QCOMPARE(m_prompts.matchingAsked.size(), 1);
    QCOMPARE(m_prompts.offeredChoices.size(), std::size_t(8));
    QCOMPARE(m_prompts.offeredChoices[2], ColumnChoice(OrderColumn::SizeText));
    QCOMPARE(m_prompts.offeredChoices[3], ColumnChoice(OrderColumn::Length));
    QCOMPARE(m_prompts.offeredChoices[4], ColumnChoice(OrderColumn::Pieces));
    QCOMPARE(m_prompts.offeredChoices[5], ColumnChoice(OrderColumn::Unit));
    QCOMPARE(m_prompts.offeredChoices[7], ColumnChoice());
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY(m_prompts.messages.first().contains(QStringLiteral("客户编号")));
    QVERIFY(m_prompts.messages.first().contains(QStringLiteral("合计")));
    // 保存 offers the list file beside the workbook.
    QVERIFY(!window->save());
    QCOMPARE(m_prompts.fileDialogs.last(),
             QStringLiteral("save ") +
                 QFileInfo(m_order).dir().filePath(QStringLiteral("订单.csv")));
}

// A customer's CSV goes through the list file reader's own import: it opens, and what it noted
// (the column kept, the 合计 row left out) is shown.
void TestCustomerOrders::customersCsvOpens()
{
    const QString csv = m_run->filePath(QStringLiteral("客户.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("品名,材质,规格,长度(mm),数量,单位,单价,客户编号\r\n"
               "不锈钢圆棒,SUS304,Φ50,6000,10,支,2380,K-001\r\n合计,,,,10,,,\r\n");
    file.close();
    const auto window = newWindow();
    QVERIFY(window->openFile(csv));
    QCOMPARE(window->model().list().size(), 1);
    QCOMPARE(typedOf(window->model().list(), 0), typedLine(OrderLines[0]));
    for (const auto &[field, text] : OrderFigures[0])
        QCOMPARE(shownOf(window->model().list(), 0, field), text);
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY(m_prompts.messages.first().contains(QStringLiteral("客户编号")));
    QVERIFY(m_prompts.messages.first().contains(QStringLiteral("合计")));
}

void TestCustomerOrders::pastedWithHeader_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("lines");
    QStringList orderLines;
    for (const FieldTexts &line : OrderLines)
        orderLines << typedLine(line);
    QTest::newRow("customer's header") << CustomerWorkbooks::orderAsPasted() << orderLines;
    // The list's own headings, as a copy from another list with its header gives them (the
    // window's locale writes a decimal comma).
    const auto heading = [](TakeoffField field) {
        return QString::fromUtf8(TakeoffColumns::header(field).data(),
                                 static_cast<qsizetype>(TakeoffColumns::header(field).size()));
    };
    QTest::newRow("the list's headings")
        << QStringList{heading(F::Shape),    heading(F::Grade),  heading(F::SizeText),
                       heading(F::Length),   heading(F::Pieces), heading(F::UnitPrice),
                       heading(F::PriceUnit)}
                   .join(u'\t') +
               QStringLiteral("\n圆钢\t304\tΦ50\t6\t10\t25,5\t元/kg\n")
        << QStringList{typedLine({{F::Shape, "圆钢"},
                                  {F::Grade, "304"},
                                  {F::SizeText, "Φ50"},
                                  {F::Length, "6"},
                                  {F::Pieces, "10"},
                                  {F::UnitPrice, "25.5"},
                                  {F::PriceUnit, "元/kg"}})};
    // An old list's headings: 尺寸1 and a unit in the 单价 header, which gives the 计价单位.
    QTest::newRow("an old list's headings")
        << QStringLiteral("截面\t牌号\t尺寸1\t长度(m)\t件数\t单价(元/kg)\n"
                          "圆钢\t304\t50\t6\t10\t25,5\n")
        << QStringList{typedLine({{F::Shape, "圆钢"},
                                  {F::Grade, "304"},
                                  {F::Dimension1, "50"},
                                  {F::Length, "6"},
                                  {F::Pieces, "10"},
                                  {F::UnitPrice, "25.5"},
                                  {F::PriceUnit, "元/kg"}})};
    // The customer's column kept as an extra one in a file is not pasted: the list keeps its
    // columns.
}

// Pasted onto the first line of a list, the rows replace it and follow it; the header is no
// line and the customer's own column is not pasted (the list keeps its columns).
void TestCustomerOrders::pastedWithHeader()
{
    QFETCH(QString, pasted);
    QFETCH(QStringList, lines);
    const auto window = newWindow();
    QVERIFY(window->editor().editCell(0,
                                      static_cast<int>(TakeoffColumns::index(TakeoffField::Remark)),
                                      QStringLiteral("待替换")));
    window->table().setCurrentIndex(window->model().index(0, 0));
    QGuiApplication::clipboard()->setText(pasted);
    window->findChild<QAction *>(QStringLiteral("actPaste"))->trigger();
    const tarvello::TakeoffList &list = window->model().list();
    if (lines.size() == OrderLines.size()) {
        checkOrderLines(list);
        return;
    }
    QCOMPARE(list.size(), lines.size());
    for (int row = 0; row < list.size(); ++row) {
        QCOMPARE(typedOf(list, row), lines[row]);
        QVERIFY(list.figures(row).isValid());
    }
}

void TestCustomerOrders::batchReadsWorkbooks_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("xlsx") << m_order;
    QTest::newRow("xls (LibreOffice)") << m_orderXls;
}

// The sheet's rows as the list file: the lines worked above, the customer's column kept, the
// column and the 合计 row named in warnings, exit 0.
void TestCustomerOrders::batchReadsWorkbooks()
{
    QFETCH(QString, input);
    const BatchResult result = runBatch(input);
    QCOMPARE(result.exitCode, 0);
    const QStringList written = QString::fromUtf8(result.output).split(QStringLiteral("\r\n"));
    QVERIFY(written.first().endsWith(QStringLiteral("金额(元),客户编号")));
    QCOMPARE(written.size(), OrderLines.size() + 2); // the header, the lines, the last break
    for (int row = 0; row < OrderLines.size(); ++row)
        QCOMPARE(written[row + 1], writtenRow(row));
    const QStringList warnings = result.err.split(u'\n').filter(QStringLiteral("警告"));
    QVERIFY2(!warnings.filter(QStringLiteral("客户编号")).isEmpty(), qPrintable(result.err));
    QVERIFY(!warnings.filter(QStringLiteral("合计")).isEmpty());
}

void TestCustomerOrders::badSizeTextShown_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("reason");
    // GB/T 706 has channel 14 and I-beam 20 only as a and b.
    QTest::newRow("channel 14 without its letter")
        << QStringLiteral("槽钢") << QStringLiteral("[14#")
        << QStringLiteral("槽钢 [14 只有 14a、14b，请写明型号类别");
    QTest::newRow("I-beam 20 without its letter")
        << QStringLiteral("工字钢") << QStringLiteral("I20")
        << QStringLiteral("工字钢 I20 只有 20a、20b，请写明型号类别");
    QTest::newRow("flat bar with an angle's prefix")
        << QStringLiteral("扁条") << QStringLiteral("L50×5")
        << QStringLiteral("规格的前缀“L”与截面“扁钢”不符");
}

// A 规格 that fits no form: the line's status and tooltips say exactly what the notation found,
// not the general 规格无法识别, and the grade is still shown as read; the batch names the
// sheet's row, the line and the same reason, and fails.
void TestCustomerOrders::badSizeTextShown()
{
    QFETCH(QString, product);
    QFETCH(QString, sizeText);
    QFETCH(QString, reason);
    const QString order = writeRows(
        QStringLiteral("错规格.xlsx"),
        QStringLiteral(
            "[['品名', '材质', '规格', '长度(mm)', '数量'], ['%1', 'SUS304', '%2', 6000, 2]]")
            .arg(product, sizeText));
    QVERIFY(!order.isEmpty());
    const auto window = newWindow();
    QVERIFY(window->openFile(order));
    const tarvello::TakeoffList &list = window->model().list();
    QCOMPARE(list.size(), 1);
    QVERIFY(list.figures(0).isError());
    QCOMPARE(list.figures(0).errorField, TakeoffField::SizeText);
    const int sizeTextColumn = static_cast<int>(TakeoffColumns::index(TakeoffField::SizeText));
    window->table().setCurrentIndex(window->model().index(0, sizeTextColumn));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblLineStatus"))->text(),
             QStringLiteral("第 1 行有错误：") + reason +
                 QStringLiteral("　　牌号 SUS304 → 304，7.93 g/cm³"));
    QCOMPARE(window->model().headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(), reason);
    // The cell's tooltip: what the column holds (if it says), then the reason.
    const QString tip =
        window->model().data(window->model().index(0, sizeTextColumn), Qt::ToolTipRole).toString();
    QCOMPARE(tip.split(u'\n').last(), reason);

    const BatchResult result = runBatch(order);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(
        result.err.contains(QStringLiteral("错规格.xlsx: 第 2 行（清单第 1 条），规格：") + reason),
        qPrintable(result.err));
}

// A header with a column the synonyms do not know: asked once, the answer fills 备注, and the
// same header next time opens with the remembered matching without a question.
void TestCustomerOrders::matchingAskedOnceAndRemembered()
{
    const QString order =
        writeRows(QStringLiteral("货号.xlsx"),
                  QStringLiteral("[['品名', '材质', '规格', '长度(mm)', '数量', '交货要求'],"
                                 " ['圆钢', '304', 'Φ50', 6000, 10, '周五前'],"
                                 " ['圆钢', '304', 'Φ60', 6000, 4, '下周']]"));
    QVERIFY(!order.isEmpty());
    m_prompts.matchingAnswer = {{5, OrderColumn::Remark}};
    for (int opening = 0; opening < 2; ++opening) {
        const auto window = newWindow();
        QVERIFY(window->openFile(order));
        QCOMPARE(window->model().list().size(), 2);
        QCOMPARE(window->model().list().line(0).field(TakeoffField::Remark),
                 std::string_view("周五前"));
        QCOMPARE(window->model().list().line(1).field(TakeoffField::Remark),
                 std::string_view("下周"));
        QVERIFY(extraOf(window->model().list(), 0, "交货要求").isNull());
    }
    QCOMPARE(m_prompts.matchingAsked,
             QStringList{QStringLiteral("品名|材质|规格|长度(mm)|数量|交货要求")});
    // Pre-filled from the synonyms, the unknown column as an extra one.
    QCOMPARE(m_prompts.offeredChoices.size(), std::size_t(6));
    QCOMPARE(m_prompts.offeredChoices[3], ColumnChoice(OrderColumn::Length));
    QCOMPARE(m_prompts.offeredChoices[5], ColumnChoice());
    const QStringList header = {QStringLiteral("品名"), QStringLiteral("材质"),
                                QStringLiteral("规格"), QStringLiteral("长度(mm)"),
                                QStringLiteral("数量"), QStringLiteral("交货要求")};
    const auto remembered = MatchingMemory::recall(*m_settings, header);
    QVERIFY(remembered);
    QCOMPARE((*remembered)[5], ColumnChoice(OrderColumn::Remark));
}

// The batch reads the matching from the program's settings, where the window keeps it.
void TestCustomerOrders::batchUsesRememberedMatching()
{
    const QString order =
        writeRows(QStringLiteral("货号.xlsx"),
                  QStringLiteral("[['品名', '材质', '规格', '长度(mm)', '数量', '交货要求'],"
                                 " ['圆钢', 'SUS304', 'Φ50', 6000, 10, '周五前']]"));
    QVERIFY(!order.isEmpty());
    const BatchResult unmatched = runBatch(order);
    QVERIFY2(unmatched.exitCode == 0, qPrintable(unmatched.err));
    QVERIFY(unmatched.output.contains(",交货要求\r\n"));
    {
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        MatchingMemory::remember(settings,
                                 {QStringLiteral("品名"), QStringLiteral("材质"),
                                  QStringLiteral("规格"), QStringLiteral("长度(mm)"),
                                  QStringLiteral("数量"), QStringLiteral("交货要求")},
                                 {OrderColumn::Shape, OrderColumn::Grade, OrderColumn::SizeText,
                                  OrderColumn::Length, OrderColumn::Pieces, OrderColumn::Remark});
    }
    const BatchResult matched = runBatch(order);
    QCOMPARE(matched.exitCode, 0);
    // The round bar of the order, no price, 交货要求 in 备注 and no extra column.
    const QString remembered = joinedFields({{F::Shape, "圆钢"},
                                             {F::Grade, "SUS304"},
                                             {F::SizeText, "Φ50"},
                                             {F::Length, "6"},
                                             {F::Pieces, "10"},
                                             {F::Remark, "周五前"},
                                             {F::UnitWeight, "15.5750"},
                                             {F::PieceWeight, "93.4500"},
                                             {F::TotalWeight, "934.5000"}},
                                            TakeoffColumns::Count, u',');
    const QStringList written = QString::fromUtf8(matched.output).split(QStringLiteral("\r\n"));
    QVERIFY2(written.size() > 1, matched.output.constData());
    QCOMPARE(written[1], remembered);
    QVERIFY(!matched.err.contains(QStringLiteral("未识别的列")));
}

void TestCustomerOrders::refusals_data()
{
    QTest::addColumn<QString>("hostile"); // a file the fixture made, or empty
    QTest::addColumn<QString>("rows");    // else the rows of a sheet made here
    QTest::addColumn<QString>("reason");  // what the message must say
    QTest::newRow("archive without a workbook")
        << QStringLiteral("nothing.xlsx") << QString() << QStringLiteral("不是 Excel 工作簿");
    QTest::newRow("no header row")
        << QString() << QStringLiteral("[['订货单'], ['一些', '文字'], ['圆钢', 6]]")
        << QStringLiteral("找不到表头");
    QTest::newRow("header unit not known")
        << QString() << QStringLiteral("[['品名', '长度(英尺)', '数量'], ['圆钢', 20, 1]]")
        << QStringLiteral("列“长度”的单位“英尺”无法识别");
    QTest::newRow("1,048,577 rows")
        << QStringLiteral("rows.xlsx") << QString() << QStringLiteral("第 1,048,577 行");
    QTest::newRow("cell of 10 MB")
        << QStringLiteral("cell.xlsx") << QString() << QStringLiteral("字符");
    QTest::newRow("zip bomb") << QStringLiteral("bomb.xlsx") << QString()
                              << QStringLiteral("解压后超过");
    QTest::newRow("formula without a result")
        << QStringLiteral("formula.xlsx") << QString() << QStringLiteral("公式");
}

// The window says why and keeps its list as it was (a typed line, unsaved); the batch exits 1
// with the same reason and writes nothing.
void TestCustomerOrders::refusals()
{
    QFETCH(QString, hostile);
    QFETCH(QString, rows);
    QFETCH(QString, reason);
    const QString file =
        hostile.isEmpty() ? writeRows(QStringLiteral("订单.xlsx"), rows) : path(hostile);
    QVERIFY(!file.isEmpty());

    const auto window = newWindow();
    QVERIFY(window->editor().editCell(0, 0, QStringLiteral("圆钢")));
    QVERIFY(window->editor().editCell(
        0, static_cast<int>(TakeoffColumns::index(TakeoffField::Dimension1)),
        QStringLiteral("50")));
    const tarvello::TakeoffLine before = window->model().list().line(0);
    QVERIFY(!window->openFile(file));
    QCOMPARE(window->model().list().size(), 1);
    QVERIFY(window->model().list().line(0) == before);
    QVERIFY(window->isWindowModified());
    QVERIFY(m_prompts.unsavedAsked.isEmpty());
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().contains(reason), qPrintable(m_prompts.messages.first()));
    QVERIFY(m_prompts.messages.first().contains(QStringLiteral("当前清单保持不变")));

    const BatchResult result = runBatch(file);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    QVERIFY(result.output.isNull());
}

QTEST_MAIN(TestCustomerOrders)
#include "tst_customer_orders.moc"
