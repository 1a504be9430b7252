// Opening the calculator from the main window's toolbar, against opening an empty dialog of the
// same size from a plain button: time from the click to the window exposed and painted, in the
// program's own engine set-up. Run it on a display, e.g.
//   tests/xvfb-run.sh -- <build>/bench/shell/tarvello_open_calculator_bench 25

#include "FrmCal.h"
#include "FrmMain.h"
#include "ModalMessageBox.h"
#include "ProgramIcon.h"
#include "ToolbarButton.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Notes when the active modal window has been exposed and painted, then closes it.
class ExposeTimer : public QObject
{
public:
    double measureClick(QWidget *button)
    {
        m_exposedAt = -1;
        qApp->installEventFilter(this);
        m_clock.start();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        qApp->removeEventFilter(this);
        return m_exposedAt;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || m_exposedAt >= 0)
            return false;
        QWidget *modal = QApplication::activeModalWidget();
        auto *window = qobject_cast<QWindow *>(watched);
        if (!modal || !window || modal->windowHandle() != window || !window->isExposed())
            return false;
        // The expose is handled (and the window painted) before this runs.
        QTimer::singleShot(0, modal, [this, modal] {
            m_exposedAt = m_clock.nsecsElapsed() / 1e6;
            modal->close();
        });
        return false;
    }

private:
    QElapsedTimer m_clock;
    double m_exposedAt = -1;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's own start-up settings for the engine.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QApplication app(argc, argv);
    // As the program does: every window, the empty one too, carries the program icon.
    QApplication::setWindowIcon(ProgramIcon::icon());
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;

    // A site that refuses at once: the main window's page pane settles quickly.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QUrl site(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
    probe.close();

    ModalMessageBox messages;
    FrmMain frmMain(site, tarvello::NumberFormat(), messages);
    frmMain.show();
    if (!QTest::qWaitForWindowExposed(&frmMain))
        qFatal("the main window was not shown");
    auto *pane = frmMain.findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    // Measured with the page background showing, as it does while the site is unreachable.
    if (!QTest::qWaitFor([&] { return !pane->Visible(); }, 20000))
        qFatal("the page pane did not give way to the page background");
    auto *cmdCal = frmMain.findChild<ToolbarButton *>(QStringLiteral("cmdCal"));

    const QSize calculatorSize = FrmCal(tarvello::NumberFormat(), messages, &frmMain).size();
    QWidget plain;
    plain.resize(frmMain.size());
    auto *open = new QPushButton(QStringLiteral("open"), &plain);
    QObject::connect(open, &QPushButton::clicked, &plain, [&] {
        QDialog empty(&plain);
        empty.setFixedSize(calculatorSize);
        empty.exec();
    });
    plain.move(frmMain.pos() + QPoint(20, 20));
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        qFatal("the comparison window was not shown");

    ExposeTimer timer;
    // One opening each first, so that both run warm.
    timer.measureClick(cmdCal);
    timer.measureClick(open);
    std::vector<double> calculator, empty;
    for (int i = 0; i < runs; ++i) {
        calculator.push_back(timer.measureClick(cmdCal));
        empty.push_back(timer.measureClick(open));
    }
    const double calculatorMedian = median(calculator);
    const double emptyMedian = median(empty);
    std::printf("click to window exposed and painted (median of %d, ms)\n", runs);
    std::printf("  FrmCal from the toolbar   %8.2f\n", calculatorMedian);
    std::printf("  empty dialog, %dx%d  %8.2f\n", calculatorSize.width(), calculatorSize.height(),
                emptyMedian);
    std::printf("  ratio                     %8.2f (goal <= 1.5)\n",
                calculatorMedian / emptyMedian);
    return 0;
}
