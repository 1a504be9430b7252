// The engine flags the program sets: its own always, the user's added after them.

#include "ChromiumFlags.h"

#include <QTest>

class TestChromiumFlags : public QObject
{
    Q_OBJECT
private slots:
    void userFlagsAddToProgramFlags_data();
    void userFlagsAddToProgramFlags();
};

void TestChromiumFlags::userFlagsAddToProgramFlags_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("added");
    QTest::newRow("none set") << QByteArray() << QByteArray();
    QTest::newRow("only spaces") << QByteArray("  \t") << QByteArray();
    QTest::newRow("one flag") << QByteArray("--proxy-server=127.0.0.1:3128")
                              << QByteArray(" --proxy-server=127.0.0.1:3128");
    QTest::newRow("quoted flag with spaces, trimmed")
        << QByteArray(" \"--host-resolver-rules=MAP a.example 127.0.0.1:8080\" --v=1 ")
        << QByteArray(" \"--host-resolver-rules=MAP a.example 127.0.0.1:8080\" --v=1");
}

void TestChromiumFlags::userFlagsAddToProgramFlags()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, added);
    const QByteArray program = ChromiumFlags::programFlags();
    for (const char *flag :
         {"--disable-logging", "--log-level=3", "--disable-background-networking",
          "--disable-component-update", "--disable-domain-reliability", "--no-pings"})
        QVERIFY2(program.split(' ').contains(flag), flag);
    QCOMPARE(ChromiumFlags::withUserFlags(user), program + added);
}

QTEST_GUILESS_MAIN(TestChromiumFlags)
#include "tst_chromium_flags.moc"
