#include "PropertyStore.h"

#include <QFont>
#include <QTest>

class TestPropertyStore : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatWasWritten_data();
    void readsWhatWasWritten();
    void defaultsAreNotWritten();
    void keysKeepFirstWrittenOrder();
};

void TestPropertyStore::readsWhatWasWritten_data()
{
    QTest::addColumn<QString>("writeKey");
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("same case") << "Caption"
                               << "Caption" << QVariant("关闭") << QVariant("XP")
                               << QVariant("关闭");
    QTest::newRow("lower on read") << "Caption"
                                   << "caption" << QVariant("A") << QVariant("B") << QVariant("A");
    QTest::newRow("upper on read") << "FromColor"
                                   << "FROMCOLOR" << QVariant(qint32(0xD8E9EC))
                                   << QVariant(qint32(0xFFFFFF)) << QVariant(qint32(0xD8E9EC));
    QTest::newRow("missing key gives default")
        << "Steps"
        << "Value" << QVariant(qint32(5)) << QVariant(qint32(0)) << QVariant(qint32(0));
    QTest::newRow("font") << "Font"
                          << "font" << QVariant(QFont("Verdana", 8)) << QVariant(QFont("Sans", 9))
                          << QVariant(QFont("Verdana", 8));
}

void TestPropertyStore::readsWhatWasWritten()
{
    QFETCH(QString, writeKey);
    QFETCH(QString, readKey);
    QFETCH(QVariant, value);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, expected);

    PropertyStore store;
    store.write(writeKey, value, defaultValue);
    QCOMPARE(store.read(readKey, defaultValue), expected);
    QCOMPARE(store.contains(readKey), writeKey.compare(readKey, Qt::CaseInsensitive) == 0);
}

void TestPropertyStore::defaultsAreNotWritten()
{
    PropertyStore store;
    store.write("Value", false, false);
    QVERIFY(!store.contains("Value"));

    store.write("Value", true, false);
    QVERIFY(store.contains("value"));
    // Writing the default again forgets the earlier value, so a read yields the default.
    store.write("VALUE", false, false);
    QVERIFY(!store.contains("Value"));
    QCOMPARE(store.read("Value", true), QVariant(true));
}

void TestPropertyStore::keysKeepFirstWrittenOrder()
{
    PropertyStore store;
    store.write("Steps", 3, 100);
    store.write("FromColor", 1, 0);
    store.write("steps", 4, 100);
    QCOMPARE(store.keys(), QStringList({"Steps", "FromColor"}));
    QCOMPARE(store.read("Steps"), QVariant(4));
}

QTEST_GUILESS_MAIN(TestPropertyStore)
#include "tst_propertystore.moc"
