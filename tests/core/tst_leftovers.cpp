// Writing a file leaves nothing the user did not ask for and overwrites nothing the user made
// read-only: the file aside removed when a signal stops the writer, leftovers of killed writers
// removed by the next write, a read-only target refused even for root, modes as before.

#include "AtomicFile.h"
#include "GoneProcess.h"
#include "InterruptCleanup.h"
#include "LeftoverTemporaries.h"

#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using tarvello::AtomicFile;
using tarvello::InterruptCleanup;
using tarvello::LeftoverTemporaries;

class TestLeftovers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void signalRemovesTheFileAside_data();
    void signalRemovesTheFileAside();
    void leftoversOfGoneWritersRemoved();
    void temporaryNames_data();
    void temporaryNames();
    void readOnlyTargetRefused_data();
    void readOnlyTargetRefused();
    void modesUnderUmask();

private:
    std::string path(const char *name) const { return m_dir->filePath(name).toStdString(); }
    QStringList entries() const
    {
        return QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

bool writeText(const std::string &path, const char *text)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) >= 0;
}

mode_t modeOf(const std::string &path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A process id that was and is no more.
} // namespace

void TestLeftovers::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLeftovers::signalRemovesTheFileAside_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A writer stopped by the signal mid-write: it exits 128 + the signal and its file aside is
// gone; the target is as it was.
void TestLeftovers::signalRemovesTheFileAside()
{
    QFETCH(int, signal);
    const std::string target = path("out.csv");
    QVERIFY(writeText(target, "old"));
    const pid_t child = ::fork();
    if (child == 0) {
        InterruptCleanup::install();
        AtomicFile file(target);
        if (!file.open() || !file.write("new", 3))
            ::_exit(99);
        ::raise(signal);
        ::_exit(98);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 128 + signal);
    QCOMPARE(entries(), QStringList{"out.csv"});
    QFile old(QString::fromStdString(target));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

// What killed writers left beside the target goes with the next write to it; a live process's
// file, another target's and other names stay.
void TestLeftovers::leftoversOfGoneWritersRemoved()
{
    const std::string gone = std::to_string(goneProcess());
    const std::string live = std::to_string(::getppid());
    const std::vector<std::string> leftover{".out.csv." + gone + "-7.tmp",
                                            ".out.csv." + gone + "-123456.tmp"};
    const QStringList kept{".out.csv." + QString::fromStdString(live) + "-1.tmp",
                           ".other.csv." + QString::fromStdString(gone) + "-1.tmp",
                           ".out.csv." + QString::fromStdString(gone) + "-1.tmp.keep",
                           "out.csv." + QString::fromStdString(gone) + "-1.tmp"};
    for (const std::string &name : leftover)
        QVERIFY(writeText(path(name.c_str()), "x"));
    for (const QString &name : kept)
        QVERIFY(writeText(path(name.toUtf8().constData()), "x"));

    AtomicFile file(path("out.csv"));
    QVERIFY(file.open());
    QVERIFY(file.write("new", 3));
    QVERIFY(file.commit());

    QStringList expected = kept;
    expected << "out.csv";
    expected.sort();
    QCOMPARE(entries(), expected);
}

void TestLeftovers::temporaryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<long>("writer");
    QTest::newRow("ours") << ".out.csv.4242-17.tmp" << 4242L;
    QTest::newRow("another target") << ".out.xlsx.4242-17.tmp" << 0L;
    QTest::newRow("no serial") << ".out.csv.4242.tmp" << 0L;
    QTest::newRow("no process") << ".out.csv.-17.tmp" << 0L;
    QTest::newRow("more after") << ".out.csv.4242-17.tmp~" << 0L;
    QTest::newRow("letters") << ".out.csv.42a-17.tmp" << 0L;
}

void TestLeftovers::temporaryNames()
{
    QFETCH(QString, name);
    QFETCH(long, writer);
    QCOMPARE(LeftoverTemporaries::writerOf(name.toStdString(), "out.csv"), writer);
}

void TestLeftovers::readOnlyTargetRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    QTest::newRow("0444") << 0444 << true;
    QTest::newRow("0400") << 0400 << true;
    QTest::newRow("0466: others may write, the owner may not") << 0466 << true;
    QTest::newRow("0644") << 0644 << false;
    QTest::newRow("0200") << 0200 << false;
}

// Judged by the owner's write bit, whatever the folder allows and whoever runs it (root too).
void TestLeftovers::readOnlyTargetRefused()
{
    QFETCH(int, mode);
    QFETCH(bool, refused);
    const std::string target = path("报价.csv");
    QVERIFY(writeText(target, "old"));
    QVERIFY(::chmod(target.c_str(), static_cast<mode_t>(mode)) == 0);
    AtomicFile file(target);
    const bool opened = file.open() && file.write("new", 3) && file.commit();
    QCOMPARE(!opened, refused);
    if (refused) {
        QCOMPARE(QString::fromStdString(file.error()),
                 QString::fromStdString("文件是只读的：" + target));
        QCOMPARE(entries(), QStringList{"报价.csv"});
    }
    QCOMPARE(modeOf(target), static_cast<mode_t>(mode));
}

// A new file takes the umask; a replaced one keeps its mode.
void TestLeftovers::modesUnderUmask()
{
    const mode_t before = ::umask(022);
    AtomicFile fresh(path("new.csv"));
    const bool created = fresh.open() && fresh.commit();
    QVERIFY(writeText(path("old.csv"), "old"));
    QVERIFY(::chmod(path("old.csv").c_str(), 0600) == 0);
    AtomicFile replacing(path("old.csv"));
    const bool replaced = replacing.open() && replacing.commit();
    ::umask(before);
    QVERIFY(created);
    QVERIFY(replaced);
    QCOMPARE(modeOf(path("new.csv")), mode_t(0644));
    QCOMPARE(modeOf(path("old.csv")), mode_t(0600));
}

QTEST_GUILESS_MAIN(TestLeftovers)
#include "tst_leftovers.moc"
