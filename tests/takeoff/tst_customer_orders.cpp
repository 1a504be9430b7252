// Customers' orders through the window and the batch: a workbook made here opened as a new list,
// the same rows pasted with their header, the .xls through the batch, the column matching
// answered and remembered (and used by the batch), and each workbook the reader must refuse.

#include "CustomerWorkbooks.h"
#include "DecimalText.h"
#include "MatchingMemory.h"
#include "RecordingPrompts.h"
#include "TakeoffTableView.h"
#include "TakeoffWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using tarvello::OrderColumn;
using tarvello::TakeoffColumns;
using tarvello::TakeoffField;

namespace {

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

QString figureOf(const tarvello::TakeoffList &list, int row, TakeoffField field)
{
    const auto figure = list.figures(row).figure(field);
    return figure ? QString::fromStdString(
                        tarvello::DecimalText::format(*figure, TakeoffColumns::decimals(field)))
                  : QString();
}

// The order's lines, worked by hand from its rows: 不锈钢圆棒 is 圆钢, 冷轧板 钢板, 角钢 with two
// 尺寸 an equal angle; 6000 mm is 6 m, 2438 mm 2.438 m; 支 and 张 count pieces.
const QStringList OrderLines = {
    QStringLiteral("圆钢|304|||50|||6|10||25.5|"),
    QStringLiteral("钢板|316L|||1.219|3||2.438|2||28.75|"),
    QStringLiteral("等边角钢|304|||50|5||6|20|||"),
};
const QStringList CustomerNumbers = {QStringLiteral("K-001"), QStringLiteral("K-002"),
                                     QStringLiteral("K-003")};

// Round bar: 0.00623 × 50² = 15.575 kg/m; × 6 m = 93.45 kg a piece; × 10 = 934.5 kg; × 25.5 元/kg
// = 23 829.75 元. Angle: (50 + 50 − 5) × 0.00793 × 5 = 3.76675 → 3.7668 kg/m; × 6 = 22.6008 kg;
// × 20 = 452.016 kg, no price.
void checkOrderFigures(const tarvello::TakeoffList &list)
{
    QCOMPARE(figureOf(list, 0, TakeoffField::UnitWeight), QStringLiteral("15.5750"));
    QCOMPARE(figureOf(list, 0, TakeoffField::PieceWeight), QStringLiteral("93.4500"));
    QCOMPARE(figureOf(list, 0, TakeoffField::TotalWeight), QStringLiteral("934.5000"));
    QCOMPARE(figureOf(list, 0, TakeoffField::Amount), QStringLiteral("23829.75"));
    QCOMPARE(figureOf(list, 2, TakeoffField::UnitWeight), QStringLiteral("3.7668"));
    QCOMPARE(figureOf(list, 2, TakeoffField::TotalWeight), QStringLiteral("452.0160"));
    QCOMPARE(figureOf(list, 2, TakeoffField::Amount), QString());
    QVERIFY(list.figures(1).isValid());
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
    QCOMPARE(list.size(), OrderLines.size());
    for (int row = 0; row < list.size(); ++row) {
        QCOMPARE(typedOf(list, row), OrderLines[row]);
        QCOMPARE(extraOf(list, row, "客户编号"), CustomerNumbers[row]);
    }
    checkOrderFigures(list);
    QCOMPARE(window->windowTitle().remove(QStringLiteral("[*]")),
             QStringLiteral("订单.xlsx（已导入） — Tarvello 重量清单"));
    QVERIFY(window->filePath().isEmpty());
    // The header is understood but for the customer's own column: the matching is asked with
    // that column kept as an extra one (the recorder takes what it offers), and a notice names it.
    QCOMPARE(m_prompts.matchingAsked.size(), 1);
    QCOMPARE(m_prompts.offeredChoices.size(), std::size_t(10));
    QCOMPARE(m_prompts.offeredChoices[5], ColumnChoice(OrderColumn::Length));
    QCOMPARE(m_prompts.offeredChoices[9], ColumnChoice());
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
    file.write("品名,材质,尺寸一,长度(mm),数量,客户编号\r\n圆钢,304,50,6000,10,K-001\r\n"
               "合计,,,,10,\r\n");
    file.close();
    const auto window = newWindow();
    QVERIFY(window->openFile(csv));
    QCOMPARE(window->model().list().size(), 1);
    QCOMPARE(typedOf(window->model().list(), 0), QStringLiteral("圆钢|304|||50|||6|10|||"));
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY(m_prompts.messages.first().contains(QStringLiteral("客户编号")));
    QVERIFY(m_prompts.messages.first().contains(QStringLiteral("合计")));
}

void TestCustomerOrders::pastedWithHeader_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("customer's header") << CustomerWorkbooks::orderAsPasted() << OrderLines;
    // The list's own headings, as a copy from another list with its header gives them.
    QTest::newRow("the list's headings")
        << QStringLiteral("截面\t牌号\t尺寸1\t长度(m)\t件数\t单价(元/kg)\n"
                          "圆钢\t304\t50\t6\t10\t25,5\n")
        << QStringList{QStringLiteral("圆钢|304|||50|||6|10||25.5|")};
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
    QVERIFY(window->editor().editCell(0, 11, QStringLiteral("待替换")));
    window->table().setCurrentIndex(window->model().index(0, 0));
    QGuiApplication::clipboard()->setText(pasted);
    window->findChild<QAction *>(QStringLiteral("actPaste"))->trigger();
    const tarvello::TakeoffList &list = window->model().list();
    QCOMPARE(list.size(), lines.size());
    for (int row = 0; row < list.size(); ++row) {
        QCOMPARE(typedOf(list, row), lines[row]);
    }
    if (lines.size() == OrderLines.size())
        checkOrderFigures(list);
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
    QVERIFY(written.first().contains(QStringLiteral("金额(元),客户编号")));
    QVERIFY(written[1].startsWith(
        QStringLiteral("圆钢,304,,,50,,,6,10,,25.5,,15.5750,93.4500,934.5000,23829.75,K-001")));
    QVERIFY(written[2].startsWith(QStringLiteral("钢板,316L,,,1.219,3,,2.438,2,,28.75,")));
    QVERIFY(written[3].startsWith(
        QStringLiteral("等边角钢,304,,,50,5,,6,20,,,,3.7668,22.6008,452.0160,,K-003")));
    const QStringList warnings = result.err.split(u'\n').filter(QStringLiteral("警告"));
    QVERIFY2(!warnings.filter(QStringLiteral("客户编号")).isEmpty(), qPrintable(result.err));
    QVERIFY(!warnings.filter(QStringLiteral("合计")).isEmpty());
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
                  QStringLiteral("[['品名', '材质', '尺寸一', '长度(mm)', '数量', '交货要求'],"
                                 " ['圆钢', '304', 50, 6000, 10, '周五前']]"));
    QVERIFY(!order.isEmpty());
    const BatchResult unmatched = runBatch(order);
    QVERIFY2(unmatched.exitCode == 0, qPrintable(unmatched.err));
    QVERIFY(unmatched.output.contains(",交货要求\r\n"));
    {
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        MatchingMemory::remember(settings,
                                 {QStringLiteral("品名"), QStringLiteral("材质"),
                                  QStringLiteral("尺寸一"), QStringLiteral("长度(mm)"),
                                  QStringLiteral("数量"), QStringLiteral("交货要求")},
                                 {OrderColumn::Shape, OrderColumn::Grade, OrderColumn::Dimension1,
                                  OrderColumn::Length, OrderColumn::Pieces, OrderColumn::Remark});
    }
    const BatchResult matched = runBatch(order);
    QCOMPARE(matched.exitCode, 0);
    QVERIFY2(matched.output.contains("圆钢,304,,,50,,,6,10,,,周五前,"), matched.output.constData());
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
    QVERIFY(window->editor().editCell(0, 4, QStringLiteral("50")));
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
