// A workbook that cannot be written says why in one Chinese sentence, and the library's own
// English lines never reach standard error.

#include "LineEvaluator.h"
#include "WorkedLines.h"
#include "XlsxExport.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the code under test writes to standard error while f runs.
template<typename F> QByteArray stderrOf(F f)
{
    QTemporaryFile capture;
    if (!capture.open())
        qFatal("no capture file");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    f();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}

} // namespace

class TestXlsxFailures : public QObject
{
    Q_OBJECT

private slots:
    void failureInChinese_data();
    void failureInChinese();
    void fullTemporaryFilesNoSuccess();
};

void TestXlsxFailures::failureInChinese_data()
{
    QTest::addColumn<QString>("target"); // in the test's folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder gone") << "missing/out.xlsx"
                                 << "无法创建文件（文件夹不存在）";
    QTest::newRow("a folder in its place") << "folder"
                                           << "无法创建文件（目标是一个文件夹）";
}

void TestXlsxFailures::failureInChinese()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    const std::string path = folder.filePath(target).toStdString();
    bool finished = true;
    std::string error;
    const QByteArray printed = stderrOf([&] {
        XlsxExport xlsx(path, {});
        finished = xlsx.finish();
        error = xlsx.error();
    });
    QVERIFY(!finished);
    QCOMPARE(QString::fromStdString(error), QStringLiteral("写入 Excel 文件失败：") + reason);
    QCOMPARE(printed, QByteArray());
}

// The library keeps the rows in temporary files of its own and does not check their writes: with
// room for the packed workbook but not for its rows (a full temporary folder; here a file-size
// limit), the export must fail, not write a truncated sheet and say it succeeded.
void TestXlsxFailures::fullTemporaryFilesNoSuccess()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("out.xlsx")).toStdString();
    const tarvello::TakeoffLine line = workedRoundBar();
    const tarvello::LineFigures figures = tarvello::LineEvaluator::evaluate(line);
    const pid_t child = ::fork();
    if (child == 0) {
        // Some 10 MB of rows, which pack into a few hundred kB: the limit lies between.
        const rlimit limit{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        ::dup2(::open("/dev/null", O_WRONLY), STDERR_FILENO);
        XlsxExport xlsx(path, {});
        for (int i = 0; i < 20000; ++i)
            xlsx.writeLine(line, figures);
        const bool finished = xlsx.finish();
        const bool said = xlsx.error().rfind("写入 Excel 文件失败：", 0) == 0;
        ::_exit(finished ? 0 : said ? 1 : 2);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
}

QTEST_GUILESS_MAIN(TestXlsxFailures)
#include "tst_xlsx_failures.moc"
