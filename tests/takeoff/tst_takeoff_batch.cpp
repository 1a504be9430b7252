// The batch command as a user runs it, a whole process: exit codes, the messages on stderr (line,
// field, reason; the first 100 and a count), the output written only when the list is good and
// an existing output left untouched otherwise, the PDF made without a display.

#include "BatchCommand.h"
#include "ProgramRun.h"
#include "TakeoffField.h"
#include "XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

namespace {

const QByteArray Header =
    "截面,牌号,密度(g/cm³),型号类别,尺寸1,尺寸2,尺寸3,长度(m),件数,"
    "目标重量(kg),单价(元/kg),备注,单重(kg/m),单件重(kg),总重(kg),金额(元)\r\n";

const QByteArray WorkedLines = "圆钢,304,,,50,,,6,20,,25,\"急件, 周五前\",,,,\r\n"
                               "钢板,2205,7.80,,1.5,10,,2,1,,,,,,,\r\n"
                               "圆钢,304,,,50,,,,2,500,,,,,,\r\n";

} // namespace

class TestTakeoffBatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void usageErrors_data();
    void usageErrors();
    void help();
    void exportsGoodList_data();
    void exportsGoodList();
    void xlsxReadsBack();
    void quoteOptions_data();
    void quoteOptions();
    void tooManyGroupsWarns();
    void listTooLongForExcelRefused();
    void pdfNeedsNoDisplay();
    void badLinesWriteNothing_data();
    void badLinesWriteNothing();
    void problemsBeyondAHundredCounted();
    void warningsKeepSuccess();
    void unreadableInput_data();
    void unreadableInput();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString writeFile(const QString &name, const QByteArray &content) const;
    ProgramResult run(const QStringList &arguments, const QStringList &environment = {}) const;
    QStringList leftovers() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTakeoffBatch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestTakeoffBatch::writeFile(const QString &name, const QByteArray &content) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the fixture %s", qPrintable(name));
    return file.fileName();
}

ProgramResult TestTakeoffBatch::run(const QStringList &arguments,
                                    const QStringList &environment) const
{
    // Settings of the seller's block come from a home of the test's own.
    QProcessEnvironment env = programEnvironment(m_dir->path());
    for (const QString &setting : environment) {
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        if (equals < 0)
            env.remove(setting);
        else
            env.insert(setting.left(equals), setting.mid(equals + 1));
    }
    return runProgram(QStringLiteral(TAKEOFF_PROGRAM), arguments, m_dir->path(), env);
}

// Files in the folder besides the inputs the test wrote: a failed export leaves nothing aside.
QStringList TestTakeoffBatch::leftovers() const
{
    QStringList names = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString &name) { return name.startsWith(QLatin1String("in")); });
    return names;
}

void TestTakeoffBatch::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "未知选项：--frobnicate";
    QTest::newRow("export without output")
        << QStringList{"--export"} << "--export 后面缺少输出文件";
    QTest::newRow("no input") << QStringList{"--export", "out.csv"} << "缺少要转换的清单文件";
    QTest::newRow("two inputs") << QStringList{"--export", "out.csv", "in.csv", "in2.csv"}
                                << "一次只转换一个清单文件";
    QTest::newRow("unknown extension")
        << QStringList{"--export", "out.txt", "in.csv"} << "扩展名须为 .csv、.xlsx 或 .pdf";
    QTest::newRow("quote option for csv")
        << QStringList{"--export", "out.csv", "in.csv", "--customer", "甲"}
        << "只用于 .xlsx 和 .pdf，不用于 .csv";
    QTest::newRow("tax for csv") << QStringList{"--export", "out.csv", "in.csv", "--tax", "含税"}
                                 << "只用于 .xlsx 和 .pdf，不用于 .csv";
    QTest::newRow("unknown tax mode")
        << QStringList{"--export", "out.xlsx", "in.csv", "--tax", "增值税"}
        << "--tax 须为 含税、不含税 或 不计税（或 inclusive、exclusive、none）：增值税";
    QTest::newRow("rate above 100")
        << QStringList{"--export", "out.xlsx", "in.csv", "--tax", "含税", "--tax-rate", "101"}
        << "--tax-rate 须为 0 到 100 之间的百分数，最多两位小数（如 13 或 6.5）：101";
    QTest::newRow("negative rate")
        << QStringList{"--export", "out.xlsx", "in.csv", "--tax=含税", "--tax-rate=-1"}
        << "--tax-rate 须为 0 到 100 之间的百分数";
    QTest::newRow("rate with three decimals")
        << QStringList{"--export", "out.pdf", "in.csv", "--tax", "不含税", "--tax-rate", "13.125"}
        << "--tax-rate 须为 0 到 100 之间的百分数";
    QTest::newRow("rate not a number")
        << QStringList{"--export", "out.xlsx", "in.csv", "--tax", "含税", "--tax-rate", "十三"}
        << "--tax-rate 须为 0 到 100 之间的百分数";
    QTest::newRow("rate without tax")
        << QStringList{"--export", "out.xlsx", "in.csv", "--tax-rate", "13"}
        << "--tax-rate 只用于 --tax 含税 或 不含税";
    QTest::newRow("rate without a value")
        << QStringList{"--export", "out.xlsx", "in.csv", "--tax", "含税", "--tax-rate"}
        << "--tax-rate 后面缺少税率";
    QTest::newRow("unknown subtotals")
        << QStringList{"--export", "out.xlsx", "in.csv", "--subtotals", "颜色"}
        << "--subtotals 须为 牌号、截面 或 牌号,截面：颜色";
    QTest::newRow("quote number without a value")
        << QStringList{"--export", "out.xlsx", "in.csv", "--quote-no"} << "--quote-no 后面缺少内容";
    QTest::newRow("quote option without export")
        << QStringList{"--date", "2026-12-22"} << "只用于 --export";
    QTest::newRow("note without text")
        << QStringList{"--export", "o.pdf", "in.csv", "--note"} << "--note 后面缺少内容";
}

void TestTakeoffBatch::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    writeFile(QStringLiteral("in.csv"), Header + WorkedLines);
    const ProgramResult result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.err.contains(QStringLiteral("用法：tarvello-takeoff")));
    QVERIFY(result.out.isEmpty());
    QVERIFY(leftovers().isEmpty());
}

void TestTakeoffBatch::help()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const ProgramResult result =
            run({QStringLiteral("--export"), QStringLiteral("x.pdf"), option});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.startsWith(QStringLiteral("用法：tarvello-takeoff")));
        QVERIFY(result.out.contains(QStringLiteral("--customer")));
        QVERIFY(result.err.isEmpty());
    }
}

void TestTakeoffBatch::exportsGoodList_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("csv") << "out.csv" << QByteArray("\xEF\xBB\xBF截面,牌号,");
    QTest::newRow("xlsx") << "out.xlsx" << QByteArray("PK\x03\x04");
    QTest::newRow("pdf") << "out.pdf" << QByteArray("%PDF-");
    QTest::newRow("extension in capitals") << "OUT.XLSX" << QByteArray("PK\x03\x04");
}

void TestTakeoffBatch::exportsGoodList()
{
    QFETCH(QString, output);
    QFETCH(QByteArray, magic);
    writeFile(QStringLiteral("in.csv"), Header + WorkedLines);
    writeFile(output, "an older export");
    const ProgramResult result =
        run({QStringLiteral("--export"), output, QStringLiteral("in.csv")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    QFile file(path(output));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(magic));
    QCOMPARE(leftovers(), QStringList{output});
}

void TestTakeoffBatch::xlsxReadsBack()
{
    writeFile(QStringLiteral("in.csv"), Header + WorkedLines);
    const ProgramResult result =
        run({QStringLiteral("--export"), QStringLiteral("out.xlsx"), QStringLiteral("in.csv")});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject sheet = readBack(path(QStringLiteral("out.xlsx")), QStringLiteral("清单"));
    QCOMPARE(sheet[QStringLiteral("rows")].toArray().size(), 5);
    const auto value = [&sheet](int row, tarvello::TakeoffField field) {
        return cell(sheet, row, static_cast<int>(field))[QStringLiteral("value")].toVariant();
    };
    using tarvello::TakeoffField;
    QCOMPARE(value(0, TakeoffField::TotalWeight).toString(), QStringLiteral("总重(kg)"));
    QCOMPARE(value(1, TakeoffField::Remark).toString(), QStringLiteral("急件, 周五前"));
    QCOMPARE(value(1, TakeoffField::UnitWeight).toDouble(), 15.575);
    QCOMPARE(value(1, TakeoffField::Amount).toDouble(), 46725.0);
    QCOMPARE(value(2, TakeoffField::Density).toDouble(), 7.8);
    QCOMPARE(value(2, TakeoffField::TotalWeight).toDouble(), 234.0);
    // The target weight's computed length, 16.052 m for 2 × 250.0099 kg.
    QCOMPARE(value(3, TakeoffField::Length).toDouble(), 16.052);
    QCOMPARE(value(3, TakeoffField::TotalWeight).toDouble(), 500.0198);

    // 合计: formulas over the lines, each storing its exact result.
    QCOMPARE(value(4, TakeoffField::Shape).toString(), QStringLiteral("合计"));
    const struct
    {
        TakeoffField field;
        const char *formula;
        double result;
    } totals[] = {
        {TakeoffField::Pieces, "=SUMIF(S2:S4,\"<>\",J2:J4)", 23},
        {TakeoffField::TotalWeight, "=SUM(S2:S4)", 2603.0198},
        {TakeoffField::Amount, "=MAX(0,SUM(T2:T4))", 46725},
        {TakeoffField::Remark, "=ROUND(S5/1000,3)", 2.603},
    };
    for (const auto &total : totals) {
        const QJsonObject stored = cell(sheet, 4, static_cast<int>(total.field));
        QCOMPARE(stored[QStringLiteral("value")].toString(), QString::fromUtf8(total.formula));
        QVERIFY2(stored[QStringLiteral("cached")].toDouble() == total.result, total.formula);
    }
}

void TestTakeoffBatch::quoteOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("present"); // texts of the quote (blanks aside)
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QStringList>("sheets"); // .xlsx only

    const QStringList twoSheets{"报价单", "清单"};
    QTest::newRow("the head")
        << QStringList{"--quote-no", "BJ/2026:01", "--customer",    "苏州某某机械", "--contact",
                       "王工",       "--phone",    "0512-12345678", "--date",       "2026-03-14",
                       "--validity", "3 天",       "--delivery",    "现货",         "--payment",
                       "款到发货",   "--note",     "含运费"}
        << "out.xlsx" << QStringList{"报价单号：BJ/2026:01", "客户：苏州某某机械",
                                     "联系人：王工",         "电话：0512-12345678",
                                     "日期：2026-03-14",     "有效期：3 天",
                                     "交货期：现货",         "付款方式：款到发货",
                                     "备注：含运费",         "报价方：无锡示例金属材料有限公司"}
        << QStringList{"有效期：7 天"} << twoSheets;
    QTest::newRow("seller and validity from the settings, no number")
        << QStringList{} << "out.xlsx"
        << QStringList{"报价方：无锡示例金属材料有限公司", "开户行：中国银行无锡分行",
                       "有效期：7 天", "合计", "人民币肆万陆仟柒佰贰拾伍元整"}
        << QStringList{"报价单号", "价税合计"} << twoSheets;
    QTest::newRow("含税 at 13 % unless told")
        << QStringList{"--tax", "含税"} << "out.xlsx"
        << QStringList{"合计（含税）", "不含税金额", "税额（税率 13%）", "价税合计"}
        << QStringList{} << twoSheets;
    QTest::newRow("inclusive, 6 %")
        << QStringList{"--tax", "inclusive", "--tax-rate", "6"} << "out.xlsx"
        << QStringList{"税额（税率 6%）"} << QStringList{"税额（税率 13%）"} << twoSheets;
    // 46725 × 6.5 % = 3037.125 → 3037.13; 49762.13.
    QTest::newRow("不含税 6.5 %") << QStringList{"--tax=不含税", "--tax-rate=6.5 %"} << "out.xlsx"
                                  << QStringList{"合计（不含税）", "税额（税率 6.5%）",
                                                 "人民币肆万玖仟柒佰陆拾贰元壹角叁分"}
                                  << QStringList{"不含税金额"} << twoSheets;
    QTest::newRow("none") << QStringList{"--tax", "none"} << "out.xlsx" << QStringList{"合计"}
                          << QStringList{"价税合计", "合计（"} << twoSheets;
    QTest::newRow("subtotals by grade and shape")
        << QStringList{"--subtotals", "牌号,截面"} << "out.xlsx" << QStringList{} << QStringList{}
        << QStringList{"报价单", "清单", "汇总"};
    QTest::newRow("subtotals by shape")
        << QStringList{"--subtotals", "截面"} << "out.xlsx" << QStringList{} << QStringList{}
        << QStringList{"报价单", "清单", "汇总"};
    // 46725 ÷ 1.13 = 41349.557… → 41349.56.
    QTest::newRow("the PDF gets the same")
        << QStringList{"--quote-no", "BJ20260314007", "--tax", "含税", "--contact", "王工"}
        << "out.pdf"
        << QStringList{"BJ20260314007", "王工", "价税合计", "41,349.56",
                       "人民币肆万陆仟柒佰贰拾伍元整"}
        << QStringList{} << QStringList{};
}

void TestTakeoffBatch::quoteOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, sheets);

    writeFile(QStringLiteral("in.csv"), Header + WorkedLines);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("config/Tarvello")));
    const QByteArray settings = "[quote]\nsellerCompany=无锡示例金属材料有限公司\nvalidity=7 天\n"
                                "sellerBank=中国银行无锡分行\n";
    const QString settingsFile =
        writeFile(QStringLiteral("config/Tarvello/tarvello-takeoff.conf"), settings);
    const ProgramResult result =
        run(QStringList{QStringLiteral("--export"), output, QStringLiteral("in.csv")} + options);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));

    QStringList texts;
    if (output.endsWith(QLatin1String(".xlsx"))) {
        const QJsonObject sheet = readBack(path(output));
        QCOMPARE(sheet[QStringLiteral("sheets")].toVariant().toStringList(), sheets);
        for (const QJsonValue &row : sheet[QStringLiteral("rows")].toArray()) {
            for (const QJsonValue &value : row.toArray())
                texts << value.toObject()[QStringLiteral("value")].toVariant().toString();
        }
    } else {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                 path(output), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        texts << QString::fromUtf8(text.readAllStandardOutput());
    }
    const QString content = texts.join(QLatin1Char('\n')).remove(QLatin1Char(' '));
    for (QString expected : present)
        QVERIFY2(content.contains(expected.remove(QLatin1Char(' '))), qPrintable(expected));
    for (QString unexpected : absent)
        QVERIFY2(!content.contains(unexpected.remove(QLatin1Char(' '))), qPrintable(unexpected));

    // The batch takes the quote from its options and writes no settings.
    QFile kept(settingsFile);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), settings);
    QCOMPARE(QDir(path(QStringLiteral("config/Tarvello"))).entryList(QDir::Files),
             QStringList{QStringLiteral("tarvello-takeoff.conf")});
}

void TestTakeoffBatch::tooManyGroupsWarns()
{
    // 1,001 grades of their own: the workbook is written, without 汇总, and says so.
    QByteArray content = Header;
    for (int i = 0; i < 1001; ++i)
        content += "圆钢,G" + QByteArray::number(i) + ",7.9,,50,,,6,1,,,,,,,\r\n";
    writeFile(QStringLiteral("in.csv"), content);
    const ProgramResult result =
        run({QStringLiteral("--export"), QStringLiteral("out.xlsx"), QStringLiteral("in.csv"),
             QStringLiteral("--subtotals"), QStringLiteral("牌号")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("out.xlsx: 警告：汇总超过 1000 组")),
             qPrintable(result.err));
    QCOMPARE(readBack(path(QStringLiteral("out.xlsx")))[QStringLiteral("sheets")]
                 .toVariant()
                 .toStringList(),
             (QStringList{QStringLiteral("报价单"), QStringLiteral("清单")}));
}

void TestTakeoffBatch::listTooLongForExcelRefused()
{
    // The batch in this process, with a sheet of three lines instead of 1,048,574.
    writeFile(QStringLiteral("in.csv"), Header + WorkedLines);
    const auto exportWith = [this](long long sheetLines, std::string &errors) {
        const CommandLine command =
            CommandLine::parse({"--export", path(QStringLiteral("out.xlsx")).toStdString(),
                                path(QStringLiteral("in.csv")).toStdString()});
        std::ostringstream stream;
        const int exitCode = BatchCommand::run(command, stream, sheetLines);
        errors = stream.str();
        return exitCode;
    };
    std::string errors;
    QCOMPARE(exportWith(3, errors), 0); // at the limit: written
    QVERIFY2(errors.empty(), errors.c_str());
    QVERIFY(QFile::remove(path(QStringLiteral("out.xlsx"))));

    QCOMPARE(exportWith(2, errors), 1);
    const QString message = QString::fromStdString(errors);
    QVERIFY2(
        message.contains(QStringLiteral("out.xlsx: 清单有 3 行，超过 Excel 一个工作表能容纳的")),
        qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("未写出 ")), qPrintable(message));
    QCOMPARE(leftovers(), QStringList{});
}

void TestTakeoffBatch::pdfNeedsNoDisplay()
{
    writeFile(QStringLiteral("in.csv"), Header + WorkedLines);
    // The seller's block as the list window saved it.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("config/Tarvello")));
    writeFile(QStringLiteral("config/Tarvello/tarvello-takeoff.conf"),
              "[quote]\nsellerCompany=无锡示例金属材料有限公司\nvalidity=7 天\n");
    // No display, and a platform asked for that would need one.
    const ProgramResult result =
        run({QStringLiteral("--export"), QStringLiteral("报价单.pdf"), QStringLiteral("in.csv"),
             QStringLiteral("--customer"), QStringLiteral("苏州某某机械"),
             QStringLiteral("--date=2026-12-22"), QStringLiteral("--note"), QStringLiteral("含税")},
            {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
             QStringLiteral("QT_QPA_PLATFORM=xcb")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path(QStringLiteral("报价单.pdf")),
                QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString content =
        QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    QVERIFY2(content.contains(QStringLiteral("客户：苏州某某机械")), qPrintable(content));
    QVERIFY(content.contains(QStringLiteral("日期：2026-12-22")));
    QVERIFY(content.contains(QStringLiteral("备注：含税")));
    QVERIFY(content.contains(QStringLiteral("无锡示例金属材料有限公司")));
    QVERIFY(content.contains(QStringLiteral("报价有效期：7天")));
    QVERIFY(content.contains(QStringLiteral("46,725.00")));
}

void TestTakeoffBatch::badLinesWriteNothing_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("csv") << "out.csv";
    QTest::newRow("xlsx") << "out.xlsx";
    QTest::newRow("pdf") << "out.pdf";
}

void TestTakeoffBatch::badLinesWriteNothing()
{
    QFETCH(QString, output);
    // Line 3 has no whole number of pieces; line 5 (after a quoted line break in line 4's
    // remark) a negative diameter.
    writeFile(QStringLiteral("in.csv"), Header + "圆钢,304,,,50,,,6,20,,25,,,,,\r\n"
                                                 "圆钢,304,,,50,,,6,0,,25,,,,,\r\n"
                                                 "方钢,304,,,20,,,6,1,,,\"两行\r\n备注\",,,,\r\n"
                                                 "圆钢,304,,,-5,,,6,1,,,,,,,\r\n");
    writeFile(output, "an older export");
    const ProgramResult result =
        run({QStringLiteral("--export"), output, QStringLiteral("in.csv")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("in.csv: 第 3 行，件数：")),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("in.csv: 第 6 行，尺寸1：")),
             qPrintable(result.err));
    QVERIFY(result.err.contains(QStringLiteral("未写出 ") + output));
    QFile file(path(output));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("an older export"));
    QCOMPARE(leftovers(), QStringList{output});
}

void TestTakeoffBatch::problemsBeyondAHundredCounted()
{
    QByteArray content = Header;
    for (int i = 0; i < 150; ++i)
        content += "圆钢,304,,,50,,,6,0,,,,,,,\r\n";
    writeFile(QStringLiteral("in.csv"), content);
    const ProgramResult result =
        run({QStringLiteral("--export"), QStringLiteral("out.xlsx"), QStringLiteral("in.csv")});
    QCOMPARE(result.exitCode, 1);
    const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRegularExpression problem(QStringLiteral("^in\\.csv: 第 (\\d+) 行，件数："));
    const QStringList shown = lines.filter(problem);
    QCOMPARE(shown.size(), 100);
    // Lines 2 to 101, in file order.
    QCOMPARE(problem.match(shown.first()).captured(1), QStringLiteral("2"));
    QCOMPARE(problem.match(shown.last()).captured(1), QStringLiteral("101"));
    QVERIFY2(result.err.contains(QStringLiteral("另有 50 个问题未列出（共 150 个错误，0 个警告）")),
             qPrintable(result.err));
    QVERIFY(!QFile::exists(path(QStringLiteral("out.xlsx"))));
}

void TestTakeoffBatch::warningsKeepSuccess()
{
    // A stored 单重 that is not what the line computes to: reported, recomputed, still written.
    writeFile(QStringLiteral("in.csv"), Header + "圆钢,304,,,50,,,6,20,,25,,15.0000,,,\r\n");
    const ProgramResult result =
        run({QStringLiteral("--export"), QStringLiteral("out.csv"), QStringLiteral("in.csv")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("in.csv: 警告：第 2 行，单重：")),
             qPrintable(result.err));
    QFile file(path(QStringLiteral("out.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll())
                .contains(QStringLiteral(",15.5750,93.4500,1869.0000,46725.00")));
}

void TestTakeoffBatch::unreadableInput_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the input is a folder
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QByteArray() << "nothing.csv"
                                  << "nothing.csv: 找不到文件";
    QTest::newRow("folder") << QByteArray() << "."
                            << ".: 读取文件失败";
    QTest::newRow("not text") << QByteArray("\x00\x01\x02\xFF\xFE\x00PK\x03\x04", 11) << "in.bin"
                              << "in.bin";
    QTest::newRow("broken quoting") << Header + "圆钢,304,,,50,,,6,1,,,\"open quote\r\n"
                                    << "in.csv"
                                    << "in.csv: 第 2 行，";
}

void TestTakeoffBatch::unreadableInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, input);
    QFETCH(QString, message);
    if (!content.isEmpty())
        writeFile(input, content);
    const ProgramResult result =
        run({QStringLiteral("--export"), QStringLiteral("out.csv"), input});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.err.contains(QStringLiteral("未写出 out.csv")));
    QVERIFY(!QFile::exists(path(QStringLiteral("out.csv"))));
}

QTEST_GUILESS_MAIN(TestTakeoffBatch)
#include "tst_takeoff_batch.moc"
