// One key release that completes a set of inputs, from the event to both results written, next
// to its floor: writing two formatted results into the two result boxes. Both write results
// that differ from the ones shown, as typing does, and both stop the clock when the second
// result box has its new text. For context: the whole event including the line edit's own
// handling of the release, and that handling alone.

#include "FrmCal.h"
#include "MessageBoxSink.h"
#include "NumberFormat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// No box may come up while measuring.
class FailingSink : public MessageBoxSink
{
public:
    void show(QWidget *, const QString &text, QMessageBox::Icon) override
    {
        qFatal("unexpected message box: %s", qPrintable(text));
    }
};

// FlatBar with width 50 typed and length 2; the thickness is set before each key release.
struct FlatBarWindow
{
    FlatBarWindow()
        : window(format, messages)
    {
        window.show();
        window.findChild<QListWidget *>("lstName")->setCurrentRow(4); // FlatBar
        txtH = window.findChild<QLineEdit *>("txtH");
        txtW = window.findChild<QLineEdit *>("txtW");
        txtDZ = window.findChild<QLineEdit *>("txtDZ");
        txtTZ = window.findChild<QLineEdit *>("txtTZ");
        window.findChild<QLineEdit *>("txtL")->setText("2");
        txtH->setText("50");
        QCoreApplication::processEvents();
    }

    bool showsResultsOfFlatBar50By(const char *thickness) const
    {
        const double unitWeight = 0.00793 * 50 * std::atof(thickness);
        const std::string shown = format.format(unitWeight);
        const double total = format.parse(shown).value_or(0) * 2;
        return txtDZ->text() == QString::fromStdString(shown) &&
               txtTZ->text() == QString::fromStdString(format.format(total));
    }

    tarvello::NumberFormat format;
    FailingSink messages;
    FrmCal window;
    QLineEdit *txtH = nullptr;
    QLineEdit *txtW = nullptr;
    QLineEdit *txtDZ = nullptr;
    QLineEdit *txtTZ = nullptr;
};

const char *const Thicknesses[] = {"5", "6"};

void BM_KeyReleaseToResultsWritten(benchmark::State &state)
{
    FlatBarWindow flat;
    Clock::time_point written;
    QObject::connect(flat.txtTZ, &QLineEdit::textChanged, flat.txtTZ,
                     [&written] { written = Clock::now(); });
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    unsigned n = 0;
    for (auto _ : state) {
        flat.txtW->setText(QLatin1String(Thicknesses[++n % 2]));
        const Clock::time_point start = Clock::now();
        QCoreApplication::sendEvent(flat.txtH, &release);
        state.SetIterationTime(std::chrono::duration<double>(written - start).count());
    }
    if (!flat.showsResultsOfFlatBar50By(Thicknesses[n % 2]))
        state.SkipWithError("the key release did not write both results");
}
BENCHMARK(BM_KeyReleaseToResultsWritten)->UseManualTime();

// Out of line, so a profiler can single it out next to the window's key-release handler.
Q_NEVER_INLINE void writeTwoResults(QLineEdit *txtDZ, QLineEdit *txtTZ,
                                    const tarvello::NumberFormat &format, double unitWeight,
                                    double total)
{
    txtDZ->setText(QString::fromStdString(format.format(unitWeight)));
    txtTZ->setText(QString::fromStdString(format.format(total)));
}

void BM_WriteTwoFormattedResults(benchmark::State &state)
{
    FlatBarWindow flat;
    const tarvello::NumberFormat format;
    Clock::time_point written;
    QObject::connect(flat.txtTZ, &QLineEdit::textChanged, flat.txtTZ,
                     [&written] { written = Clock::now(); });
    const double unitWeights[] = {1.9825, 2.379};
    const double totals[] = {3.965, 4.758};
    unsigned n = 0;
    for (auto _ : state) {
        const unsigned i = ++n % 2;
        const Clock::time_point start = Clock::now();
        writeTwoResults(flat.txtDZ, flat.txtTZ, format, unitWeights[i], totals[i]);
        state.SetIterationTime(std::chrono::duration<double>(written - start).count());
    }
    if (!flat.showsResultsOfFlatBar50By(Thicknesses[n % 2]))
        state.SkipWithError("the results were not written");
}
BENCHMARK(BM_WriteTwoFormattedResults)->UseManualTime();

void BM_WholeKeyReleaseEvent(benchmark::State &state)
{
    FlatBarWindow flat;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    unsigned n = 0;
    for (auto _ : state) {
        flat.txtW->setText(QLatin1String(Thicknesses[++n % 2]));
        const Clock::time_point start = Clock::now();
        QCoreApplication::sendEvent(flat.txtH, &release);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (!flat.showsResultsOfFlatBar50By(Thicknesses[n % 2]))
        state.SkipWithError("the key release did not write both results");
}
BENCHMARK(BM_WholeKeyReleaseEvent)->UseManualTime();

// The line edit's own handling of a release, in the same window, with no handler attached.
void BM_KeyReleaseWithoutHandler(benchmark::State &state)
{
    FlatBarWindow flat;
    auto *plain = new QLineEdit(flat.txtH->parentWidget());
    plain->setGeometry(flat.txtH->geometry());
    plain->setText("50");
    plain->show();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    for (auto _ : state)
        QCoreApplication::sendEvent(plain, &release);
}
BENCHMARK(BM_KeyReleaseWithoutHandler);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
