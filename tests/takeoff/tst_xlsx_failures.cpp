// A workbook that cannot be written says why in one Chinese sentence, and the library's own
// English lines never reach standard error.

#include "XlsxExport.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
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
        finished = xlsx.finish(tarvello::TakeoffTotals());
        error = xlsx.error();
    });
    QVERIFY(!finished);
    QCOMPARE(QString::fromStdString(error), QStringLiteral("写入 Excel 文件失败：") + reason);
    QCOMPARE(printed, QByteArray());
}

QTEST_GUILESS_MAIN(TestXlsxFailures)
#include "tst_xlsx_failures.moc"
