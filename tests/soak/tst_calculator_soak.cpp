// A seeded random soak of the calculator window: tens of thousands of key presses and
// releases, pastes, shape clicks and picks from the drop-down lists, each followed by a
// comparison of the window with a model of its recalculation rules. Runs in the normal and in
// the sanitizer build.
//
// SOAK_SEED=<n> runs that one seed (its regional format is the seed modulo the formats);
// SOAK_EVENTS=<n> sets the events per seed (default 4000), e.g. SOAK_EVENTS=200000 for a
// long run.

#include "FrmCal.h"
#include "MessageRecorder.h"
#include "SoakDriver.h"

#include <QApplication>
#include <QTest>

namespace {

struct Format
{
    const char *name;
    tarvello::NumberFormat format;
};

const QList<Format> &formats()
{
    static const QList<Format> all{
        {"dot-comma", {".", ",", "-"}},
        {"comma-dot", {",", ".", "-"}},
        {"dot-apostrophe", {".", "'", "-"}},
        {"comma-nbsp", {",", "\xC2\xA0", "-"}},
        {"comma-narrow-nbsp", {",", "\xE2\x80\xAF", "-"}},
        {"dot-comma-u2212", {".", ",", "\xE2\x88\x92"}},
        {"comma-ungrouped", {",", "", "-"}},
    };
    return all;
}

QtMessageHandler qtestHandler = nullptr;

// The offscreen platform reports each popup's unsupported window operations; thousands of
// popups would bury the test's own output.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    qtestHandler(type, context, text);
}

int eventsPerSeed()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("SOAK_EVENTS", &ok);
    return ok && events > 0 ? events : 4000;
}

} // namespace

class tst_CalculatorSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qtestHandler = qInstallMessageHandler(quietOffscreenNotes); }
    void cleanupTestCase() { qInstallMessageHandler(qtestHandler); }

    void soak_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("format");
        bool ok = false;
        const quint64 seed = qEnvironmentVariable("SOAK_SEED").toULongLong(&ok);
        if (ok) {
            const int format = int(seed % quint64(formats().size()));
            QTest::addRow("seed-%llu-%s", seed, formats().at(format).name) << seed << format;
            return;
        }
        const quint64 seeds[] = {1, 20260101, 77, 4242, 9001, 31337, 123456789};
        for (int i = 0; i < formats().size(); ++i)
            QTest::addRow("seed-%llu-%s", seeds[i], formats().at(i).name) << seeds[i] << i;
    }

    void soak()
    {
        QFETCH(quint64, seed);
        QFETCH(int, format);
        MessageRecorder messages;
        FrmCal window(formats().at(format).format, messages);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        SoakDriver driver(window, messages, formats().at(format).format, seed);
        const QString failure = driver.run(eventsPerSeed());
        const SoakDriver::Counts &c = driver.counts();
        qInfo("seed %llu: %d events; %d unit weights and %d totals shown, %d numeric-check "
              "boxes, %d failure boxes, %d shape clicks, %d grade and %d class changes, %d "
              "size picks, %d pastes, %d popups closed unpicked",
              seed, c.events, c.unitWeightsShown, c.totalsShown, c.numericChecks, c.failures,
              c.shapeClicks, c.gradeChanges, c.classChanges, c.standardSizePicks, c.pastes,
              c.dismissedPopups);
        if (!failure.isEmpty())
            QFAIL(qPrintable(failure));

        // The session ends as a user ends it: "关闭" closes the window, whatever has the focus.
        auto *close = window.findChild<QWidget *>(QStringLiteral("MyCmd1"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        QCoreApplication::processEvents();
        QVERIFY2(!window.isVisible(),
                 qPrintable(QStringLiteral("seed %1: 关闭 left the window open").arg(seed)));
        QVERIFY2(messages.take().isEmpty(),
                 qPrintable(QStringLiteral("seed %1: closing showed a message box").arg(seed)));
        // A soak whose events never reach a full set of inputs would prove nothing.
        QVERIFY2(c.unitWeightsShown > 0 && c.totalsShown > 0 && c.numericChecks > 0,
                 qPrintable(QStringLiteral("seed %1 never computed a result").arg(seed)));
    }
};

QTEST_MAIN(tst_CalculatorSoak)
#include "tst_calculator_soak.moc"
