// The list window as a trader types, on the offscreen platform: completion in 截面, 牌号 and
// 型号类别 driven by keys, the frozen 截面 and 牌号 while scrolled right (also edited there),
// the find bar with its count and F3, 使用说明 on F1, tool-tips, placeholders that fit and an
// About box as tall as its text.

#include "ActionText.h"
#include "CompletingLineEdit.h"
#include "FindBar.h"
#include "FrozenColumnsView.h"
#include "HelpWindow.h"
#include "RecordingPrompts.h"
#include "ShapeCatalogue.h"
#include "TakeoffAboutDialog.h"
#include "TakeoffTableView.h"
#include "TakeoffTesting.h"
#include "TakeoffWindow.h"
#include "TestControls.h"
#include "UserKeys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>

#include <memory>

using tarvello::TakeoffField;

namespace {

tarvello::TakeoffLine lineOf(const std::vector<std::pair<TakeoffField, std::string>> &fields)
{
    tarvello::TakeoffLine line;
    for (const auto &[field, text] : fields)
        line.setField(field, text);
    return line;
}

// Three lines whose texts the find cases count: 急件 twice, 钢 in each shape, 316L once; the
// round bar's 总重 shows as 1.869,0000 under the German format.
tarvello::TakeoffList findList()
{
    using F = TakeoffField;
    tarvello::TakeoffList list;
    list.append(lineOf({{F::Shape, "圆钢"},
                        {F::Grade, "304"},
                        {F::Dimension1, "50"},
                        {F::Length, "6"},
                        {F::Pieces, "20"},
                        {F::Remark, "急件"}}));
    list.append(lineOf({{F::Shape, "方钢"},
                        {F::Grade, "316L"},
                        {F::Dimension1, "30"},
                        {F::Length, "2.5"},
                        {F::Pieces, "4"}}));
    list.append(lineOf({{F::Shape, "钢板"},
                        {F::Grade, "304"},
                        {F::Dimension1, "1.5"},
                        {F::Dimension2, "10"},
                        {F::Length, "2"},
                        {F::Pieces, "1"},
                        {F::Remark, "急件 客户自提"}}));
    return list;
}

tarvello::TakeoffList longList(int lines)
{
    tarvello::TakeoffList list;
    for (int i = 0; i < lines; ++i)
        list.append(lineOf({{TakeoffField::Shape, i % 2 ? "方钢" : "圆钢"},
                            {TakeoffField::Grade, "304"},
                            {TakeoffField::Dimension1, "50"},
                            {TakeoffField::Length, "6"},
                            {TakeoffField::Pieces, std::to_string(i + 1)}}));
    return list;
}

} // namespace

class TestTakeoffWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void completion_data();
    void completion();
    void frozenColumnsStayInViewScrolledRight();
    void frozenColumnsEditedWithKeys();
    void findCountsAndSteps();
    void findFollowsEdits();
    void helpOpensOnF1();
    void toolTipsWithoutMnemonics_data();
    void toolTipsWithoutMnemonics();
    void placeholdersFitTheirColumns_data();
    void placeholdersFitTheirColumns();
    void aboutBoxShowsAllItsText();

private:
    TakeoffTableView &table() { return m_window->table(); }
    TakeoffTableModel &model() { return m_window->model(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    RecordingPrompts m_prompts;
    std::unique_ptr<TakeoffWindow> m_window;
};

void TestTakeoffWindowKeys::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("settings.ini")),
                                             QSettings::IniFormat);
    m_prompts = RecordingPrompts();
    m_window = std::make_unique<TakeoffWindow>(m_prompts, *m_settings,
                                               m_dir->filePath(QStringLiteral("recovery")),
                                               QLocale(QLocale::German, QLocale::Germany));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestTakeoffWindowKeys::cleanup()
{
    m_window.reset();
    m_settings.reset();
    m_dir.reset();
}

void TestTakeoffWindowKeys::completion_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shape"); // on the line before the cell is typed in
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys"); // after the typing
    QTest::addColumn<QString>("committed");
    QTest::addColumn<bool>("listOpen"); // the edit goes on, its list open

    const int shape = col(TakeoffField::Shape);
    const int grade = col(TakeoffField::Grade);
    const int sectionClass = col(TakeoffField::SectionClass);
    const QList<int> enter{Qt::Key_Return};
    QTest::newRow("截面 one fits") << shape << ""
                                   << "圆" << enter << "圆钢" << false;
    QTest::newRow("截面 two fit") << shape << ""
                                  << "方" << enter << "" << true;
    QTest::newRow("截面 two fit, first picked")
        << shape << ""
        << "方" << QList<int>{Qt::Key_Down, Qt::Key_Return} << "方钢" << false;
    QTest::newRow("截面 two fit, second picked")
        << shape << ""
        << "方" << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "方管/矩形管" << false;
    QTest::newRow("截面 two fit, list closed")
        << shape << ""
        << "方" << QList<int>{Qt::Key_Escape, Qt::Key_Return} << "" << true;
    QTest::newRow("截面 in the middle of names") << shape << ""
                                                 << "管" << enter << "" << true;
    QTest::newRow("截面 whole name") << shape << ""
                                     << "钢板" << enter << "钢板" << false;
    QTest::newRow("截面 one fits, Tab") << shape << ""
                                        << "槽" << QList<int>{Qt::Key_Tab} << "槽钢" << false;
    QTest::newRow("截面 fits none") << shape << ""
                                    << "铜" << enter << "铜" << false;
    QTest::newRow("牌号 an entry beside a longer one") << grade << ""
                                                       << "304" << enter << "304" << false;
    QTest::newRow("牌号 case ignored") << grade << ""
                                       << "316l" << enter << "316L" << false;
    QTest::newRow("牌号 one fits") << grade << ""
                                   << "17-4" << enter << "17-4PH" << false;
    QTest::newRow("牌号 an other name") << grade << ""
                                        << "sus304" << enter << "SUS304" << false;
    QTest::newRow("牌号 several fit, one of them other names") << grade << ""
                                                               << "32" << enter << "" << true;
    QTest::newRow("牌号 of its own") << grade << ""
                                     << "2205" << enter << "2205" << false;
    QTest::newRow("牌号 several fit") << grade << ""
                                      << "31" << enter << "" << true;
    QTest::newRow("牌号 several fit, list closed")
        << grade << ""
        << "31" << QList<int>{Qt::Key_Escape, Qt::Key_Return} << "31" << false;
    QTest::newRow("型号类别 one fits") << sectionClass << "槽钢"
                                       << "一" << enter << "一般型号" << false;
    QTest::newRow("型号类别 from the list")
        << sectionClass << "工字钢"
        << "" << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "a"
        << false;
}

void TestTakeoffWindowKeys::completion()
{
    QFETCH(int, column);
    QFETCH(QString, shape);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, committed);
    QFETCH(bool, listOpen);

    if (!shape.isEmpty())
        QVERIFY(model().setData(model().index(0, col(TakeoffField::Shape)), shape));
    const QModelIndex cell = model().index(0, column);
    table().goTo(cell);
    if (typed.isEmpty())
        pressKey(Qt::Key_F2);
    else
        typeText(typed);
    QPointer<CompletingLineEdit> editor =
        qobject_cast<CompletingLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    for (int key : keys)
        pressKey(static_cast<Qt::Key>(key));

    QCOMPARE(cell.data(Qt::EditRole).toString(), committed);
    if (listOpen) {
        QCOMPARE(QApplication::focusWidget(), editor.data());
        QVERIFY(editor->isPopupVisible());
        QCOMPARE(editor->text(), typed);
        QCOMPARE(table().currentIndex(), cell);
    } else {
        // The edit has ended and the cursor gone on (Tab into the next cell's edit).
        QVERIFY(!editor || !editor->isVisible());
        QVERIFY(table().currentIndex().column() > column);
        pressKey(Qt::Key_Escape); // Tab has opened the next cell's edit
    }
}

void TestTakeoffWindowKeys::frozenColumnsStayInViewScrolledRight()
{
    model().resetList(longList(200));
    QApplication::processEvents();
    const FrozenColumnsView &frozen = table().frozenColumns();
    QScrollBar *across = table().horizontalScrollBar();
    QVERIFY2(across->maximum() > 0, "the columns must not all fit the window");
    across->setValue(across->maximum());
    table().verticalScrollBar()->setValue(40);
    QApplication::processEvents();

    // The table itself has scrolled 截面 away; the frozen view shows it at the left edge.
    const int shape = col(TakeoffField::Shape);
    const int grade = col(TakeoffField::Grade);
    QVERIFY(table().columnViewportPosition(shape) < 0);
    QVERIFY(frozen.isVisible());
    QCOMPARE(frozen.geometry().left(), table().viewport()->geometry().left());
    QCOMPARE(frozen.width(), table().columnWidth(shape) + table().columnWidth(grade));
    QCOMPARE(frozen.columnViewportPosition(shape), 0);
    QCOMPARE(frozen.columnViewportPosition(grade), table().columnWidth(shape));
    // Only the frozen columns lie in its viewport, and it never scrolls sideways, not even to a
    // current cell far right.
    QVERIFY(frozen.columnViewportPosition(grade + 1) >= frozen.viewport()->width());
    table().setCurrentIndex(model().index(45, model().columnCount() - 1));
    QApplication::processEvents();
    QCOMPARE(frozen.horizontalScrollBar()->value(), 0);
    QCOMPARE(frozen.columnViewportPosition(shape), 0);
    QVERIFY(frozen.viewport()->rect().contains(frozen.visualRect(model().index(45, grade))));
    // Line for line beside the table, as tall.
    QCOMPARE(frozen.verticalScrollBar()->value(), 40);
    const QPoint top(2, 2);
    QCOMPARE(frozen.indexAt(top).row(), table().indexAt(top).row());
    QCOMPARE(frozen.indexAt(top).data().toString(),
             model().index(table().indexAt(top).row(), shape).data().toString());
    QCOMPARE(frozen.rowHeight(41), table().rowHeight(41));
    QCOMPARE(frozen.horizontalHeader()->height(), table().horizontalHeader()->height());
    QCOMPARE(frozen.geometry().bottom(), table().viewport()->geometry().bottom());
}

void TestTakeoffWindowKeys::frozenColumnsEditedWithKeys()
{
    QScrollBar *across = table().horizontalScrollBar();
    across->setValue(across->maximum());
    QApplication::processEvents();
    const FrozenColumnsView &frozen = table().frozenColumns();

    // Typed into 截面 while scrolled right: the editor is the frozen view's, in sight.
    table().goTo(model().index(0, col(TakeoffField::Shape)));
    QCOMPARE(across->value(), across->maximum());
    typeText(QStringLiteral("圆"));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->parentWidget(), frozen.viewport());
    pressKey(Qt::Key_Return);
    QCOMPARE(model().index(0, col(TakeoffField::Shape)).data().toString(), QStringLiteral("圆钢"));
    QCOMPARE(table().currentIndex(), model().index(0, col(TakeoffField::Grade)));
    QVERIFY(table().hasFocus());

    // Tab from 牌号 goes on into the table's own columns, clear of the frozen ones.
    typeText(QStringLiteral("304"));
    pressKey(Qt::Key_Tab);
    const QModelIndex density = model().index(0, col(TakeoffField::Density));
    QCOMPARE(table().currentIndex(), density);
    QCOMPARE(model().index(0, col(TakeoffField::Grade)).data().toString(), QStringLiteral("304"));
    editor = QApplication::focusWidget();
    QVERIFY(editor);
    QCOMPARE(editor->parentWidget(), table().viewport());
    QVERIFY(table().visualRect(density).left() >= frozen.frozenWidth());
    pressKey(Qt::Key_Escape);

    // Backwards from 密度 into 牌号: the frozen view edits it again.
    pressKey(Qt::Key_Left);
    QCOMPARE(table().currentIndex().column(), col(TakeoffField::Grade));
    pressKey(Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget()->parentWidget(), frozen.viewport());
    pressKey(Qt::Key_Escape);
    QVERIFY(table().hasFocus());
}

void TestTakeoffWindowKeys::findCountsAndSteps()
{
    model().resetList(findList());
    table().goTo(model().index(0, 0));
    pressKey(Qt::Key_F, Qt::ControlModifier);
    auto *field = child<QLineEdit>(*m_window, "txtFind");
    QCOMPARE(QApplication::focusWidget(), field);
    const FindBar &bar = *child<FindBar>(*m_window, "findBar");
    auto *count = child<QLabel>(*m_window, "lblFindCount");

    const auto find = [&](const QString &text) {
        field->clear();
        typeText(text);
    };
    find(QStringLiteral("钢"));
    QCOMPARE(bar.matchCount(), 3);
    find(QStringLiteral("316l"));
    QCOMPARE(bar.matchCount(), 1);
    find(QStringLiteral("无此"));
    QCOMPARE(count->text(), QStringLiteral("无匹配"));
    // A figure as the table shows it, grouped, in a computed column.
    find(QStringLiteral("1.869,0"));
    QCOMPARE(bar.matchCount(), 1);

    find(QStringLiteral("急件"));
    QCOMPARE(bar.matchCount(), 2);
    QCOMPARE(count->text(), QStringLiteral("共 2 处"));
    const QModelIndex first = model().index(0, col(TakeoffField::Remark));
    const QModelIndex second = model().index(2, col(TakeoffField::Remark));
    pressKey(Qt::Key_F3);
    QCOMPARE(table().currentIndex(), first);
    QCOMPARE(count->text(), QStringLiteral("1 / 2"));
    pressKey(Qt::Key_Return); // in the field: next
    QCOMPARE(table().currentIndex(), second);
    QCOMPARE(count->text(), QStringLiteral("2 / 2"));
    pressKey(Qt::Key_F3); // round to the first
    QCOMPARE(table().currentIndex(), first);
    pressKey(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(table().currentIndex(), second);
    pressKey(Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(table().currentIndex(), first);
    QCOMPARE(QApplication::focusWidget(), field);

    pressKey(Qt::Key_Escape);
    QVERIFY(bar.isHidden());
    QVERIFY(table().hasFocus());
    QCOMPARE(table().currentIndex(), first);
}

void TestTakeoffWindowKeys::findFollowsEdits()
{
    model().resetList(findList());
    pressKey(Qt::Key_F, Qt::ControlModifier);
    typeText(QStringLiteral("急件"));
    const FindBar &bar = *child<FindBar>(*m_window, "findBar");
    QCOMPARE(bar.matchCount(), 2);
    QVERIFY(model().setData(model().index(1, col(TakeoffField::Remark)), QStringLiteral("急件")));
    QTRY_COMPARE(bar.matchCount(), 3);
    // F3 after an edit steps through the list as it is now.
    QVERIFY(m_window->editor().deleteLines({0}));
    table().goTo(model().index(0, 0));
    pressKey(Qt::Key_F3);
    QCOMPARE(table().currentIndex(), model().index(0, col(TakeoffField::Remark)));
    QCOMPARE(bar.matchCount(), 2);
}

void TestTakeoffWindowKeys::helpOpensOnF1()
{
    // In the 帮助 menu, before 关于.
    QMenu *help = nullptr;
    for (QAction *menu : m_window->menuBar()->actions()) {
        if (menu->text().startsWith(QStringLiteral("帮助")))
            help = menu->menu();
    }
    QVERIFY(help);
    QCOMPARE(help->actions().first(), child<QAction>(*m_window, "actHelp"));
    QCOMPARE(help->actions().at(1), child<QAction>(*m_window, "actAbout"));

    pressKey(Qt::Key_F1);
    auto *window = m_window->findChild<HelpWindow *>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    const QString page = window->browser().document()->toPlainText();
    for (const char *heading : {"输入一行", "按键", "单位与写法", "规格", "从表格粘贴",
                                "打开客户的文件", "导出", "批量转换"})
        QVERIFY2(page.contains(QString::fromUtf8(heading)), heading);
    QVERIFY(page.contains(QStringLiteral("tarvello-takeoff --export 清单.xlsx 清单.csv")));
    for (const char *suffix : {".csv", ".xlsx", ".xls", ".pdf"})
        QVERIFY2(page.contains(QString::fromUtf8(suffix)), suffix);

    // F1 again shows the same window; Esc closes it.
    pressKey(Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    pressKey(Qt::Key_F1);
    QCOMPARE(m_window->findChildren<HelpWindow *>().size(), 1);
    QVERIFY(window->isVisible());
}

void TestTakeoffWindowKeys::toolTipsWithoutMnemonics_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("with a shortcut") << "actPrint"
                                     << "打印 (Ctrl+P)";
    QTest::newRow("shortcut with a sign") << "actDeleteLine"
                                          << "删除行 (Ctrl+-)";
    QTest::newRow("without a shortcut") << "actExportPdf"
                                        << "导出 PDF";
    QTest::newRow("menu only") << "actHelp"
                               << "使用说明 (F1)";
}

void TestTakeoffWindowKeys::toolTipsWithoutMnemonics()
{
    QFETCH(QString, action);
    QFETCH(QString, toolTip);
    QCOMPARE(child<QAction>(*m_window, action)->toolTip(), toolTip);
    // No tool button shows a mnemonic in its tip or its name.
    for (QAction *shown : child<QToolBar>(*m_window, "toolBar")->actions()) {
        QVERIFY2(!shown->toolTip().contains(u'&'), qPrintable(shown->toolTip()));
        QVERIFY2(!shown->iconText().contains(u'&'), qPrintable(shown->iconText()));
    }
    QCOMPARE(ActionText::withoutMnemonic(QStringLiteral("导出 Excel(&E)...")),
             QStringLiteral("导出 Excel"));
    QCOMPARE(ActionText::withoutMnemonic(QStringLiteral("&Open && close（&C）")),
             QStringLiteral("Open & close"));
}

void TestTakeoffWindowKeys::placeholdersFitTheirColumns_data()
{
    QTest::addColumn<QString>("shape");
    for (const tarvello::ShapeLayout &layout : tarvello::ShapeCatalogue::layouts())
        QTest::newRow(layout.title.data()) << QString::fromUtf8(layout.title);
}

void TestTakeoffWindowKeys::placeholdersFitTheirColumns()
{
    QFETCH(QString, shape);
    QVERIFY(model().setData(model().index(0, col(TakeoffField::Shape)), shape));
    const QFontMetrics metrics = table().fontMetrics();
    int shown = 0;
    for (TakeoffField field : {TakeoffField::Dimension1, TakeoffField::Dimension2,
                               TakeoffField::Dimension3, TakeoffField::Length}) {
        const QModelIndex cell = model().index(0, col(field));
        const QString placeholder = cell.data(TakeoffTableModel::PlaceholderRole).toString();
        if (placeholder.isEmpty())
            continue;
        ++shown;
        // The delegate's margins on both sides.
        QVERIFY2(metrics.horizontalAdvance(placeholder) + 8 <= table().columnWidth(col(field)),
                 qPrintable(placeholder));
    }
    QVERIFY(shown >= 2);
}

void TestTakeoffWindowKeys::aboutBoxShowsAllItsText()
{
    TakeoffAboutDialog about(m_window.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QRect inside = about.rect();
    for (QLabel *label : about.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        const QRect at(label->mapTo(&about, QPoint(0, 0)), label->size());
        QVERIFY2(inside.contains(at), qPrintable(label->text()));
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        QVERIFY2(label->height() >= needed, qPrintable(label->text()));
    }
}

QTEST_MAIN(TestTakeoffWindowKeys)
#include "tst_takeoff_window_keys.moc"
