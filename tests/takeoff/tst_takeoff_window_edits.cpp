// The list window's editing as a trader meets it, on the offscreen platform: a line being typed
// that is unfinished rather than wrong, Enter past the cells a line does not need, cut, sort,
// paste that says what it replaced, copy with the header row, a save over a file another
// window changed, a settings file holding far too many recent files, and a window closed while
// a frozen cell is edited.

#include "ClipboardActions.h"
#include "FrozenColumnsView.h"
#include "LineEvaluator.h"
#include "RecentFiles.h"
#include "RecordingPrompts.h"
#include "TakeoffTableView.h"
#include "TakeoffTesting.h"
#include "TakeoffWindow.h"
#include "TestControls.h"
#include "UserKeys.h"
#include "WorkedLines.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using tarvello::TakeoffColumns;
using tarvello::TakeoffField;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A pasted row with these fields typed, the others empty.
QStringList rowOf(std::initializer_list<std::pair<TakeoffField, QString>> fields)
{
    QStringList row(tarvello::TakeoffColumns::TypedCount);
    for (const auto &[field, text] : fields)
        row[col(field)] = text;
    return row;
}

// A round bar line of 304 with these pieces and remark (pieces may be empty or not a number).
QStringList roundBar(const QString &pieces, const QString &remark)
{
    using F = TakeoffField;
    return rowOf({{F::Shape, "圆钢"},
                  {F::Grade, "304"},
                  {F::Dimension1, "50"},
                  {F::Length, "6"},
                  {F::Pieces, pieces},
                  {F::Remark, remark}});
}

// Whether a round bar of this grade without a 密度 is a good line: whether the list reads the
// name as a grade whose density it has.
bool readsWithoutDensity(const char *grade)
{
    using F = TakeoffField;
    return tarvello::LineEvaluator::evaluate(lineOf({{F::Shape, "圆钢"},
                                                     {F::Grade, grade},
                                                     {F::Dimension1, "50"},
                                                     {F::Length, "6"},
                                                     {F::Pieces, "1"}}))
        .isValid();
}

} // namespace

class TestTakeoffWindowEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unfinishedLineCountsOnceLeft_data();
    void unfinishedLineCountsOnceLeft();
    void unfinishedLineCountsOnceSaved();
    void lineNumbersKeepTheirWidth();
    void enterSkipsWhatTheLineDoesNotNeed_data();
    void enterSkipsWhatTheLineDoesNotNeed();
    void statusSaysWhatTheGradeReadsAs_data();
    void statusSaysWhatTheGradeReadsAs();
    void cutIsOneUndoStep();
    void sortAndUndo_data();
    void sortAndUndo();
    void sortKeepsEqualLinesInOrder();
    void sortWaitsForTheEditToEnd();
    void pasteSaysWhatItDid_data();
    void pasteSaysWhatItDid();
    void copyWithHeaderRow();
    void saveOverFileChangedOnDisk_data();
    void saveOverFileChangedOnDisk();
    void recentFilesCappedWhenRead();
    void windowClosedWhileFrozenCellEdited();

private:
    std::unique_ptr<TakeoffWindow> makeWindow();
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString totalsText() const { return child<QLabel>(*m_window, "lblTotals")->text(); }
    QString statusText() const { return child<QLabel>(*m_window, "lblLineStatus")->text(); }
    void trigger(const char *action) { child<QAction>(*m_window, action)->trigger(); }
    // The lines' remarks, joined.
    QString remarks() const;
    TakeoffTableModel &model() { return m_window->model(); }
    TakeoffTableView &table() { return m_window->table(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    RecordingPrompts m_prompts;
    std::unique_ptr<TakeoffWindow> m_window;
};

std::unique_ptr<TakeoffWindow> TestTakeoffWindowEdits::makeWindow()
{
    return std::make_unique<TakeoffWindow>(m_prompts, *m_settings, path("recovery"),
                                           QLocale(QLocale::German, QLocale::Germany));
}

void TestTakeoffWindowEdits::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(path("settings.ini"), QSettings::IniFormat);
    m_prompts = RecordingPrompts();
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestTakeoffWindowEdits::cleanup()
{
    m_window.reset();
    m_settings.reset();
    m_dir.reset();
}

QString TestTakeoffWindowEdits::remarks() const
{
    QString text;
    for (int row = 0; row < m_window->model().lineCount(); ++row)
        text += QString::fromStdString(
            std::string(m_window->model().list().line(row).field(TakeoffField::Remark)));
    return text;
}

void TestTakeoffWindowEdits::unfinishedLineCountsOnceLeft_data()
{
    QTest::addColumn<QStringList>("typed"); // from 截面, one Enter after each
    QTest::addColumn<bool>("unfinished");

    QTest::newRow("sizes still empty") << QStringList{"圆", "304"} << true;
    // 规格 left empty: the size goes into 尺寸1.
    QTest::newRow("length and target still empty") << QStringList{"圆", "304", "", "50"} << true;
    QTest::newRow("pieces still empty") << QStringList{"圆", "304", "", "50", "6"} << true;
    QTest::newRow("a size that is no number") << QStringList{"圆", "304", "", "五十"} << false;
    QTest::newRow("a grade of its own, its density still empty")
        << QStringList{"圆", "X5Cr"} << true;
    QTest::newRow("a density that is no number") << QStringList{"圆", "X5Cr", "七"} << false;
}

void TestTakeoffWindowEdits::unfinishedLineCountsOnceLeft()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, unfinished);
    for (const QString &text : typed) {
        typeText(text);
        pressKey(Qt::Key_Return);
    }
    QCOMPARE(model().lineCount(), 1);
    QCOMPARE(table().currentIndex().row(), 0);
    const tarvello::LineFigures &figures = model().list().figures(0);
    QVERIFY(figures.isError());
    const QModelIndex faulty = model().index(0, col(figures.errorField));
    QCOMPARE(model().isUnfinished(0), unfinished);
    QCOMPARE(totalsText().endsWith(QStringLiteral("有错误的行 0")), unfinished);
    QCOMPARE(faulty.data(Qt::BackgroundRole).isValid(), !unfinished);
    QCOMPARE(statusText().startsWith(QStringLiteral("第 1 行尚未填完：")), unfinished);
    QCOMPARE(model()
                 .headerData(0, Qt::Vertical, Qt::ToolTipRole)
                 .toString()
                 .startsWith(QStringLiteral("尚未填完：")),
             unfinished);

    // Once the cursor leaves the line, what is missing is an error.
    pressKey(Qt::Key_Down);
    QCOMPARE(table().currentIndex().row(), 1);
    QVERIFY(!model().isUnfinished(0));
    QVERIFY2(totalsText().endsWith(QStringLiteral("有错误的行 1")), qPrintable(totalsText()));
    QVERIFY(faulty.data(Qt::BackgroundRole).isValid());
    // Coming back is not typing: it stays an error until something is typed in it.
    pressKey(Qt::Key_Up);
    QVERIFY(totalsText().endsWith(QStringLiteral("有错误的行 1")));
}

void TestTakeoffWindowEdits::unfinishedLineCountsOnceSaved()
{
    typeText(QStringLiteral("圆"));
    pressKey(Qt::Key_Return);
    QVERIFY(totalsText().endsWith(QStringLiteral("有错误的行 0")));
    m_prompts.fileName = path("清单.csv");
    QVERIFY(m_window->saveAs());
    QCOMPARE(table().currentIndex().row(), 0);
    QVERIFY(!model().isUnfinished(0));
    QVERIFY(totalsText().endsWith(QStringLiteral("有错误的行 1")));

    // Typing in it again makes it the line being typed; an export ends that too.
    typeText(QStringLiteral("304"));
    pressKey(Qt::Key_Return);
    QVERIFY(model().isUnfinished(0));
    m_prompts.fileName = path("清单.xlsx");
    trigger("actExportExcel");
    QVERIFY(!model().isUnfinished(0));
    QVERIFY(totalsText().endsWith(QStringLiteral("有错误的行 1")));
}

void TestTakeoffWindowEdits::lineNumbersKeepTheirWidth()
{
    QVERIFY(m_window->editor().pasteRows(0, 0, {roundBar("1", "a"), roundBar("2", "b")}));
    QApplication::processEvents();
    QHeaderView &numbers = *table().verticalHeader();
    const int width = numbers.width();
    const int left = table().viewport()->geometry().left();
    // Into error, into the line being typed, and back to a good line.
    for (const QString &pieces : {QStringLiteral("x"), QString(), QStringLiteral("3")}) {
        table().goTo(model().index(1, col(TakeoffField::Pieces)));
        QVERIFY(model().setData(model().index(1, col(TakeoffField::Pieces)), pieces));
        QApplication::processEvents();
        QCOMPARE(numbers.width(), width);
        QCOMPARE(table().viewport()->geometry().left(), left);
    }
}

void TestTakeoffWindowEdits::enterSkipsWhatTheLineDoesNotNeed_data()
{
    QTest::addColumn<QStringList>("line"); // typed fields of a line already there
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("next"); // the cell Enter goes to

    const int grade = col(TakeoffField::Grade);
    const int density = col(TakeoffField::Density);
    const int pieces = col(TakeoffField::Pieces);
    const QStringList roundBar304{"圆钢", "304"};
    // Past 密度 and a round bar's 型号类别, Enter stops at 规格 (the size may be written there).
    QTest::newRow("304 needs no density") << roundBar304 << grade << col(TakeoffField::SizeText);
    QTest::newRow("316L needs no density")
        << QStringList{"圆钢", "316L"} << grade << col(TakeoffField::SizeText);
    // An other name of a known grade: past 密度 once the list reads it as that grade, not while
    // the line asks for a 密度.
    QTest::newRow("SUS316L") << QStringList{"圆钢", "SUS316L"} << grade
                             << (readsWithoutDensity("SUS316L") ? col(TakeoffField::SizeText)
                                                                : density);
    QTest::newRow("an unknown grade needs a density")
        << QStringList{"圆钢", "X5CrNi"} << grade << density;
    QTest::newRow("a channel takes its section class")
        << QStringList{"槽钢", "304"} << grade << col(TakeoffField::SectionClass);
    using F = TakeoffField;
    QTest::newRow("length and pieces: no target") << rowOf({{F::Shape, "圆钢"},
                                                            {F::Grade, "304"},
                                                            {F::Dimension1, "50"},
                                                            {F::Length, "6"},
                                                            {F::Pieces, "2"}})
                                                  << pieces << col(TakeoffField::UnitPrice);
    QTest::newRow("no length: the target gives it")
        << rowOf({{F::Shape, "圆钢"}, {F::Grade, "304"}, {F::Dimension1, "50"}, {F::Pieces, "2"}})
        << pieces << col(TakeoffField::TargetWeight);
    // A 规格 that gives the section (and the length) leaves those cells nothing to ask.
    const int sizeText = col(TakeoffField::SizeText);
    QTest::newRow("规格 with its length: on to 件数")
        << rowOf({{F::Shape, "圆钢"}, {F::Grade, "304"}, {F::SizeText, "Φ50×6000"}}) << sizeText
        << pieces;
    QTest::newRow("规格 without a length: on to 长度")
        << rowOf({{F::Shape, "等边角钢"}, {F::Grade, "304"}, {F::SizeText, "L50×5"}}) << sizeText
        << col(TakeoffField::Length);
    QTest::newRow("规格 deciding the shape")
        << rowOf({{F::Grade, "304"}, {F::SizeText, "Φ57×3.5×6m"}}) << sizeText << pieces;
    QTest::newRow("规格 unreadable: 尺寸1 still asked")
        << rowOf({{F::Shape, "圆钢"}, {F::Grade, "304"}, {F::SizeText, "五十"}}) << sizeText
        << col(TakeoffField::Dimension1);
}

void TestTakeoffWindowEdits::enterSkipsWhatTheLineDoesNotNeed()
{
    QFETCH(QStringList, line);
    QFETCH(int, from);
    QFETCH(int, next);
    QVERIFY(m_window->editor().pasteRows(0, 0, {line}));
    table().goTo(model().index(0, from));
    pressKey(Qt::Key_Return);
    QCOMPARE(table().currentIndex(), model().index(0, next));
    // Tab still reaches every cell.
    table().goTo(model().index(0, from));
    pressKey(Qt::Key_Tab);
    QCOMPARE(table().currentIndex(), model().index(0, from + 1));
}

void TestTakeoffWindowEdits::statusSaysWhatTheGradeReadsAs_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("reading"); // after the line's own status; empty: none

    // Said once the list reads the name so; while the line asks for a 密度 it would contradict it.
    QTest::newRow("an other name")
        << "SUS304"
        << "" << (readsWithoutDensity("SUS304") ? "　　牌号 SUS304 → 304，7.93 g/cm³" : "");
    QTest::newRow("old GB name, 316 group")
        << "00Cr17Ni14Mo2"
        << ""
        << (readsWithoutDensity("00Cr17Ni14Mo2") ? "　　牌号 00Cr17Ni14Mo2 → 316L，7.98 g/cm³"
                                                 : "");
    QTest::newRow("a calculator grade") << "316L"
                                        << ""
                                        << "　　牌号 316L → 316L，7.98 g/cm³";
    QTest::newRow("a typed density is the one") << "2205"
                                                << "7.85"
                                                << "　　牌号 2205 → 2205，7.85 g/cm³";
    QTest::newRow("unknown grade: nothing") << "X5Cr"
                                            << "7.9"
                                            << "";
}

void TestTakeoffWindowEdits::statusSaysWhatTheGradeReadsAs()
{
    QFETCH(QString, grade);
    QFETCH(QString, density);
    QFETCH(QString, reading);
    QVERIFY(m_window->editor().pasteRows(0, 0,
                                         {rowOf({{TakeoffField::Shape, "圆钢"},
                                                 {TakeoffField::Grade, grade},
                                                 {TakeoffField::Density, density},
                                                 {TakeoffField::Dimension1, "50"},
                                                 {TakeoffField::Length, "6"},
                                                 {TakeoffField::Pieces, "1"}}),
                                          roundBar("1", "")}));
    table().goTo(model().index(1, col(TakeoffField::Pieces)));
    table().goTo(model().index(0, col(TakeoffField::Pieces)));
    QVERIFY2(statusText().startsWith(QStringLiteral("第 1 行")), qPrintable(statusText()));
    QVERIFY2(statusText().endsWith(reading), qPrintable(statusText()));
    QCOMPARE(statusText().contains(QStringLiteral("牌号 ")), !reading.isEmpty());
}

void TestTakeoffWindowEdits::cutIsOneUndoStep()
{
    QVERIFY(m_window->editor().pasteRows(0, 0, {roundBar("1", "a"), roundBar("2", "b")}));
    const auto cells = QItemSelection(model().index(0, col(TakeoffField::Length)),
                                      model().index(1, col(TakeoffField::Remark)));
    table().setFocus();
    table().selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    trigger("actCopy");
    const QString copied = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();

    const int commands = m_window->undoStack().count();
    pressKey(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(m_window->undoStack().count(), commands + 1);
    QCOMPARE(m_window->undoStack().undoText(), QStringLiteral("剪切"));
    QCOMPARE(remarks(), QString());
    QVERIFY(model().list().line(0).field(TakeoffField::Length).empty());
    QCOMPARE(model().list().line(0).field(TakeoffField::Dimension1), std::string_view("50"));
    QCOMPARE(statusText(), QStringLiteral("已剪切 2 行"));

    pressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(remarks(), QStringLiteral("ab"));
    QCOMPARE(model().list().totals().pieces(), 3);
}

void TestTakeoffWindowEdits::sortAndUndo_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("remarks"); // the lines' order after the sort

    // The lines (pieces, remark): (10, 丁) (9, 甲) (none, none) (100, L100) (9, 丙) (2, L50); the
    // one without either reads "-".
    const int pieces = col(TakeoffField::Pieces);
    const int total = col(TakeoffField::TotalWeight);
    const int remark = col(TakeoffField::Remark);
    QTest::newRow("pieces ascending, numbers as numbers, equal ones kept in order")
        << pieces << int(Qt::AscendingOrder) << "L50 甲 丙 丁 L100 -";
    QTest::newRow("pieces descending, equal ones kept in order, the empty one still last")
        << pieces << int(Qt::DescendingOrder) << "L100 丁 甲 丙 L50 -";
    QTest::newRow("a figure: the line in error has none")
        << total << int(Qt::AscendingOrder) << "L50 甲 丙 丁 L100 -";
    // Chinese collation: Han before Latin, Han by pinyin (丙 bing, 丁 ding, 甲 jia, where code
    // points would give 丁 丙 甲), digits in a text as a number (L50 before L100).
    QTest::newRow("remarks by Chinese collation")
        << remark << int(Qt::AscendingOrder) << "丙 丁 甲 L50 L100 -";
    QTest::newRow("remarks descending")
        << remark << int(Qt::DescendingOrder) << "L100 L50 甲 丁 丙 -";
}

void TestTakeoffWindowEdits::sortAndUndo()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QString, remarks);
    QVERIFY(m_window->editor().pasteRows(0, 0,
                                         {roundBar("10", "丁"), roundBar("9", "甲"),
                                          roundBar("", ""), roundBar("100", "L100"),
                                          roundBar("9", "丙"), roundBar("2", "L50")}));
    const auto lettered = [this] {
        QStringList texts;
        for (int row = 0; row < model().lineCount(); ++row) {
            const QString text = QString::fromStdString(
                std::string(model().list().line(row).field(TakeoffField::Remark)));
            texts << (text.isEmpty() ? QStringLiteral("-") : text);
        }
        return texts.join(u' ');
    };
    const QString before = lettered();
    const auto figuresFollow = [this] {
        for (int row = 0; row < model().lineCount(); ++row) {
            const tarvello::LineFigures fresh =
                tarvello::LineEvaluator::evaluate(model().list().line(row));
            if (fresh.totalWeight() != model().list().figures(row).totalWeight())
                return false;
        }
        return true;
    };
    // The current cell is on the line of 甲; it stays on that line.
    table().goTo(model().index(1, column));
    const int commands = m_window->undoStack().count();
    trigger(order == Qt::AscendingOrder ? "actSortAscending" : "actSortDescending");
    QCOMPARE(lettered(), remarks);
    QVERIFY(figuresFollow());
    QCOMPARE(m_window->undoStack().count(), commands + 1);
    QCOMPARE(QString::fromStdString(std::string(
                 model().list().line(table().currentIndex().row()).field(TakeoffField::Remark))),
             QStringLiteral("甲"));

    m_window->undoStack().undo();
    QCOMPARE(lettered(), before);
    QVERIFY(figuresFollow());
    m_window->undoStack().redo();
    QCOMPARE(lettered(), remarks);
}

// Enough lines that a sort that is not stable shows it (small ranges are sorted by insertion).
void TestTakeoffWindowEdits::sortKeepsEqualLinesInOrder()
{
    QList<QStringList> rows;
    for (int line = 0; line < 60; ++line)
        rows << roundBar(QString::number(1 + line % 3), QString::number(line));
    QVERIFY(m_window->editor().pasteRows(0, 0, rows));
    for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
        QVERIFY(m_window->editor().sortLines(col(TakeoffField::Pieces), order));
        int previous = -1;
        for (int row = 0; row < model().lineCount(); ++row) {
            const tarvello::TakeoffLine &line = model().list().line(row);
            const int remark = std::stoi(std::string(line.field(TakeoffField::Remark)));
            // Within a run of equal pieces, the lines in their first order.
            if (row > 0 && line.field(TakeoffField::Pieces) ==
                               model().list().line(row - 1).field(TakeoffField::Pieces))
                QVERIFY2(remark > previous, qPrintable(QString::number(row)));
            previous = remark;
        }
    }
}

void TestTakeoffWindowEdits::sortWaitsForTheEditToEnd()
{
    QVERIFY(m_window->editor().pasteRows(0, 0, {roundBar("2", "a"), roundBar("1", "b")}));
    table().goTo(model().index(0, col(TakeoffField::Pieces)));
    typeText(QStringLiteral("3"));
    QVERIFY(table().isEditing());
    const int commands = m_window->undoStack().count();
    trigger("actSortAscending");
    QCOMPARE(m_window->undoStack().count(), commands);
    QVERIFY(table().isEditing());
    QVERIFY2(statusText().contains(QStringLiteral("结束编辑后再排序")), qPrintable(statusText()));
    pressKey(Qt::Key_Return);
    QVERIFY(!table().isEditing());
    table().goTo(model().index(0, col(TakeoffField::Pieces)));
    trigger("actSortAscending");
    QCOMPARE(remarks(), QStringLiteral("ba"));

    // From the column's header too, its menu offering both directions.
    QTimer::singleShot(0, this, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        menu->actions().at(1)->trigger();
        menu->close();
    });
    QHeaderView *header = table().horizontalHeader();
    const int x = header->sectionViewportPosition(col(TakeoffField::Pieces)) + 5;
    emit header->customContextMenuRequested(QPoint(x, 5));
    QCOMPARE(remarks(), QStringLiteral("ab"));
}

void TestTakeoffWindowEdits::pasteSaysWhatItDid_data()
{
    QTest::addColumn<int>("lines"); // in the list before
    QTest::addColumn<int>("row");   // pasted at
    QTest::addColumn<int>("pasted");
    QTest::addColumn<QString>("notice");

    QTest::newRow("over three, two more") << 3 << 0 << 5 << "已粘贴 5 行：替换 3 行，新增 2 行";
    QTest::newRow("at the new line") << 3 << 3 << 2 << "已粘贴 2 行：新增 2 行";
    QTest::newRow("over lines only") << 3 << 1 << 2 << "已粘贴 2 行：替换 2 行";
}

void TestTakeoffWindowEdits::pasteSaysWhatItDid()
{
    QFETCH(int, lines);
    QFETCH(int, row);
    QFETCH(int, pasted);
    QFETCH(QString, notice);
    for (int line = 0; line < lines; ++line)
        QVERIFY(m_window->editor().pasteRows(line, 0, {roundBar("1", "old")}));
    QStringList rows;
    for (int line = 0; line < pasted; ++line)
        rows << roundBar(QString::number(line + 2), QStringLiteral("new")).join(u'\t');
    QGuiApplication::clipboard()->setText(rows.join(u'\n') + u'\n');
    table().goTo(model().index(row, 0));
    trigger("actPaste");
    QCOMPARE(statusText(), notice);
    QCOMPARE(model().lineCount(), std::max(lines, row + pasted));
}

void TestTakeoffWindowEdits::copyWithHeaderRow()
{
    QVERIFY(m_window->editor().pasteRows(0, 0, {roundBar("1", "a"), roundBar("2", "b")}));
    const QItemSelection cells(model().index(0, col(TakeoffField::Length)),
                               model().index(1, col(TakeoffField::TargetWeight)));
    table().setFocus();
    table().selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    pressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString header =
        QStringList{QString::fromUtf8(TakeoffColumns::header(TakeoffField::Length)),
                    QString::fromUtf8(TakeoffColumns::header(TakeoffField::Pieces)),
                    QString::fromUtf8(TakeoffColumns::header(TakeoffField::TargetWeight))}
            .join(u'\t');
    QCOMPARE(QGuiApplication::clipboard()->text(), header + QStringLiteral("\n6\t1\t\n6\t2\t\n"));
    QCOMPARE(statusText(), QStringLiteral("已复制 2 行（含表头）"));
    // The plain copy has no header row.
    pressKey(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6\t1\t\n6\t2\t\n"));
}

void TestTakeoffWindowEdits::saveOverFileChangedOnDisk_data()
{
    QTest::addColumn<bool>("otherWindowSaves");
    QTest::addColumn<QString>("button"); // pressed in the question; empty: the key
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("fileHolds"); // the remark in 清单.csv afterwards
    QTest::addColumn<bool>("saved");

    QTest::newRow("覆盖") << true << "cmdOverwrite" << 0 << "C" << true;
    QTest::newRow("另存为") << true << "cmdSaveAs" << 0 << "D" << true;
    QTest::newRow("取消") << true << "cmdCancel" << 0 << "D" << false;
    QTest::newRow("Esc is 取消") << true << "" << int(Qt::Key_Escape) << "D" << false;
    QTest::newRow("Enter is 取消 too") << true << "" << int(Qt::Key_Return) << "D" << false;
    QTest::newRow("no change on disk: no question") << false << "" << 0 << "C" << true;
}

void TestTakeoffWindowEdits::saveOverFileChangedOnDisk()
{
    QFETCH(bool, otherWindowSaves);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, fileHolds);
    QFETCH(bool, saved);
    const QString file = path("清单.csv");
    writeFile(file, Header + "圆钢,304,,,50,,,6,20,,,A\r\n");
    const int remark = col(TakeoffField::Remark);

    // Window C has unsaved changes; window D opens the same file, edits and saves it.
    QVERIFY(m_window->openFile(file));
    QVERIFY(m_window->save()); // as this program writes it, figures and all
    QVERIFY(model().setData(model().index(0, remark), QStringLiteral("C")));
    std::unique_ptr<TakeoffWindow> other = makeWindow();
    QVERIFY(other->openFile(file));
    if (otherWindowSaves) {
        // The same size as C's, in the same second: only the bytes tell.
        QVERIFY(other->model().setData(other->model().index(0, remark), QStringLiteral("D")));
        QVERIFY(other->save());
    }

    m_prompts.changedOnDiskButton = button;
    m_prompts.changedOnDiskKey = static_cast<Qt::Key>(key);
    m_prompts.fileName = path("另存.csv");
    QCOMPARE(m_window->save(), saved);
    QCOMPARE(m_prompts.changedOnDiskAsked.size(), otherWindowSaves ? 1 : 0);
    if (otherWindowSaves)
        QCOMPARE(m_prompts.changedOnDiskAsked.first(), QStringLiteral("清单.csv"));
    QVERIFY(readFile(file).contains(QStringLiteral(",%1,").arg(fileHolds).toUtf8()));
    QCOMPARE(m_window->isWindowModified(), !saved);
    if (button == QStringLiteral("cmdSaveAs")) {
        QVERIFY(readFile(path("另存.csv")).contains(",C,"));
        QCOMPARE(m_window->filePath(), path("另存.csv"));
    }
    // Saved here, the file is what this window knows: the next save asks nothing.
    if (saved) {
        QVERIFY(model().setData(model().index(0, remark), QStringLiteral("E")));
        QVERIFY(m_window->save());
        QCOMPARE(m_prompts.changedOnDiskAsked.size(), otherWindowSaves ? 1 : 0);
    }
}

void TestTakeoffWindowEdits::recentFilesCappedWhenRead()
{
    m_window.reset();
    QStringList many;
    for (int i = 0; i < 100000; ++i)
        many << QStringLiteral("/清单/%1.csv").arg(i);
    m_settings->setValue(QStringLiteral("recentFiles"), many);
    m_window = makeWindow();
    const auto *menu = child<QMenu>(*m_window, "menuRecent");
    // The entries, a separator and 清除列表.
    QCOMPARE(menu->actions().size(), RecentFiles::Count + 2);
    QCOMPARE(menu->actions().first()->toolTip(), QStringLiteral("/清单/0.csv"));
    QCOMPARE(m_settings->value(QStringLiteral("recentFiles")).toStringList(),
             many.mid(0, RecentFiles::Count));
}

void TestTakeoffWindowEdits::windowClosedWhileFrozenCellEdited()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("editor")));
    m_prompts.unsavedAnswer = TakeoffPrompts::UnsavedAnswer::Discard;
    for (const bool closed : {false, true}) {
        table().goTo(model().index(0, col(TakeoffField::Shape)));
        typeText(QStringLiteral("圆"));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor);
        QCOMPARE(editor->parentWidget(), table().frozenColumns().viewport());
        if (closed) {
            // What was typed is taken, so the unsaved-changes question is about it.
            QVERIFY(m_window->close());
            QCOMPARE(m_prompts.unsavedAsked.size(), 1);
        }
        m_window.reset();
        QCoreApplication::processEvents();
        m_window = makeWindow();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
}

QTEST_MAIN(TestTakeoffWindowEdits)
#include "tst_takeoff_window_edits.moc"
