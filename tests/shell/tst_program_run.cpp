// The built program, run as a user would on a desktop (its own session bus, a fresh home):
// it shows its main window centred, loads the start page, closes by the window's close
// request, prints nothing and leaves no file behind.

#include "TestServer.h"
#include "X11Windows.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestProgramRun : public QObject
{
    Q_OBJECT
private slots:
    void runLeavesNothingBehind();
};

namespace {

QStringList filesUnder(const QString &directory)
{
    QStringList found;
    QDirIterator it(directory,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next().mid(directory.size()));
    return found;
}

bool isLoopback(const QString &host)
{
    return host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost")) ||
           host.startsWith(QLatin1String("[::1]"));
}

} // namespace

void TestProgramRun::runLeavesNothingBehind()
{
    // The site's host is the build's own setting; the test site answers for it as the proxy.
    if (isLoopback(QStringLiteral(TARVELLO_SITE_HOST)))
        QSKIP("built for a loopback site host, which the engine never sends through a proxy");

    TestServer site;
    site.setPage(QStringLiteral("/qzr/index.htm"),
                 QStringLiteral("<html><head><title>起始页</title></head><body>"
                                "<script>console.log('from the page'); alert('x');"
                                "document.cookie = 'visit=1; max-age=31536000; path=/';"
                                "localStorage.setItem('visit', '1');"
                                "indexedDB.open('visits', 1);</script>"
                                "<p>不锈钢</p></body></html>"));
    QTemporaryDir home;
    QTemporaryDir runtime;
    QTemporaryDir temporary;
    QVERIFY(home.isValid() && runtime.isValid() && temporary.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
          "QT_QUICK_BACKEND", "QT_XCB_GL_INTEGRATION", "QTWEBENGINE_CHROMIUM_FLAGS",
          "QT_LOGGING_RULES", "no_proxy", "NO_PROXY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("http_proxy"), site.address().toString());
    environment.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.path());
    QSignalSpy requested(&site, &TestServer::requested);
    program.start(QStringLiteral(TARVELLO_EXECUTABLE), {});
    QVERIFY(program.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(site.requests().contains(QStringLiteral("/qzr/index.htm")), 30000);

    X11Windows windows;
    QVERIFY(windows.connected());
    QTRY_VERIFY_WITH_TIMEOUT(!windows.windowsOf(program.processId()).isEmpty(), 10000);
    const uint32_t window = windows.windowsOf(program.processId()).constFirst();
    QCOMPARE(windows.title(window), QStringLiteral("Tarvello"));
    // Centred on the screen (no window manager here, so no frame either).
    const QRect place = windows.geometry(window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(place.size(), QSize(696, 521));
    QVERIFY(qAbs(place.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(place.center().y() - screen.center().y()) <= 1);
    // Only the main window: nothing else of the program is on screen (no alert box).
    QTest::qWait(1500);
    QCOMPARE(windows.windowsOf(program.processId()), QList<uint32_t>{window});

    windows.requestClose(window);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), QString());
    QCOMPARE(filesUnder(home.path()), QStringList());
    // The engine's scratch folder for the off-the-record profile is gone too.
    QCOMPARE(filesUnder(temporary.path()), QStringList());
    QCOMPARE(site.requests(), QStringList{QStringLiteral("/qzr/index.htm")});
}

QTEST_MAIN(TestProgramRun)
#include "tst_program_run.moc"
