// Opening a one-line list in the window, 20 columns against a spreadsheet's full 16,384: from
// the file read to the table laid out and painted. Reading, evaluating and showing a line are
// linear in its columns and the header lays out no section by its text, so the wide list costs
// at most about twice the narrow one.

#include "FailingPrompts.h"
#include "TakeoffColumns.h"
#include "TakeoffWindow.h"
#include "WindowBenchmarkMain.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The list file's own columns as it writes them, then extra columns up to the count.
QByteArray wideList(int columns)
{
    using tarvello::TakeoffColumns;
    using tarvello::TakeoffField;
    QByteArray header;
    QByteArray line;
    for (int column = 0; column < TakeoffColumns::Count; ++column) {
        const auto field = static_cast<TakeoffField>(column);
        const std::string_view name = TakeoffColumns::header(field);
        header += (column ? "," : "") + QByteArray(name.data(), qsizetype(name.size()));
        line += column ? "," : "";
        if (field == TakeoffField::Shape)
            line += "圆钢";
        else if (field == TakeoffField::Grade)
            line += "304";
        else if (field == TakeoffField::Dimension1)
            line += "50";
        else if (field == TakeoffField::Length)
            line += "6";
        else if (field == TakeoffField::Pieces)
            line += "20";
        else if (field == TakeoffField::UnitPrice)
            line += "18.5";
    }
    for (int i = TakeoffColumns::Count; i < columns; ++i) {
        header += ",列" + QByteArray::number(i);
        line += ",值" + QByteArray::number(i);
    }
    return header + "\r\n" + line + "\r\n";
}

// The list file written once for a benchmark's runs.
class WideListFile
{
public:
    explicit WideListFile(benchmark::State &state)
        : m_path(m_folder.filePath(QStringLiteral("wide.csv")))
        , m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(wideList(static_cast<int>(state.range(0)))) < 0)
            state.SkipWithError("list not written");
    }
    const QString &path() const { return m_path; }
    QSettings &settings() { return m_settings; }
    QString recoveryFolder() const { return m_folder.filePath(QStringLiteral("recovery")); }

private:
    QTemporaryDir m_folder;
    QString m_path;
    QSettings m_settings;
};

bool openAndShow(TakeoffWindow &window, const QString &path)
{
    const bool opened = window.openFile(path) && window.model().lineCount() == 1;
    window.show();
    QApplication::processEvents(); // laid out and painted
    return opened;
}

// The program started on the file: a new window, the list read into it, shown.
void BM_OpenInNewWindow(benchmark::State &state)
{
    WideListFile list(state);
    FailingPrompts prompts;
    for (auto _ : state) {
        TakeoffWindow window(prompts, list.settings(), list.recoveryFolder(), QLocale::system());
        if (!openAndShow(window, list.path()))
            state.SkipWithError("list not opened");
    }
}
BENCHMARK(BM_OpenInNewWindow)->Arg(20)->Arg(16384)->Unit(benchmark::kMillisecond);

// 打开 in a window already shown, in place of the list it holds.
void BM_OpenInShownWindow(benchmark::State &state)
{
    WideListFile list(state);
    FailingPrompts prompts;
    TakeoffWindow window(prompts, list.settings(), list.recoveryFolder(), QLocale::system());
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!openAndShow(window, list.path()))
            state.SkipWithError("list not opened");
    }
}
BENCHMARK(BM_OpenInShownWindow)->Arg(20)->Arg(16384)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv);
}
