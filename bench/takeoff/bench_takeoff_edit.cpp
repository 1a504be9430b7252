// Editing one cell of a 100,000-line list, from the user's edit to its line's figures and 合计
// updated: through the model's undo command alone, and in the whole window (table, 合计 label
// and status bar following, the table repainting its visible rows with the edited one among
// them). Each edit changes 件数 of a line in the middle, so the line's figures and the totals
// really change; the clock stops once 合计 shows the new figures. Also a select-all of the list
// copied to the clipboard and cleared with Delete, each one command, all lines but the first
// moved up and back down, a text found in every cell of the list (the find bar's one pass,
// computed columns included), and the list sorted by a column of figures (编辑 → 排序).

#include "FailingPrompts.h"
#include "FindBar.h"
#include "LineEvaluator.h"
#include "RegionalNumbers.h"
#include "TakeoffListEditor.h"
#include "TakeoffTableModel.h"
#include "TakeoffTableView.h"
#include "TakeoffWindow.h"
#include "TypicalList.h"
#include "WindowBenchmarkMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

const int PiecesColumn = static_cast<int>(tarvello::TakeoffField::Pieces);

void editPieces(benchmark::State &state, TakeoffTableModel &model,
                const std::function<QString()> &shownTotal)
{
    const QModelIndex cell = model.index(model.lineCount() / 2, PiecesColumn);
    int pieces = 1;
    for (auto _ : state) {
        const QString before = shownTotal();
        pieces = pieces % 999 + 1;
        model.setData(cell, QString::number(pieces));
        if (shownTotal() == before)
            state.SkipWithError("合计 did not change");
    }
    state.counters["lines"] = model.lineCount();
}

void BM_EditCellInModel(benchmark::State &state)
{
    const RegionalNumbers numbers(QLocale::system());
    QUndoStack stack;
    TakeoffTableModel model(numbers, stack);
    const TakeoffListEditor editor(model);
    model.resetList(typicalList(static_cast<int>(state.range(0))));
    const auto total = [&model] {
        return QString::fromStdString(
            tarvello::DecimalText::format(model.list().totals().totalWeight(), 4));
    };
    editPieces(state, model, total);
}
// A short list beside the long one: the cost of an edit does not grow with the list.
BENCHMARK(BM_EditCellInModel)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_EditCellInWindow(benchmark::State &state)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    FailingPrompts prompts;
    TakeoffWindow window(prompts, settings, folder.filePath(QStringLiteral("recovery")),
                         QLocale::system());
    window.model().resetList(typicalList(static_cast<int>(state.range(0))));
    window.show();
    window.table().scrollTo(window.model().index(window.model().lineCount() / 2, PiecesColumn));
    QApplication::processEvents();
    auto *totals = window.findChild<QLabel *>(QStringLiteral("lblTotals"));
    editPieces(state, window.model(), [totals] {
        QApplication::processEvents(); // the repaint the edit asked for
        return totals->text();
    });
}
BENCHMARK(BM_EditCellInWindow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A select-all of a long list copied, and cleared with Delete (then undone, so each round clears
// the full list again): one pass over the lines, not a model round trip per cell.
class SelectAllInWindow
{
public:
    explicit SelectAllInWindow(int lines)
        : m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
        , m_window(m_prompts, m_settings, m_folder.filePath(QStringLiteral("recovery")),
                   QLocale::system())
    {
        m_window.model().resetList(typicalList(lines));
        m_window.show();
        QApplication::processEvents();
        m_window.table().selectAll();
    }

    bool trigger(const char *action)
    {
        auto *found = m_window.findChild<QAction *>(QLatin1String(action));
        if (!found)
            return false;
        found->trigger();
        QApplication::processEvents();
        return true;
    }
    TakeoffWindow &window() { return m_window; }

private:
    QTemporaryDir m_folder;
    QSettings m_settings;
    FailingPrompts m_prompts;
    TakeoffWindow m_window;
};

void BM_CopySelectAll(benchmark::State &state)
{
    SelectAllInWindow window(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        if (!window.trigger("actCopy") || QGuiApplication::clipboard()->text().isEmpty())
            state.SkipWithError("nothing copied");
    }
}
BENCHMARK(BM_CopySelectAll)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ClearSelectAll(benchmark::State &state)
{
    SelectAllInWindow window(static_cast<int>(state.range(0)));
    const QUndoStack &stack = window.window().undoStack();
    for (auto _ : state) {
        const int commands = stack.index();
        if (!window.trigger("actClear") || stack.index() != commands + 1 ||
            window.window().model().list().totals().validLines() != 0)
            state.SkipWithError("not cleared in one command");
        state.PauseTiming();
        window.window().undoStack().undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearSelectAll)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// All lines but the first selected and moved up with 上移行, then down again with 下移行: one
// command each, costing the lines moved, not a lookup in the selection per line.
void BM_MoveAllButFirst(benchmark::State &state)
{
    SelectAllInWindow window(static_cast<int>(state.range(0)));
    TakeoffWindow &list = window.window();
    TakeoffTableView &table = list.table();
    const int last = list.model().lineCount() - 1;
    table.selectionModel()->setCurrentIndex(list.model().index(1, 0),
                                            QItemSelectionModel::NoUpdate);
    table.selectionModel()->select(
        QItemSelection(list.model().index(1, 0),
                       list.model().index(last, list.model().columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    const tarvello::TakeoffLine first = list.model().list().line(0);
    for (auto _ : state) {
        const int commands = list.undoStack().index();
        if (!window.trigger("actMoveUp") || !window.trigger("actMoveDown") ||
            list.undoStack().index() != commands + 2 || !(list.model().list().line(0) == first))
            state.SkipWithError("not moved up and down");
    }
}
BENCHMARK(BM_MoveAllButFirst)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Each round looks for another text, so each is a whole pass: 客户自提 is on every fifth line,
// 316L on a quarter of them.
void BM_FindInWindow(benchmark::State &state)
{
    SelectAllInWindow window(static_cast<int>(state.range(0)));
    if (!window.trigger("actFind"))
        state.SkipWithError("no find action");
    auto *field = window.window().findChild<QLineEdit *>(QStringLiteral("txtFind"));
    const auto *bar = window.window().findChild<FindBar *>(QStringLiteral("findBar"));
    const QStringList texts{QStringLiteral("客户自提"), QStringLiteral("316L")};
    int round = 0;
    for (auto _ : state) {
        field->setText(texts[round++ % 2]);
        if (bar->matchCount() == 0)
            state.SkipWithError("nothing found");
    }
    state.counters["cells"] = static_cast<double>(window.window().model().rowCount()) *
                              window.window().model().columnCount();
}
BENCHMARK(BM_FindInWindow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Each round sorts the other way, so each is a whole sort and a whole permutation of the lines
// and their figures, the view following: 总重, a figure column, numbers as numbers.
void BM_SortInWindow(benchmark::State &state)
{
    SelectAllInWindow window(static_cast<int>(state.range(0)));
    TakeoffWindow &list = window.window();
    const int total = static_cast<int>(tarvello::TakeoffField::TotalWeight);
    list.table().goTo(list.model().index(0, total));
    const char *actions[] = {"actSortDescending", "actSortAscending"};
    int round = 0;
    for (auto _ : state) {
        const int commands = list.undoStack().index();
        if (!window.trigger(actions[round++ % 2]) || list.undoStack().index() != commands + 1)
            state.SkipWithError("not sorted in one command");
    }
}
BENCHMARK(BM_SortInWindow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv);
}
