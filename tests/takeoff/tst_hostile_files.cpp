// Hostile lists through the batch command, a whole process, in each format: formula texts that
// must stay texts in the spreadsheet that opens our output (LibreOffice as the judge), characters
// XML cannot hold, lists too wide or too long, read-only targets, and signals mid-write that
// must leave nothing behind.

#include "GoneProcess.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray ListHeader = "截面,牌号,尺寸1,长度,件数,备注";

const QByteArray Formulas = "截面,牌号,尺寸1,长度,件数,备注,'=x\r\n"
                            "圆钢,304,50,6,20,\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",=1+1\r\n"
                            "圆钢,304,50,6,20,=cmd|' /C calc'!A0,+1\r\n"
                            "圆钢,304,50,6,20,-6c,@SUM(A1)\r\n"
                            "圆钢,304,50,6,20,'abc,-5\r\n";

const QByteArray Noncharacters = "截面,牌号,尺寸1,长度,件数,备注,_x0041_\r\n"
                                 "圆钢,304,50,6,20,a\xEF\xBF\xBE"
                                 "b\xEF\xBF\xBF"
                                 "c,\x01_x0041_\x1F\r\n";

QByteArray manyLines(int lines)
{
    QByteArray text = ListHeader + "\r\n";
    for (int i = 0; i < lines; ++i)
        text += "圆钢,304,50,6," + QByteArray::number(i % 50 + 1) + ",第" + QByteArray::number(i) +
                "行\r\n";
    return text;
}

QByteArray tooWide()
{
    QByteArray header = "截面";
    for (int i = 1; i <= 16384; ++i)
        header += ",c" + QByteArray::number(i);
    return header + "\r\n圆钢\r\n";
}

// A process id that was and is no more.
mode_t modeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void refusals_data();
    void refusals();
    void formulasStayTextsInASpreadsheet();
    void formulasStayTextsInTheWorkbook();
    void workbookXmlValidAndDecoded();
    void signalsLeaveNothing_data();
    void signalsLeaveNothing();
    void laterRunRemovesLeftovers();
    void exportModes_data();
    void exportModes();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString writeFile(const QString &name, const QByteArray &content) const;
    QByteArray readFile(const QString &name) const;
    ProgramResult run(const QStringList &arguments) const;
    QJsonDocument oracle(const QString &script, const QStringList &arguments) const;
    QStringList temporaries() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHostileFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestHostileFiles::writeFile(const QString &name, const QByteArray &content) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the fixture %s", qPrintable(name));
    return file.fileName();
}

QByteArray TestHostileFiles::readFile(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProgramResult TestHostileFiles::run(const QStringList &arguments) const
{
    return runProgram(QStringLiteral(TAKEOFF_PROGRAM), arguments, m_dir->path(),
                      programEnvironment(m_dir->path()));
}

QJsonDocument TestHostileFiles::oracle(const QString &script, const QStringList &arguments) const
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral(TAKEOFF_TEST_DIR "/") + script} + arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        qWarning("%s", process.readAllStandardError().constData());
    return QJsonDocument::fromJson(process.readAllStandardOutput());
}

// Files aside of our naming in the test's folder.
QStringList TestHostileFiles::temporaries() const
{
    return QDir(m_dir->path())
        .entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
}

void TestHostileFiles::refusals_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("targetMode"); // an existing target's mode; 0 for none
    QTest::addColumn<QString>("message");

    for (const char *suffix : {"csv", "xlsx", "pdf"}) {
        const QString output = QStringLiteral("out.") + QLatin1String(suffix);
        QTest::addRow("16,385 columns, %s", suffix) << tooWide() << output << 0 << "16384 列";
        QTest::addRow("read-only target, %s", suffix)
            << manyLines(3) << output << 0444 << "文件是只读的：";
        QTest::addRow("target without any write bit, %s", suffix)
            << manyLines(3) << output << 0400 << "文件是只读的：";
    }
    QTest::newRow("50,001 lines, pdf") << manyLines(50001) << "out.pdf" << 0
                                       << "报价单最多 50000 行；请导出为 Excel 工作簿（.xlsx）";
}

// Refused with one Chinese sentence naming the file and why; an existing target untouched, no
// file aside, and no library's own text on stderr.
void TestHostileFiles::refusals()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, output);
    QFETCH(int, targetMode);
    QFETCH(QString, message);

    writeFile(QStringLiteral("in.csv"), input);
    if (targetMode != 0) {
        writeFile(output, "kept");
        QVERIFY(::chmod(QFile::encodeName(path(output)).constData(), targetMode) == 0);
    }
    const ProgramResult result = run({"--export", output, "in.csv"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY2(!result.err.contains(QStringLiteral("[ERROR]")), qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("未写出 ") + output), qPrintable(result.err));
    if (targetMode != 0) {
        QVERIFY2(result.err.contains(QStringLiteral("文件是只读的：") + path(output)) ||
                     result.err.contains(QStringLiteral("文件是只读的：") + output),
                 qPrintable(result.err));
        QCOMPARE(readFile(output), QByteArray("kept"));
        QCOMPARE(modeOf(path(output)), static_cast<mode_t>(targetMode));
    } else {
        QVERIFY(!QFile::exists(path(output)));
    }
    QCOMPARE(temporaries(), QStringList());
}

// Our CSV opened by LibreOffice holds no formula, and shows each text behind its apostrophe.
void TestHostileFiles::formulasStayTextsInASpreadsheet()
{
    writeFile(QStringLiteral("in.csv"), Formulas);
    QCOMPARE(run({"--export", "out.csv", "in.csv"}).exitCode, 0);
    const QJsonArray rows = oracle(QStringLiteral("spreadsheet_oracle.py"),
                                   {QStringLiteral("csv-cells"), path(QStringLiteral("out.csv"))})
                                .array();
    QCOMPARE(rows.size(), 5);
    QStringList texts;
    for (const QJsonValue &row : rows) {
        for (const QJsonValue &cell : row.toArray()) {
            QVERIFY2(cell.toArray().at(1).toString() != QLatin1String("f"),
                     qPrintable(cell.toArray().at(0).toString()));
            texts << cell.toArray().at(0).toVariant().toString();
        }
    }
    for (const char *shown : {"'=x", "'=HYPERLINK(\"http://x\",\"y\")", "'=1+1",
                              "'=cmd|' /C calc'!A0", "'+1", "'-6c", "'@SUM(A1)", "''abc"})
        QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
    QVERIFY(texts.contains(QStringLiteral("-5"))); // a number stays a number
}

// In the workbook the same texts are strings, as typed.
void TestHostileFiles::formulasStayTextsInTheWorkbook()
{
    writeFile(QStringLiteral("in.csv"), Formulas);
    QCOMPARE(run({"--export", "out.xlsx", "in.csv"}).exitCode, 0);
    const QJsonArray rows = oracle(QStringLiteral("read_xlsx.py"),
                                   {path(QStringLiteral("out.xlsx")), QStringLiteral("清单")})
                                .object()
                                .value(QStringLiteral("rows"))
                                .toArray();
    QCOMPARE(rows.size(), 6); // header, four lines, 合计
    QStringList texts;
    for (qsizetype row = 0; row + 1 < rows.size(); ++row) {
        for (const QJsonValue &cell : rows[row].toArray()) {
            const QJsonObject object = cell.toObject();
            QVERIFY(object.value(QStringLiteral("type")).toString() != QLatin1String("f"));
            texts << object.value(QStringLiteral("value")).toVariant().toString();
        }
    }
    for (const char *typed : {"=x", "=HYPERLINK(\"http://x\",\"y\")", "=1+1", "=cmd|' /C calc'!A0",
                              "+1", "-6c", "@SUM(A1)", "'abc"})
        QVERIFY2(texts.contains(QString::fromUtf8(typed)), typed);
}

// Every part of the workbook is well-formed XML, and LibreOffice reads back each character.
void TestHostileFiles::workbookXmlValidAndDecoded()
{
    writeFile(QStringLiteral("in.csv"), Noncharacters);
    QCOMPARE(run({"--export", "out.xlsx", "in.csv"}).exitCode, 0);
    const QJsonObject parts =
        oracle(QStringLiteral("spreadsheet_oracle.py"),
               {QStringLiteral("xml-parts"), path(QStringLiteral("out.xlsx"))})
            .object();
    QVERIFY(parts.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    for (auto part = parts.begin(); part != parts.end(); ++part)
        QVERIFY2(part.value().toString() == QLatin1String("ok"), qPrintable(part.key()));

    const QJsonArray rows = oracle(QStringLiteral("spreadsheet_oracle.py"),
                                   {QStringLiteral("xlsx-rows"), path(QStringLiteral("out.xlsx")),
                                    QStringLiteral("清单")})
                                .array();
    QCOMPARE(rows.size(), 3); // header, the line, 合计
    QCOMPARE(rows[0].toArray().last().toString(), QStringLiteral("_x0041_"));
    const QJsonArray line = rows[1].toArray();
    QVERIFY(line.contains(QString::fromUtf8("a\xEF\xBF\xBE"
                                            "b\xEF\xBF\xBF"
                                            "c")));
    QCOMPARE(line.last().toString(), QString::fromUtf8("\x01_x0041_\x1F"));
    QCOMPARE(rows[2].toArray().first().toString(), QStringLiteral("合计"));
}

void TestHostileFiles::signalsLeaveNothing_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("signal");
    QTest::newRow("csv, SIGTERM") << "out.csv" << SIGTERM;
    QTest::newRow("csv, SIGINT") << "out.csv" << SIGINT;
    QTest::newRow("csv, SIGHUP") << "out.csv" << SIGHUP;
    QTest::newRow("xlsx, SIGTERM") << "out.xlsx" << SIGTERM;
    QTest::newRow("xlsx, SIGHUP") << "out.xlsx" << SIGHUP;
    QTest::newRow("pdf, SIGINT") << "out.pdf" << SIGINT;
}

// Stopped mid-write, the batch exits 128 + the signal and leaves the folder as it found it. The
// CSV and the workbook stream: their input comes through a pipe that the test holds open, so
// the run waits mid-list with its file aside open. The quote is written after the list is read:
// a long one is still being painted when the signal comes.
void TestHostileFiles::signalsLeaveNothing()
{
    QFETCH(QString, output);
    QFETCH(int, signal);
    const bool streamed = !output.endsWith(QLatin1String(".pdf"));
    const QString input = path(QStringLiteral("in.csv"));
    if (streamed)
        QVERIFY(::mkfifo(QFile::encodeName(input).constData(), 0600) == 0);
    else
        writeFile(QStringLiteral("in.csv"), manyLines(30000));

    QProcess process;
    process.setProcessEnvironment(programEnvironment(m_dir->path()));
    process.setWorkingDirectory(m_dir->path());
    process.start(QStringLiteral(TAKEOFF_PROGRAM), {"--export", output, "in.csv"});
    QVERIFY(process.waitForStarted());
    int pipe = -1;
    if (streamed) {
        pipe = ::open(QFile::encodeName(input).constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(pipe >= 0);
        const QByteArray start = manyLines(1000);
        QCOMPARE(::write(pipe, start.constData(), start.size()), ssize_t(start.size()));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!temporaries().isEmpty(), 60000);
    ::kill(static_cast<pid_t>(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    if (pipe >= 0)
        ::close(pipe);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + signal);
    QCOMPARE(temporaries(), QStringList());
    QVERIFY(!QFile::exists(path(output)));
}

// A file aside left by a writer that was killed outright goes with the next run to the target;
// one of a live process stays.
void TestHostileFiles::laterRunRemovesLeftovers()
{
    const QString gone = QStringLiteral(".out.csv.%1-3.tmp").arg(goneProcess());
    const QString live = QStringLiteral(".out.csv.%1-3.tmp").arg(::getpid());
    writeFile(gone, "half a list");
    writeFile(live, "being written");
    writeFile(QStringLiteral("in.csv"), manyLines(3));
    QCOMPARE(run({"--export", "out.csv", "in.csv"}).exitCode, 0);
    QCOMPARE(temporaries(), QStringList{live});
    QVERIFY(QFile::exists(path(QStringLiteral("out.csv"))));
}

void TestHostileFiles::exportModes_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("csv") << "out.csv";
    QTest::newRow("xlsx") << "out.xlsx";
    QTest::newRow("pdf") << "out.pdf";
}

// Under umask 022 a new export is 0644, a replaced one keeps its mode (0600 here).
void TestHostileFiles::exportModes()
{
    QFETCH(QString, output);
    writeFile(QStringLiteral("in.csv"), manyLines(3));
    const mode_t before = ::umask(022);
    const int created = run({"--export", output, "in.csv"}).exitCode;
    const mode_t createdMode = modeOf(path(output));
    ::chmod(QFile::encodeName(path(output)).constData(), 0600);
    const int replaced = run({"--export", output, "in.csv"}).exitCode;
    ::umask(before);
    QCOMPARE(created, 0);
    QCOMPARE(createdMode, mode_t(0644));
    QCOMPARE(replaced, 0);
    QCOMPARE(modeOf(path(output)), mode_t(0600));
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
