#include "AtomicFile.h"
#include "LineEvaluator.h"
#include "ListFileReader.h"
#include "ListFileWriter.h"
#include "TakeoffList.h"

#include <QtTest>

#include <iconv.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using tarvello::LineFigures;
using tarvello::ListFileProblem;
using tarvello::ListFileReader;
using tarvello::ListFileWriter;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;
using tarvello::TakeoffList;

// The list file read and written: encodings, line ends, headers as people type them, quoting,
// line numbers, the problems reported, and saving that never leaves a half-written file.
class TestListFile : public QObject
{
    Q_OBJECT

private slots:
    void writesCanonicalCsv();
    void readsAsTyped_data();
    void readsAsTyped();
    void roundTripsUnchanged_data();
    void roundTripsUnchanged();
    void problems_data();
    void problems();
    void customerOrders_data();
    void customerOrders();
    void largeFilesAcrossBlocks_data();
    void largeFilesAcrossBlocks();
    void readsFromStreams();
    void savesAtomically();
    void failedSaveLeavesTheTarget();
    void failingSinkStopsTheWriter();
};

namespace {

const std::string Bom = "\xEF\xBB\xBF";
const QString Header =
    QStringLiteral("截面,牌号,密度(g/cm³),型号类别,尺寸1,尺寸2,尺寸3,长度(m),件数,"
                   "目标重量(kg),单价(元/kg),备注,单重(kg/m),单件重(kg),总重("
                   "kg),金额(元)");

struct ReadResult
{
    bool ok = false;
    TakeoffList list;
    std::vector<long long> lineNumbers;
    std::vector<ListFileProblem> problems;
};

ReadResult readBytes(const std::string &bytes)
{
    ReadResult result;
    std::vector<std::string> extraColumns;
    result.ok = ListFileReader::readBytes(
        bytes, extraColumns,
        [&result](long long number, TakeoffLine &&line, const LineFigures &figures) {
            result.lineNumbers.push_back(number);
            result.list.append(std::move(line), figures);
        },
        [&result](const ListFileProblem &problem) { result.problems.push_back(problem); });
    result.list.setExtraColumns(std::move(extraColumns));
    return result;
}

std::string written(const ReadResult &read)
{
    return ListFileWriter::bytesOf(read.list);
}

std::string toGb18030(const std::string &utf8)
{
    iconv_t converter = iconv_open("GB18030", "UTF-8");
    std::string out(utf8.size() * 2 + 16, '\0');
    char *in = const_cast<char *>(utf8.data());
    std::size_t inLeft = utf8.size();
    char *to = out.data();
    std::size_t toLeft = out.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        qFatal("test text not convertible to GB18030");
    out.resize(out.size() - toLeft);
    return out;
}

// Rows given with "\n" line ends, made into the encoding and line ends a row asks for.
std::string fileOf(const QStringList &rows, const QString &form)
{
    QString text = rows.join('\n') + '\n';
    if (form.contains("crlf"))
        text.replace('\n', "\r\n");
    std::string bytes = text.toStdString();
    if (form.contains("gb18030"))
        return toGb18030(bytes);
    return form.contains("bom") ? Bom + bytes : bytes;
}

std::string expectedFile(const QStringList &rows, const QString &extraHeader = {})
{
    QString text = Header + extraHeader + "\r\n";
    for (const QString &row : rows)
        text += row + "\r\n";
    return Bom + text.toStdString();
}

QString joined(const std::vector<long long> &numbers)
{
    QStringList texts;
    for (long long number : numbers)
        texts << QString::number(number);
    return texts.join(' ');
}

QString joined(const std::vector<std::string> &texts)
{
    QStringList list;
    for (const std::string &text : texts)
        list << QString::fromStdString(text);
    return list.join('|');
}

// "E2:尺寸1 W3:单重 F4": kind, line and column of each problem.
QString summary(const std::vector<ListFileProblem> &problems)
{
    QStringList parts;
    for (const ListFileProblem &problem : problems) {
        const char kind = problem.kind == ListFileProblem::Kind::Fatal   ? 'F'
                          : problem.kind == ListFileProblem::Kind::Error ? 'E'
                                                                         : 'W';
        QString part = QString(QChar(kind)) + QString::number(problem.line);
        if (!problem.column.empty())
            part += ':' + QString::fromStdString(problem.column);
        parts << part;
    }
    return parts.join(' ');
}

} // namespace

void TestListFile::writesCanonicalCsv()
{
    using F = TakeoffField;
    TakeoffList list;
    list.setExtraColumns({"序号", "客户, 编号"});
    auto add = [&list](std::initializer_list<std::pair<F, const char *>> fields,
                       std::initializer_list<const char *> extras = {}) {
        TakeoffLine line;
        for (const auto &[field, text] : fields)
            line.setField(field, text);
        int index = 0;
        for (const char *extra : extras)
            line.setExtra(index++, extra);
        list.append(std::move(line));
    };
    add({{F::Shape, "圆钢"},
         {F::Grade, "304"},
         {F::Dimension1, "50"},
         {F::Length, "6"},
         {F::Pieces, "20"},
         {F::UnitPrice, "25"},
         {F::Remark, "送到 3 号门, \"急\"\r\n下午"}},
        {"1"});
    add({});
    add({{F::Shape, "圆钢"},
         {F::Grade, "304"},
         {F::Dimension1, "50"},
         {F::Pieces, "2"},
         {F::TargetWeight, "500"}},
        {"2", "A,B"});
    add({{F::Shape, "圆钢"}, {F::Grade, "304"}, {F::Dimension1, "1,5"}, {F::Length, "6"}});

    const std::string out = ListFileWriter::bytesOf(list);

    const std::string expected = expectedFile(
        {"圆钢,304,,,50,,,6,20,,25,\"送到 3 号门, \"\"急\"\"\r\n下午\",15.5750,93.4500,1869.0000,"
         "46725.00,1,",
         "圆钢,304,,,50,,,16.052,2,500,,,15.5750,250.0099,500.0198,,2,\"A,B\"",
         "圆钢,304,,,\"1,5\",,,6,,,,,,,,,,"},
        ",序号,\"客户, 编号\"");
    QCOMPARE(QString::fromStdString(out), QString::fromStdString(expected));
}

void TestListFile::readsAsTyped_data()
{
    QTest::addColumn<QString>("form"); // encoding and line ends
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("lineNumbers");
    QTest::addColumn<QString>("extraColumns");
    QTest::addColumn<QStringList>("writtenRows");
    QTest::addColumn<QString>("extraHeader");
    QTest::addColumn<QString>("problems");

    const QStringList simple{"截面,牌号,尺寸1,长度,件数", "圆钢,304,50,6,20"};
    const QStringList simpleWritten{"圆钢,304,,,50,,,6,20,,,,15.5750,93.4500,1869.0000,"};
    QTest::newRow("UTF-8, LF, no BOM") << "lf" << simple << "2"
                                       << "" << simpleWritten << ""
                                       << "";
    QTest::newRow("UTF-8, CRLF, BOM") << "crlf bom" << simple << "2"
                                      << "" << simpleWritten << ""
                                      << "";
    QTest::newRow("UTF-8, LF, BOM") << "lf bom" << simple << "2"
                                    << "" << simpleWritten << ""
                                    << "";

    const QStringList handTyped{
        "件数,长度（米）,截面,尺寸1 (mm),牌号,单价（元/公斤）,目标重量（公斤）,序号",
        "20,6,圆钢,50,304,25,,1", "2,,圆钢,50,304,,500,2"};
    const QStringList handTypedWritten{
        "圆钢,304,,,50,,,6,20,,25,,15.5750,93.4500,1869.0000,46725.00,1",
        "圆钢,304,,,50,,,16.052,2,500,,,15.5750,250.0099,500.0198,,2"};
    QTest::newRow("GB18030, CRLF, reordered hand-typed headers, unknown column")
        << "gb18030 crlf" << handTyped << "2 3"
        << "序号" << handTypedWritten << ",序号"
        << "";
    QTest::newRow("UTF-8, reordered hand-typed headers, unknown column")
        << "lf" << handTyped << "2 3"
        << "序号" << handTypedWritten << ",序号"
        << "";

    QTest::newRow("quoted commas, quotes and line breaks move the line numbers")
        << "lf"
        << QStringList{"截面,牌号,尺寸1,长度,件数,备注",
                       "圆钢,304,50,6,20,\"送到 3 号门, \"\"急\"\"", "下午\"", "",
                       "方钢,304,10,2.5,4,"}
        << "2 5"
        << ""
        << QStringList{"圆钢,304,,,50,,,6,20,,,\"送到 3 号门, \"\"急\"\"\n下午\",15.5750,93.4500,"
                       "1869.0000,",
                       "方钢,304,,,10,,,2.5,4,,,,0.7930,1.9825,7.9300,"}
        << ""
        << "";
    QTest::newRow("GB18030 remark with a quoted line break")
        << "gb18030"
        << QStringList{"截面,牌号,尺寸1,长度,件数,备注", "圆钢,304,50,6,20,\"甲", "乙\""} << "2"
        << "" << QStringList{"圆钢,304,,,50,,,6,20,,,\"甲\n乙\",15.5750,93.4500,1869.0000,"} << ""
        << "";
    QTest::newRow("header only") << "crlf bom" << QStringList{"截面,牌号,尺寸1,长度,件数"} << ""
                                 << "" << QStringList{} << ""
                                 << "";
    QTest::newRow("blank lines and empty records count for nothing")
        << "lf" << QStringList{"", "截面,牌号,尺寸1,长度,件数", ",,,,", " , ,\t,,",
                               "", "圆钢,304,50,6,20",          ""}
        << "6"
        << "" << simpleWritten << ""
        << "";
    QTest::newRow("stored figures recomputed, in any column order")
        << "lf"
        << QStringList{"总重(kg),截面,牌号,尺寸1,长度(m),件数,单重", "1869,圆钢,304,50,6,20,15.575"}
        << "2"
        << "" << simpleWritten << ""
        << "";
    QTest::newRow("computed length beside its target stays a target-weight line")
        << "crlf"
        << QStringList{"截面,牌号,尺寸1,长度(m),件数,目标重量(kg)", "圆钢,304,50,16.052,2,500"}
        << "2"
        << "" << QStringList{"圆钢,304,,,50,,,16.052,2,500,,,15.5750,250.0099,500.0198,"} << ""
        << "";
    QTest::newRow("blanks around fields are kept")
        << "lf" << QStringList{"截面,牌号,尺寸1,长度,件数,备注", "圆钢,304, 50 ,6,20,  二楼 "}
        << "2"
        << "" << QStringList{"圆钢,304,,, 50 ,,,6,20,,,  二楼 ,15.5750,93.4500,1869.0000,"} << ""
        << "";
    QTest::newRow("bad lines keep what was typed")
        << "lf" << QStringList{"截面,牌号,尺寸1,长度,件数", "圆钢,304,1.234.5,六米,二十"} << "2"
        << "" << QStringList{"圆钢,304,,,1.234.5,,,六米,二十,,,,,,,"} << ""
        << "E2:尺寸1";
    QTest::newRow("fewer fields than the header")
        << "lf" << QStringList{"截面,牌号,尺寸1,长度,件数,备注", "圆钢,304,50,6,20"} << "2"
        << "" << simpleWritten << ""
        << "";
}

void TestListFile::readsAsTyped()
{
    QFETCH(QString, form);
    QFETCH(QStringList, rows);
    QFETCH(QString, lineNumbers);
    QFETCH(QString, extraColumns);
    QFETCH(QStringList, writtenRows);
    QFETCH(QString, extraHeader);
    QFETCH(QString, problems);

    const ReadResult read = readBytes(fileOf(rows, form));
    QVERIFY(read.ok);
    QCOMPARE(summary(read.problems), problems);
    QCOMPARE(joined(read.lineNumbers), lineNumbers);
    QCOMPARE(joined(read.list.extraColumns()), extraColumns);
    QCOMPARE(QString::fromStdString(written(read)),
             QString::fromStdString(expectedFile(writtenRows, extraHeader)));
    for (int i = 0; i < read.list.size(); ++i) {
        if (read.list.figures(i).lengthComputed)
            QCOMPARE(read.list.line(i).field(TakeoffField::Length), "");
    }
}

void TestListFile::roundTripsUnchanged_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("every kind of line, GB18030")
        << "gb18030 crlf"
        << QStringList{
               "序号,截面,牌号,密度,型号类别,尺寸1,尺寸2,尺寸3,长度,件数,目标重量,单价,备注",
               "1,槽钢,316L,,c,100,5.3,48,6,2,,18.5,\"甲,乙\"",
               "2,钢板,2205,7.80,,1.5,10,,2,1,,,",
               "3,圆钢,304,,,50,,,,2,500,,",
               "4,圆钢,304,,,-50,,,6,1,,,坏行",
               "5,,,,,,,,,,,,\"只有\"\"备注\"\"\""};
    QTest::newRow("extra columns around known ones")
        << "lf"
        << QStringList{"A,截面,B,牌号,尺寸1,长度,件数,C", "a1,方钢,b1,304,10,1,1,c1",
                       ",方钢,,304,10,1,1,"};
}

// Reading what was written gives the same lines, and writing them again the same bytes.
void TestListFile::roundTripsUnchanged()
{
    QFETCH(QString, form);
    QFETCH(QStringList, rows);

    const ReadResult first = readBytes(fileOf(rows, form));
    QVERIFY(first.ok);
    const std::string bytes = written(first);
    const ReadResult second = readBytes(bytes);
    QVERIFY(second.ok);
    QCOMPARE(joined(second.list.extraColumns()), joined(first.list.extraColumns()));
    QCOMPARE(second.list.size(), first.list.size());
    for (int i = 0; i < first.list.size(); ++i) {
        QVERIFY(second.list.line(i) == first.list.line(i));
        QCOMPARE(second.list.figures(i).totalWeight(), first.list.figures(i).totalWeight());
        QCOMPARE(second.list.figures(i).state, first.list.figures(i).state);
    }
    QCOMPARE(summary(second.problems),
             summary(first.problems).replace(QRegularExpression("W\\S+ ?"), ""));
    QCOMPARE(written(second), bytes);
}

void TestListFile::problems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("problems");
    QTest::addColumn<QString>("reason"); // part of the last problem's reason

    QTest::newRow("bad line") << QByteArray("截面,牌号,尺寸1,长度,件数\n圆钢,304,abc,6,20\n")
                              << true << "E2:尺寸1"
                              << "尺寸1（直径d(mm)）不是数字";
    QTest::newRow("bad line after a blank line and a quoted break")
        << QByteArray(
               "截面,牌号,尺寸1,长度,件数,备注\n\n圆钢,304,50,6,20,\"a\r\nb\"\n圆钢,304,50,6,0,\n")
        << true << "E5:件数"
        << "件数至少为 1";
    QTest::newRow("stored figure differs")
        << QByteArray("截面,牌号,尺寸1,长度,件数,单重\n圆钢,304,50,6,20,15.5700\n") << true
        << "W2:单重"
        << "文件中为 15.5700，重新计算为 15.5750";
    QTest::newRow("stored amount without a price")
        << QByteArray("截面,牌号,尺寸1,长度,件数,金额\r\n圆钢,304,50,6,20,100\r\n\r\n圆钢,304,50,6,"
                      "20,\r\n圆钢,304,50,6,20,1\r\n")
        << true << "W2:金额 W5:金额"
        << "重新计算为 空（未填单价）";
    QTest::newRow("stored figure not a number")
        << QByteArray("截面,牌号,尺寸1,长度,件数,总重\n圆钢,304,50,6,20,约1869\n") << true
        << "W2:总重"
        << "文件中为 约1869";
    QTest::newRow("empty file") << QByteArray() << false << "F1"
                                << "没有表头";
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n,,,\r\n") << false << "F1"
                                      << "没有表头";
    QTest::newRow("not a list") << QByteArray("a,b,c\n1,2,3\n") << false << "F1"
                                << "不是重量清单的表头";
    QTest::newRow("semicolons between columns")
        << QByteArray("截面;牌号;尺寸1;长度;件数\n圆钢;304;50;6;20\n") << false << "F1"
        << "不是用逗号分隔的";
    QTest::newRow("no shape column") << QByteArray("牌号,长度\n304,6\n") << false << "F1"
                                     << "表头中没有“截面”列";
    QTest::newRow("a column twice") << QByteArray("截面,长度,长度（米）\n") << false << "F1"
                                    << "“长度”列出现了两次";
    QTest::newRow("quote never closed")
        << QByteArray("截面,备注\n圆钢,x\n圆钢,\"abc\n\n\n") << false << "E2:牌号 F3"
        << "直到文件结尾";
    QTest::newRow("stray quote") << QByteArray("截面,备注\n圆钢,x\n圆钢,ab\"c\n") << false
                                 << "E2:牌号 F3"
                                 << "引号不成对";
    QTest::newRow("text after a closing quote")
        << QByteArray("截面,备注\n圆钢,\"ab\"c\n") << false << "F2"
        << "引号不成对";
    QTest::newRow("more fields than the header")
        << QByteArray("截面,牌号\n圆钢,304\n圆钢,304,多余\n") << false << "E2:尺寸1 F3"
        << "字段比表头的 2 列多";
    QTest::newRow("empty fields beyond the header are no fault")
        << QByteArray("截面,牌号,尺寸1,长度,件数\n圆钢,304,50,6,20,,\n") << true << ""
        << "";
    static const char withNul[] = "截面,备注\n圆钢,a\0b\n";
    QTest::newRow("NUL bytes") << QByteArray(withNul, sizeof withNul - 1) << false << "F2"
                               << "不是文本";
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE\x2A\x62") << false << "F0"
                            << "UTF-16";
    QTest::newRow("neither UTF-8 nor GB18030")
        << QByteArray("\xBD\xD8\xC3\xE6,\x80\x80\n") << false << "F1"
        << "不是文本";
    QTest::newRow("UTF-8 broken later on")
        << (QByteArray("截面,备注\n") + QByteArray(70000, 'x') + "\n圆钢,\xE5\x9C\n") << false
        << "E2:截面 F3"
        << "不是文本";
}

void TestListFile::problems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(QString, problems);
    QFETCH(QString, reason);

    const ReadResult read = readBytes(bytes.toStdString());
    QCOMPARE(read.ok, readable);
    QCOMPARE(summary(read.problems), problems);
    for (const ListFileProblem &problem : read.problems) {
        const QString described = QString::fromStdString(problem.describe());
        QCOMPARE(described.count("第 "), problem.line > 0 ? 1 : 0); // the line named once
    }
    if (!reason.isEmpty())
        QVERIFY2(QString::fromStdString(read.problems.back().reason).contains(reason),
                 read.problems.back().reason.c_str());
}

void TestListFile::customerOrders_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("lineNumbers");  // the source rows the lines came from
    QTest::addColumn<QString>("totalWeights"); // per line, 1/10000 kg; "-" for a bad line
    QTest::addColumn<QStringList>("problems"); // as described

    QTest::newRow("title rows, synonyms, an extra column, a total row")
        << QStringList{"某某公司订单,,,,,,",
                       "日期：2024-05-01,,,,,,",
                       "品名,材质,尺寸一,尺寸二,长度(mm),数量,序号",
                       "不锈钢圆棒,304,50,,6000,10,1",
                       ",,,,,,",
                       "无缝管,304,57,3.5,6000,x,2",
                       "合计,,,,,10,"}
        << "4 6"
        << "9345000 -"
        << QStringList{"警告：未识别的列，保留为附加列：序号",
                       "警告：第 7 行是订单自带的合计，未导入",
                       "第 6 行（清单第 2 条），件数：件数不是数字"};
    QTest::newRow("a cell not taken names its row and line")
        << QStringList{"品名,牌号,尺寸1,长度,数量,单位", "方钢,304,20,6,20,米",
                       "方钢,304,20,6,18,米"}
        << "2 3"
        << "- 570960"
        << QStringList{"第 2 行（清单第 1 条），数量：数量 20 米不是长度 6 米的整数倍",
                       "第 2 行（清单第 1 条），件数：件数未填写"};
    QTest::newRow("a header unit not known")
        << QStringList{"客户订单", "品名,牌号,长度(英尺),数量", "圆钢,304,20,3"} << ""
        << "" << QStringList{"第 2 行，列“长度”的单位“英尺”无法识别"};
    QTest::newRow("no header in the first 20 rows")
        << (QStringList(20, "说明") << "品名,牌号,数量"
                                    << "圆钢,304,3")
        << ""
        << "" << QStringList{"第 1 行，不是重量清单的表头（应有“截面,牌号,…”等列名）"};
}

// A customer's CSV: its header found below title rows and matched by synonyms, its rows and
// the list's lines both named in messages.
void TestListFile::customerOrders()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, lineNumbers);
    QFETCH(QString, totalWeights);
    QFETCH(QStringList, problems);

    const ReadResult read = readBytes(fileOf(rows, "crlf bom"));
    QCOMPARE(read.ok, !lineNumbers.isEmpty());
    QStringList described;
    for (const ListFileProblem &problem : read.problems)
        described << QString::fromStdString(problem.describe());
    QCOMPARE(described.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i)
        QVERIFY2(described[i].startsWith(problems[i]), qPrintable(described[i]));
    QCOMPARE(joined(read.lineNumbers), lineNumbers);
    QStringList weights;
    for (int i = 0; i < read.list.size(); ++i) {
        const LineFigures &figures = read.list.figures(i);
        weights << (figures.isValid() ? QString::number(qint64(figures.totalWeight())) : "-");
    }
    QCOMPARE(weights.join(' '), totalWeights);
}

void TestListFile::largeFilesAcrossBlocks_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("UTF-8") << "crlf bom";
    QTest::newRow("GB18030") << "gb18030 crlf";
}

// Several read blocks, characters and records split between them, read from a file.
void TestListFile::largeFilesAcrossBlocks()
{
    QFETCH(QString, form);
    QStringList rows{"截面,牌号,尺寸1,尺寸2,长度,件数,备注"};
    const int count = 80000;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("无缝钢管,304,57,3.5,6,%1,\"第%1行，\n甲乙丙\"").arg(i + 1);
    QTemporaryDir folder;
    const std::string path = folder.filePath("large.csv").toStdString();
    {
        const std::string bytes = fileOf(rows, form);
        QVERIFY(bytes.size() > 2u << 20);
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    TakeoffList list;
    std::vector<ListFileProblem> problems;
    QVERIFY(ListFileReader::readList(
        path, list, [&problems](const ListFileProblem &problem) { problems.push_back(problem); }));
    QCOMPARE(summary(problems), QString());
    QCOMPARE(list.size(), count);
    QCOMPARE(list.totals().errorLines(), 0);
    for (int row : {0, 1, 12345, count - 1}) {
        QCOMPARE(QString::fromStdString(std::string(list.line(row).field(TakeoffField::Remark))),
                 QStringLiteral("第%1行，\r\n甲乙丙").arg(row + 1));
    }
    // 4.6644 × 6 = 27.9864 kg a piece, pieces 1 + 2 + … + 40000
    const __int128 pieces = static_cast<__int128>(count) * (count + 1) / 2;
    QCOMPARE(list.totals().totalWeight(), pieces * 279864);
}

void TestListFile::readsFromStreams()
{
    std::istringstream in(Bom + "截面,牌号,尺寸1,长度,件数\r\n圆钢,304,50,6,20\r\n");
    std::vector<std::string> extras;
    int lines = 0;
    bool headerSeen = false;
    QVERIFY(ListFileReader::read(
        in, extras, [&](long long, TakeoffLine &&, const LineFigures &) { ++lines; },
        [](const ListFileProblem &problem) { qWarning("%s", problem.describe().c_str()); },
        [&](const std::vector<std::string> &) { headerSeen = lines == 0; }));
    QCOMPARE(lines, 1);
    QVERIFY(headerSeen);

    TakeoffList list;
    std::vector<ListFileProblem> problems;
    QVERIFY(!ListFileReader::readList("/nonexistent/清单.csv", list,
                                      [&](const ListFileProblem &p) { problems.push_back(p); }));
    QCOMPARE(summary(problems), "F0");
    QCOMPARE(QString::fromStdString(problems[0].describe()), "找不到文件");
}

void TestListFile::savesAtomically()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("清单.csv").toStdString();
    TakeoffList list;
    TakeoffLine line;
    line.setField(TakeoffField::Shape, "圆钢");
    line.setField(TakeoffField::Grade, "304");
    line.setField(TakeoffField::Dimension1, "50");
    line.setField(TakeoffField::Length, "6");
    line.setField(TakeoffField::Pieces, "20");
    list.append(line);

    std::string error;
    QVERIFY2(ListFileWriter::save(path, list, error), error.c_str());
    QVERIFY(::chmod(path.c_str(), 0640) == 0);
    list.append(line);
    QVERIFY2(ListFileWriter::save(path, list, error), error.c_str());

    struct stat status;
    QVERIFY(::stat(path.c_str(), &status) == 0);
    QCOMPARE(status.st_mode & 0777, 0640u); // saving over a file keeps its permissions
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"清单.csv"});

    TakeoffList reread;
    QVERIFY(ListFileReader::readList(path, reread, [](const ListFileProblem &) {}));
    QCOMPARE(reread.size(), 2);
    QCOMPARE(reread.totals().totalWeight(), list.totals().totalWeight());

    // Through a link, the file it points at is replaced and the link stays.
    const std::string link = folder.filePath("link.csv").toStdString();
    QVERIFY(::symlink(path.c_str(), link.c_str()) == 0);
    list.append(line);
    QVERIFY2(ListFileWriter::save(link, list, error), error.c_str());
    QVERIFY(QFileInfo(QString::fromStdString(link)).isSymLink());
    QVERIFY(ListFileReader::readList(path, reread, [](const ListFileProblem &) {}));
    QCOMPARE(reread.size(), 3);
}

void TestListFile::failedSaveLeavesTheTarget()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("清单.csv").toStdString();
    {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    TakeoffList list;
    std::string error;
    QVERIFY(!ListFileWriter::save(folder.filePath("missing/清单.csv").toStdString(), list, error));
    QVERIFY2(QString::fromStdString(error).contains("文件夹不存在"), error.c_str());

    // A target that is a folder cannot be replaced; what was aside is gone.
    const std::string folderTarget = folder.filePath("folder.csv").toStdString();
    QVERIFY(QDir(folder.path()).mkdir("folder.csv"));
    QVERIFY(!ListFileWriter::save(folderTarget, list, error));
    QVERIFY(!error.empty());

    {
        tarvello::AtomicFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write("new", 3));
        // destroyed without commit
    }
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old contents"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"folder.csv", "清单.csv"}));
}

void TestListFile::failingSinkStopsTheWriter()
{
    int calls = 0;
    ListFileWriter writer(
        [&calls](const char *, std::size_t) {
            ++calls;
            return false;
        },
        {});
    TakeoffLine line;
    line.setField(TakeoffField::Remark, std::string(3 << 20, 'x'));
    writer.writeLine(line, tarvello::LineEvaluator::evaluate(line));
    QVERIFY(writer.failed());
    writer.writeLine(line, tarvello::LineEvaluator::evaluate(line));
    QVERIFY(!writer.finish());
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
