// Lists made to hurt whoever opens them, through the list file's writer and reader: texts a
// spreadsheet would run as formulas, a header as wide as a spreadsheet and wider, a 10 MB cell.

#include "ListFileReader.h"
#include "ListFileWriter.h"
#include "SpreadsheetText.h"
#include "TakeoffList.h"

#include <QtTest>

using tarvello::LineFigures;
using tarvello::ListFileProblem;
using tarvello::ListFileReader;
using tarvello::ListFileWriter;
using tarvello::SpreadsheetText;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;
using tarvello::TakeoffList;

class TestHostileLists : public QObject
{
    Q_OBJECT

private slots:
    void formulaTextsGuarded_data();
    void formulaTextsGuarded();
    void foreignApostrophesRead_data();
    void foreignApostrophesRead();
    void columnsUpToASpreadsheetsLimit_data();
    void columnsUpToASpreadsheetsLimit();
    void tenMegabyteCell();
};

namespace {

struct ReadResult
{
    bool ok = false;
    TakeoffList list;
    std::vector<ListFileProblem> problems;
};

ReadResult readBytes(const std::string &bytes)
{
    ReadResult result;
    std::vector<std::string> extraColumns;
    result.ok = ListFileReader::readBytes(
        bytes, extraColumns,
        [&result](long long, TakeoffLine &&line, const LineFigures &figures) {
            result.list.append(std::move(line), figures);
        },
        [&result](const ListFileProblem &problem) { result.problems.push_back(problem); });
    result.list.setExtraColumns(std::move(extraColumns));
    return result;
}

// The header's last field (an extra column's name) and the lines after the header.
QString headerEnd(const std::string &bytes)
{
    return QString::fromStdString(bytes.substr(0, bytes.find("\r\n"))).section(u',', -1);
}

QString body(const std::string &bytes)
{
    return QString::fromStdString(bytes.substr(bytes.find("\r\n") + 2));
}

} // namespace

void TestHostileLists::formulaTextsGuarded_data()
{
    QTest::addColumn<QString>("column"); // 备注, 尺寸1, or the extra column's name
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");       // the field in the file, quotes included
    QTest::addColumn<QString>("writtenHeader"); // an extra column's name in the file

    QTest::newRow("link") << "备注"
                          << "=HYPERLINK(\"http://x\",\"y\")"
                          << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"" << QString();
    QTest::newRow("sum") << "备注"
                         << "=1+1"
                         << "'=1+1" << QString();
    QTest::newRow("command") << "备注"
                             << "=cmd|' /C calc'!A0"
                             << "'=cmd|' /C calc'!A0" << QString();
    QTest::newRow("plus") << "备注"
                          << "+1+1"
                          << "'+1+1" << QString();
    QTest::newRow("minus, not a number") << "备注"
                                         << "-6c"
                                         << "'-6c" << QString();
    QTest::newRow("at") << "备注"
                        << "@SUM(A1)"
                        << "'@SUM(A1)" << QString();
    QTest::newRow("tab first") << "备注"
                               << "\t=1+1"
                               << "'\t=1+1" << QString();
    QTest::newRow("carriage return first") << "备注"
                                           << "\r=1+1"
                                           << "\"'\r=1+1\"" << QString();
    QTest::newRow("apostrophe first") << "备注"
                                      << "'abc"
                                      << "''abc" << QString();
    QTest::newRow("apostrophe alone") << "备注"
                                      << "'"
                                      << "''" << QString();
    QTest::newRow("apostrophe and formula") << "备注"
                                            << "'=1"
                                            << "''=1" << QString();
    QTest::newRow("plain text") << "备注"
                                << "a=b"
                                << "a=b" << QString();
    QTest::newRow("negative number as a text") << "备注"
                                               << "-5"
                                               << "-5" << QString();
    QTest::newRow("negative dimension") << "尺寸1"
                                        << "-50"
                                        << "-50" << QString();
    QTest::newRow("dimension typed as a formula") << "尺寸1"
                                                  << "-5+1"
                                                  << "'-5+1" << QString();
    QTest::newRow("dimension that did not parse") << "尺寸1"
                                                  << "+5"
                                                  << "'+5" << QString();
    QTest::newRow("extra column") << "订单号"
                                  << "=A1"
                                  << "'=A1"
                                  << "订单号";
    QTest::newRow("extra column named as a formula") << "=1+1"
                                                     << "x"
                                                     << "x"
                                                     << "'=1+1";
}

// Written behind one apostrophe where a spreadsheet would run it, read back as it was, and
// written again the same.
void TestHostileLists::formulaTextsGuarded()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, writtenHeader);

    const std::optional<TakeoffField> field =
        tarvello::TakeoffColumns::recognise(column.toStdString());
    TakeoffList list;
    if (!field)
        list.setExtraColumns({column.toStdString()});
    TakeoffLine line;
    line.setField(TakeoffField::Shape, "圆钢");
    if (field)
        line.setField(*field, text.toStdString());
    else
        line.setExtra(0, text.toStdString());
    list.append(line);

    const std::string bytes = ListFileWriter::bytesOf(list);
    const QString lines = body(bytes);
    QVERIFY2(lines.contains(u',' + written + u',') || lines.contains(u',' + written + "\r\n"),
             qPrintable(lines));
    if (!field)
        QCOMPARE(headerEnd(bytes), writtenHeader);

    const ReadResult read = readBytes(bytes);
    QVERIFY(read.ok);
    QCOMPARE(read.list.size(), 1);
    QVERIFY(read.list.line(0) == line);
    if (!field)
        QCOMPARE(QString::fromStdString(read.list.extraColumns().front()), column);
    QCOMPARE(ListFileWriter::bytesOf(read.list), bytes);
}

void TestHostileLists::foreignApostrophesRead_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("remark");
    QTest::newRow("guarded formula") << QByteArray("'=1+1") << "=1+1";
    QTest::newRow("guarded apostrophe") << QByteArray("''x") << "'x";
    QTest::newRow("apostrophe before a letter") << QByteArray("'abc") << "'abc";
    QTest::newRow("apostrophe before a digit") << QByteArray("'5") << "'5";
    QTest::newRow("apostrophe in the middle") << QByteArray("a'=b") << "a'=b";
    QTest::newRow("unguarded formula, as typed") << QByteArray("=1+1") << "=1+1";
}

// Only the writer's own guard is taken off; any other apostrophe is the text's.
void TestHostileLists::foreignApostrophesRead()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, remark);
    const ReadResult read = readBytes(
        ("截面,牌号,尺寸1,长度,件数,备注\n圆钢,304,50,6,20," + field + "\n").toStdString());
    QVERIFY(read.ok);
    QCOMPARE(QString::fromStdString(std::string(read.list.line(0).field(TakeoffField::Remark))),
             remark);
}

void TestHostileLists::columnsUpToASpreadsheetsLimit_data()
{
    constexpr int Most = ListFileReader::MaxColumns;
    QTest::addColumn<int>("known"); // of the list's own columns, from the first
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("readable");
    constexpr int Own = tarvello::TakeoffColumns::Count;
    QTest::newRow("every column, a spreadsheet's width") << Own << Most << true;
    QTest::newRow("every column, one more") << Own << Most + 1 << false;
    QTest::newRow("a few columns, as wide once written") << 5 << Most - Own + 5 << true;
    QTest::newRow("a few columns, wider once written") << 5 << Most - Own + 6 << false;
    QTest::newRow("a million") << 5 << 1000000 << false;
}

// A list as wide as a spreadsheet (its own columns and the extras) reads and round-trips, its
// extras in place; a wider one, in the file or once written, is refused with the limit named.
void TestHostileLists::columnsUpToASpreadsheetsLimit()
{
    QFETCH(int, known);
    QFETCH(int, columns);
    QFETCH(bool, readable);
    const auto valueOf = [](TakeoffField field) -> std::string {
        switch (field) {
        case TakeoffField::Shape:
            return "圆钢";
        case TakeoffField::Grade:
            return "304";
        case TakeoffField::Dimension1:
            return "50";
        default:
            return "";
        }
    };
    const auto &headers = tarvello::TakeoffColumns::headers();
    std::string header(headers[0]);
    std::string line = valueOf(TakeoffField::Shape);
    for (int i = 1; i < known; ++i) {
        header += "," + std::string(headers[static_cast<std::size_t>(i)]);
        line += "," + valueOf(static_cast<TakeoffField>(i));
    }
    for (int i = known; i < columns; ++i) {
        header += ",c" + std::to_string(i);
        line += ",v" + std::to_string(i);
    }
    const ReadResult read = readBytes(header + "\n" + line + "\n");
    QCOMPARE(read.ok, readable);
    if (!readable) {
        QCOMPARE(read.problems.size(), std::size_t(1));
        QCOMPARE(read.problems.front().kind, ListFileProblem::Kind::Fatal);
        QVERIFY2(QString::fromStdString(read.problems.front().reason).contains("16384 列"),
                 read.problems.front().reason.c_str());
        return;
    }
    QCOMPARE(read.list.size(), 1);
    const int extraCount = columns - known;
    QCOMPARE(read.list.extraColumns().size(), std::size_t(extraCount));
    const TakeoffLine &first = read.list.line(0);
    QCOMPARE(first.extra(0), "v" + std::to_string(known));
    QCOMPARE(first.extra(extraCount - 1), "v" + std::to_string(columns - 1));
    std::vector<std::string_view> extras;
    first.extras(extras);
    QCOMPARE(extras.size(), std::size_t(extraCount));
    QCOMPARE(extras.back(), first.extra(extraCount - 1));

    const std::string bytes = ListFileWriter::bytesOf(read.list);
    const ReadResult again = readBytes(bytes);
    QVERIFY(again.ok);
    QVERIFY(again.list.line(0) == first);
    QCOMPARE(ListFileWriter::bytesOf(again.list), bytes);
}

// A cell of 10 MB is read and written whole (and fast enough for the sanitizer run: libcsv's
// field buffer grows geometrically).
void TestHostileLists::tenMegabyteCell()
{
    const std::string remark(10 * 1000 * 1000, 'x');
    const ReadResult read = readBytes("截面,牌号,尺寸1,长度,件数,备注\n圆钢,304,50,6,20,\"" +
                                      remark + "\"\n圆钢,304,50,6,1,短\n");
    QVERIFY(read.ok);
    QCOMPARE(read.list.size(), 2);
    QVERIFY(read.list.line(0).field(TakeoffField::Remark) == remark);
    QCOMPARE(read.list.line(1).field(TakeoffField::Remark), "短");
    const std::string bytes = ListFileWriter::bytesOf(read.list);
    QVERIFY(bytes.find(remark) != std::string::npos);
}

QTEST_GUILESS_MAIN(TestHostileLists)
#include "tst_hostile_lists.moc"
