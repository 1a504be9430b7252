// The list window on the offscreen platform, driven as a user would: a line typed with the
// keyboard only, copy and paste through the clipboard, the unsaved-changes question answered
// with Enter and Esc, a file with bad lines and an unreadable one opened, a recovery copy
// offered to the next session, and the quote's text from the print path.

#include "ListWindows.h"
#include "RecordingPrompts.h"
#include "TakeoffTableView.h"
#include "TakeoffTesting.h"
#include "TakeoffWindow.h"
#include "TestControls.h"
#include "UserKeys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tarvello::TakeoffColumns;
using tarvello::TakeoffField;

class TestTakeoffWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lineTypedWithKeyboardOnly();
    void copyAndPasteThroughClipboard();
    void oneValuePastedFillsSelection();
    void selectAllCopiedAndClearedInOneStep();
    void unsavedQuestionEnterSavesEscCancels();
    void fileWithBadLinesOpens();
    void unreadableFileKeepsList();
    void droppedFileOpens();
    void recoveryCopyOfferedToNextSession();
    void printPathGivesQuoteText();
    void exportsAskAboutErrorLines();
    void quoteDialogCancelledWritesNothing();
    void quoteNumbersCountTheDayAndCustomersAreOffered();
    void totalsShowTheQuotesTax_data();
    void totalsShowTheQuotesTax();
    void subtotalPaneFollowsTheList();
    void priceHeaderNamesTheCurrentLinesUnit();
    void movedLinesCarryTheirFigures_data();
    void movedLinesCarryTheirFigures();
    void recentFilesMenu();
    void openingShowsNotesOnStoredFigures();
    void failedSaveSaysWhy();
    void listTooLongForExcelRefused();
    void severalFilesOpenSeveralWindows_data();
    void severalFilesOpenSeveralWindows();

private:
    std::unique_ptr<TakeoffWindow> makeWindow();
    // Lines with remarks "a", "b", … and 1, 2, … pieces, so each has figures of its own.
    void pasteLettered(int lines);
    QString remarks() const;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString totalsText() const { return child<QLabel>(*m_window, "lblTotals")->text(); }
    void trigger(const char *action) { child<QAction>(*m_window, action)->trigger(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    RecordingPrompts m_prompts;
    std::unique_ptr<TakeoffWindow> m_window;
};

std::unique_ptr<TakeoffWindow> TestTakeoffWindow::makeWindow()
{
    auto window = std::make_unique<TakeoffWindow>(m_prompts, *m_settings, path("recovery"),
                                                  QLocale(QLocale::German, QLocale::Germany));
    window->setRecoveryDelay(20);
    return window;
}

void TestTakeoffWindow::pasteLettered(int lines)
{
    QList<QStringList> rows;
    for (int i = 0; i < lines; ++i) {
        QStringList row(TakeoffColumns::TypedCount);
        row[col(TakeoffField::Shape)] = QStringLiteral("圆钢");
        row[col(TakeoffField::Grade)] = QStringLiteral("304");
        row[col(TakeoffField::Dimension1)] = QStringLiteral("50");
        row[col(TakeoffField::Length)] = QStringLiteral("6");
        row[col(TakeoffField::Pieces)] = QString::number(i + 1);
        row[col(TakeoffField::UnitPrice)] = QStringLiteral("25");
        row[col(TakeoffField::Remark)] = QString(QChar(u'a' + i));
        rows.append(row);
    }
    QVERIFY(m_window->editor().pasteRows(0, 0, rows));
}

QString TestTakeoffWindow::remarks() const
{
    QString text;
    for (int row = 0; row < m_window->model().lineCount(); ++row)
        text += QString::fromStdString(
            std::string(m_window->model().list().line(row).field(TakeoffField::Remark)));
    return text;
}

void TestTakeoffWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<QSettings>(path("settings.ini"), QSettings::IniFormat);
    m_prompts = RecordingPrompts();
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestTakeoffWindow::cleanup()
{
    m_window.reset();
    m_settings.reset();
    m_dir.reset();
}

void TestTakeoffWindow::lineTypedWithKeyboardOnly()
{
    TakeoffTableView &table = m_window->table();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("未命名[*] — Tarvello 重量清单"));
    QVERIFY(table.hasFocus());
    QCOMPARE(table.currentIndex(), m_window->model().index(0, 0));

    // 截面 completes to the shape containing what was typed.
    typeText(QStringLiteral("圆"));
    pressKey(Qt::Key_Return);
    QCOMPARE(table.currentIndex().column(), col(TakeoffField::Grade));
    QCOMPARE(m_window->model().lineCount(), 1);
    typeText(QStringLiteral("304"));
    // 密度 is skipped for a grade the program knows, 型号类别 for a round bar.
    pressKey(Qt::Key_Return);
    QCOMPARE(table.currentIndex().column(), col(TakeoffField::SizeText));
    pressKey(Qt::Key_Return); // 规格 left empty
    QCOMPARE(table.currentIndex().column(), col(TakeoffField::Dimension1));
    typeText(QStringLiteral("50"));
    pressKey(Qt::Key_Return); // 尺寸2 and 尺寸3 are skipped
    QCOMPARE(table.currentIndex().column(), col(TakeoffField::Length));
    typeText(QStringLiteral("6,0"));
    pressKey(Qt::Key_Return);
    typeText(QStringLiteral("20"));
    pressKey(Qt::Key_Return); // 目标重量 is skipped once 长度 and 件数 are typed
    QCOMPARE(table.currentIndex().column(), col(TakeoffField::UnitPrice));
    typeText(QStringLiteral("25"));
    pressKey(Qt::Key_Return);
    QCOMPARE(table.currentIndex().column(), col(TakeoffField::PriceUnit));
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Return); // 计价单位, 过磅重量 and 表面 left empty
    QCOMPARE(table.currentIndex().column(), col(TakeoffField::Remark));
    pressKey(Qt::Key_Return);
    // From the line's last cell to the new line's first.
    QCOMPARE(table.currentIndex(), m_window->model().index(1, 0));
    QVERIFY(m_window->model().isNewLineRow(1));

    const tarvello::TakeoffLine &line = m_window->model().list().line(0);
    QCOMPARE(line.field(TakeoffField::Shape), std::string_view("圆钢"));
    QCOMPARE(line.field(TakeoffField::Length), std::string_view("6.0"));
    QCOMPARE(m_window->model().index(0, col(TakeoffField::Amount)).data().toString(),
             QStringLiteral("46.725,00"));
    QVERIFY(totalsText().contains(QStringLiteral("件数 20")));
    QVERIFY(totalsText().contains(QStringLiteral("1.869,0000 kg")));
    QVERIFY(totalsText().contains(QStringLiteral("1,869 t")));
    QVERIFY(totalsText().contains(QStringLiteral("46.725,00 元")));
    QVERIFY(m_window->isWindowModified());

    // Enter through the new line's cells adds nothing; Ctrl+Z takes the typing back.
    for (int i = 0; i < 14; ++i)
        pressKey(Qt::Key_Return);
    QCOMPARE(m_window->model().lineCount(), 1);
    QCOMPARE(table.currentIndex().row(), 1);
    while (m_window->undoStack().canUndo())
        pressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->model().lineCount(), 0);
    QVERIFY(!m_window->isWindowModified());
}

void TestTakeoffWindow::copyAndPasteThroughClipboard()
{
    TakeoffTableModel &model = m_window->model();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("圆钢\t304\t\t\t\t50\t\t\t6\t20\t\t1.025,5\t\t\t\t急件\t9\t9\t9\t9\r\n"
                       "钢板\t2205\t7,80\t\t\t1,5\t10\t\t2\t1\r\n"));
    m_window->table().setCurrentIndex(model.index(0, 0));
    trigger("actPaste");
    QCOMPARE(model.lineCount(), 2);
    QCOMPARE(m_window->table().selectionModel()->selectedIndexes().size(), 2 * 20);
    QCOMPARE(model.list().line(0).field(TakeoffField::UnitPrice), std::string_view("1025.5"));
    QCOMPARE(model.index(1, col(TakeoffField::TotalWeight)).data().toString(),
             QStringLiteral("234,0000"));

    m_window->table().selectionModel()->select(
        model.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    trigger("actCopy");
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("圆钢\t304\t\t\t\t50\t\t\t6\t20\t\t1025,5\t\t\t\t急件\t15,5750\t93,4500\t"
                       "1869,0000\t1916659,50\n"));

    // Pasted again at the new line: a copy of the line, one more undo step.
    m_window->table().setCurrentIndex(model.index(2, 0));
    pressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(model.lineCount(), 3);
    QVERIFY(model.list().line(2) == model.list().line(0));
    QCOMPARE(m_window->undoStack().count(), 2);

    // Delete clears the selected cells; Ctrl+- deletes the lines.
    m_window->table().setFocus();
    m_window->table().selectionModel()->setCurrentIndex(model.index(2, col(TakeoffField::Remark)),
                                                        QItemSelectionModel::ClearAndSelect);
    pressKey(Qt::Key_Delete);
    QVERIFY(model.list().line(2).field(TakeoffField::Remark).empty());
    QCOMPARE(model.lineCount(), 3);
    pressKey(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(model.lineCount(), 2);
}

void TestTakeoffWindow::oneValuePastedFillsSelection()
{
    TakeoffTableModel &model = m_window->model();
    QVERIFY(m_window->editor().pasteRows(0, 0,
                                         {{"圆钢", "304", "", "", "", "50", "", "", "6", "1"},
                                          {"圆钢", "304", "", "", "", "60", "", "", "6", "2"},
                                          {"圆钢", "304", "", "", "", "70", "", "", "6", "3"}}));
    const int commands = m_window->undoStack().count();
    // 件数, 单价, and 备注 to 单重 beside it, of all three lines and the new-line row: the figures
    // and the new-line row take nothing, and the value is read in the regional format.
    m_window->table().setCurrentIndex(model.index(0, col(TakeoffField::Pieces)));
    QItemSelection cells(model.index(0, col(TakeoffField::Pieces)),
                         model.index(3, col(TakeoffField::Pieces)));
    cells.select(model.index(0, col(TakeoffField::UnitPrice)),
                 model.index(3, col(TakeoffField::UnitPrice)));
    cells.select(model.index(0, col(TakeoffField::Remark)),
                 model.index(3, col(TakeoffField::UnitWeight)));
    m_window->table().selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    QGuiApplication::clipboard()->setText(QStringLiteral("1.000\n"));
    trigger("actPaste");
    QCOMPARE(model.lineCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.list().line(row).field(TakeoffField::Pieces), std::string_view("1000"));
        QCOMPARE(model.list().line(row).field(TakeoffField::UnitPrice), std::string_view("1000"));
        QCOMPARE(model.list().line(row).field(TakeoffField::Remark), std::string_view("1.000"));
        QVERIFY(model.list().figures(row).isValid());
    }
    QCOMPARE(model.list().totals().pieces(), 3000);
    QCOMPARE(m_window->undoStack().count(), commands + 1);
    m_window->undoStack().undo();
    QCOMPARE(model.list().line(2).field(TakeoffField::Pieces), std::string_view("3"));
    QVERIFY(model.list().line(2).field(TakeoffField::Remark).empty());
    QCOMPARE(model.list().totals().pieces(), 6);

    // One value on one cell is an ordinary paste.
    m_window->table().selectionModel()->setCurrentIndex(model.index(1, col(TakeoffField::Pieces)),
                                                        QItemSelectionModel::ClearAndSelect);
    trigger("actPaste");
    QCOMPARE(model.list().line(1).field(TakeoffField::Pieces), std::string_view("1000"));
    QCOMPARE(model.list().line(0).field(TakeoffField::Pieces), std::string_view("1"));
}

void TestTakeoffWindow::selectAllCopiedAndClearedInOneStep()
{
    TakeoffTableModel &model = m_window->model();
    QVERIFY(m_window->editor().pasteRows(
        0, 0,
        {{"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "25", "", "", "", "a\tb"},
         {"钢板", "2205", "7,80", "", "", "1,5", "10", "", "2", "1"}}));
    m_window->table().setFocus();
    m_window->table().selectAll();
    trigger("actCopy");
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("圆钢\t304\t\t\t\t50\t\t\t6\t20\t\t25\t\t\t\t\"a\tb\"\t15,5750\t93,4500\t"
                       "1869,0000\t46725,00\n"
                       "钢板\t2205\t7,80\t\t\t1,5\t10\t\t2\t1\t\t\t\t\t\t\t117,0000\t234,0000\t"
                       "234,0000\t\n"));

    const int commands = m_window->undoStack().count();
    pressKey(Qt::Key_Delete);
    QCOMPARE(m_window->undoStack().count(), commands + 1);
    QCOMPARE(model.lineCount(), 2);
    QVERIFY(model.list().line(0).isBlank());
    QVERIFY(model.list().line(1).isBlank());
    QCOMPARE(model.list().totals().validLines(), 0);
    m_window->undoStack().undo();
    QCOMPARE(model.list().line(0).field(TakeoffField::Remark), std::string_view("a\tb"));
    QCOMPARE(model.index(1, col(TakeoffField::TotalWeight)).data().toString(),
             QStringLiteral("234,0000"));
}

void TestTakeoffWindow::unsavedQuestionEnterSavesEscCancels()
{
    TakeoffTableModel &model = m_window->model();
    QVERIFY(model.setData(model.index(0, col(TakeoffField::Remark)), QStringLiteral("x")));
    QVERIFY(m_window->isWindowModified());

    // Esc is 取消: the list stays as it was.
    m_prompts.unsavedKey = Qt::Key_Escape;
    trigger("actNew");
    QCOMPARE(m_prompts.unsavedAsked, QStringList{QStringLiteral("未命名")});
    QCOMPARE(model.lineCount(), 1);
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());

    // Enter is 保存: a list never saved asks for a name first, then the new list comes.
    m_prompts.unsavedKey = Qt::Key_Return;
    m_prompts.fileName = path("清单");
    trigger("actNew");
    QCOMPARE(m_prompts.fileDialogs.size(), 1);
    QVERIFY(m_prompts.fileDialogs.first().startsWith(QStringLiteral("save ")));
    QVERIFY(QFile::exists(path("清单.csv")));
    QCOMPARE(model.lineCount(), 0);
    QVERIFY(!m_window->isWindowModified());

    QVERIFY(m_window->openFile(path("清单.csv")));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("清单.csv[*] — Tarvello 重量清单"));
    QCOMPARE(model.list().line(0).field(TakeoffField::Remark), std::string_view("x"));
    QCOMPARE(m_settings->value("recentFiles").toStringList().value(0), path("清单.csv"));
    QVERIFY(model.setData(model.index(0, col(TakeoffField::Remark)), QStringLiteral("y")));
    // Saved again under its name, without asking for one.
    m_prompts.fileName.clear();
    QVERIFY(m_window->close());
    QCOMPARE(m_prompts.unsavedAsked.size(), 4);
    QCOMPARE(m_prompts.unsavedAsked.last(), QStringLiteral("清单.csv"));
    QCOMPARE(m_prompts.fileDialogs.size(), 1);
    QFile saved(path("清单.csv"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains(",y,"));
}

void TestTakeoffWindow::fileWithBadLinesOpens()
{
    writeFile(path("bad.csv"), Header + "圆钢,304,,,50,,,6,20,,25,好\r\n"
                                        "圆钢,304,,,abc,,,6,1,,,坏\r\n"
                                        "无缝钢管,316L,,,89,50,,6,1,,,壁太厚\r\n");
    QVERIFY(m_window->openFile(path("bad.csv")));
    TakeoffTableModel &model = m_window->model();
    QCOMPARE(model.lineCount(), 3);
    QCOMPARE(model.index(1, col(TakeoffField::Dimension1)).data().toString(),
             QStringLiteral("abc"));
    QCOMPARE(model.list().totals().errorLines(), 2);
    QVERIFY(totalsText().contains(QStringLiteral("有错误的行 2")));
    QVERIFY(totalsText().contains(QStringLiteral("1.869,0000 kg")));
    QVERIFY(!model.index(2, 0).data(Qt::ToolTipRole).toString().isEmpty());

    m_window->table().setCurrentIndex(model.index(2, 0));
    const QString status = child<QLabel>(*m_window, "lblLineStatus")->text();
    QVERIFY2(status.startsWith(QStringLiteral("第 3 行有错误：")), qPrintable(status));
    QVERIFY(status.contains(QString::fromStdString(model.list().figures(2).reason())));
    QVERIFY(!m_window->isWindowModified());
}

void TestTakeoffWindow::unreadableFileKeepsList()
{
    TakeoffTableModel &model = m_window->model();
    QVERIFY(model.setData(model.index(0, col(TakeoffField::Remark)), QStringLiteral("keep")));
    writeFile(path("broken.csv"), Header + "圆钢,\"304,,,50\r\n");
    QVERIFY(!m_window->openFile(path("broken.csv")));
    QVERIFY(!m_window->openFile(path("missing.csv")));
    QVERIFY(m_prompts.unsavedAsked.isEmpty()); // nothing to decide: the list stays
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(m_prompts.messages.size(), 2);
    for (const QString &message : m_prompts.messages)
        QVERIFY2(message.contains(QStringLiteral("当前清单保持不变")), qPrintable(message));
    QCOMPARE(model.lineCount(), 1);
    QCOMPARE(model.list().line(0).field(TakeoffField::Remark), std::string_view("keep"));
    QVERIFY(m_window->filePath().isEmpty());
}

void TestTakeoffWindow::droppedFileOpens()
{
    writeFile(path("dropped.csv"), Header + "圆钢,304,,,50,,,6,20,,25,\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.csv"))});
    const QPoint centre = m_window->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);
    QTRY_COMPARE(m_window->filePath(), path("dropped.csv"));
    QCOMPARE(m_window->model().lineCount(), 1);
    QVERIFY(totalsText().contains(QStringLiteral("1.869,0000 kg")));
}

void TestTakeoffWindow::recoveryCopyOfferedToNextSession()
{
    QVERIFY(
        m_window->editor().pasteRows(0, 0, {{"圆钢", "304", "", "", "", "50", "", "", "6", "20"}}));
    QTRY_VERIFY(!m_window->recoveryCopyPath().isEmpty() &&
                QFile::exists(m_window->recoveryCopyPath()));
    const QString copy = m_window->recoveryCopyPath();
    // The session ends without saving or discarding (its close never ran).
    m_window.reset();
    QVERIFY(QFile::exists(copy));

    m_window = makeWindow();
    m_prompts.confirmAnswer = true;
    m_window->offerRecovery();
    QCOMPARE(m_prompts.confirmations.size(), 1);
    QVERIFY(m_prompts.confirmations.first().contains(QStringLiteral("未命名")));
    QCOMPARE(m_window->model().lineCount(), 1);
    QCOMPARE(m_window->model().index(0, col(TakeoffField::TotalWeight)).data().toString(),
             QStringLiteral("1.869,0000"));
    QVERIFY(m_window->isWindowModified());
    QVERIFY(!QFile::exists(copy));
    // The restored list is unsaved work: it has its own copy until 不保存.
    QVERIFY(QFile::exists(m_window->recoveryCopyPath()));
    const QString ownCopy = m_window->recoveryCopyPath();
    m_prompts.unsavedAnswer = TakeoffPrompts::UnsavedAnswer::Discard;
    trigger("actNew");
    QVERIFY(!QFile::exists(ownCopy));

    // Nothing is left to offer.
    auto next = makeWindow();
    next->offerRecovery();
    QCOMPARE(m_prompts.confirmations.size(), 1);
}

void TestTakeoffWindow::printPathGivesQuoteText()
{
    // poppler-utils is part of the set-up: a missing pdftotext fails, never skips.
    const QString pdftotext = QStringLiteral("/usr/bin/pdftotext");
    QVERIFY2(QFile::exists(pdftotext), "pdftotext (poppler-utils) is not installed");
    QVERIFY(m_window->editor().pasteRows(
        0, 0,
        {{"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "25", "", "", "", "急件"},
         {"圆钢", "304", "", "", "", "abc", "", "", "6", "1", "", "", "", "", "", "坏行"}}));

    // 打印 with a line in error says how many are left out and asks first.
    m_prompts.confirmAnswer = false;
    trigger("actPrint");
    QCOMPARE(m_prompts.confirmations.size(), 1);
    QVERIFY(m_prompts.confirmations.first().contains(QStringLiteral("1 行有错误")));
    QCOMPARE(m_prompts.previews, 0);
    m_prompts.confirmAnswer = true;
    trigger("actPrint");
    QCOMPARE(m_prompts.previews, 1);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("quote.pdf"));
    QuoteDetails details;
    details.customer = QStringLiteral("上海某某不锈钢有限公司");
    details.note = QStringLiteral("价格含税");
    m_window->printQuote(&printer, details);

    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path("quote.pdf"), QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString &expected :
         {QStringLiteral("报价单"), QStringLiteral("上海某某不锈钢有限公司"),
          QStringLiteral("价格含税"), QStringLiteral("圆钢"), QStringLiteral("急件"),
          QStringLiteral("1,869.0000"), QStringLiteral("46,725.00")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
    QVERIFY(!text.contains(QStringLiteral("坏行")));
}

void TestTakeoffWindow::exportsAskAboutErrorLines()
{
    QVERIFY(m_window->editor().pasteRows(
        0, 0,
        {{"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "25"},
         {"圆钢", "304", "", "", "", "abc", "", "", "6", "1"},
         {"钢板", "Q235", "", "", "", "1.5", "10", "", "2", "1"}}));
    m_prompts.confirmAnswer = false;
    m_prompts.fileName = path("清单");
    trigger("actExportExcel");
    trigger("actExportPdf");
    QCOMPARE(m_prompts.confirmations.size(), 2);
    for (const QString &question : m_prompts.confirmations)
        QVERIFY2(question.contains(QStringLiteral("2 行有错误")), qPrintable(question));
    QVERIFY(m_prompts.fileDialogs.isEmpty());

    m_prompts.confirmAnswer = true;
    m_prompts.quoteDetails.customer = QStringLiteral("某客户");
    m_prompts.quoteDetails.seller.company = QStringLiteral("某卖方");
    trigger("actExportExcel");
    trigger("actExportPdf");
    QVERIFY2(m_prompts.messages.isEmpty(), qPrintable(m_prompts.messages.join(u'\n')));
    QVERIFY(QFileInfo(path("清单.xlsx")).size() > 0);
    QVERIFY(QFileInfo(path("清单.pdf")).size() > 0);
    // The seller's block is remembered for the next quote.
    QCOMPARE(m_settings->value("quote/sellerCompany").toString(), QStringLiteral("某卖方"));
}

void TestTakeoffWindow::quoteDialogCancelledWritesNothing()
{
    QVERIFY(m_window->editor().pasteRows(0, 0, {{"圆钢", "304", "", "", "50", "", "", "6", "20"}}));
    m_prompts.quoteAccepted = false;
    m_prompts.fileName = path("报价单");
    m_prompts.quoteDetails.seller.company = QStringLiteral("某卖方");
    trigger("actExportPdf");
    trigger("actPrint");
    QVERIFY(m_prompts.fileDialogs.isEmpty());
    QCOMPARE(m_prompts.previews, 0);
    QVERIFY2(m_prompts.messages.isEmpty(), qPrintable(m_prompts.messages.join(u'\n')));
    QVERIFY(!QFile::exists(path("报价单.pdf")));
    QVERIFY(!m_settings->contains("quote/sellerCompany"));
    // Nor the choices, the customer or the day's count of quotes.
    QVERIFY(!m_settings->contains("quote/taxMode"));
    QVERIFY(!m_settings->contains("quote/customers"));
    QVERIFY(!m_settings->contains("quote/countThatDay"));
}

void TestTakeoffWindow::quoteNumbersCountTheDayAndCustomersAreOffered()
{
    QVERIFY(
        m_window->editor().pasteRows(0, 0, {{"圆钢", "304", "", "", "", "50", "", "", "6", "20"}}));
    m_prompts.fileName = path("报价单");
    m_prompts.quoteDetails.customer = QStringLiteral("某客户");
    m_prompts.quoteDetails.customerContact = QStringLiteral("王经理");
    m_prompts.quoteDetails.customerPhone = QStringLiteral("13800000000");
    trigger("actExportPdf");
    trigger("actPrint");
    QCOMPARE(m_prompts.askedQuotes.size(), 2);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QCOMPARE(m_prompts.askedQuotes[0].number, "BJ" + today + "001");
    QCOMPARE(m_prompts.askedQuotes[1].number, "BJ" + today + "002");
    // The PDF's file is named after its number, which must be able to name one; a print's not.
    QVERIFY(m_prompts.quoteRequests[0].numberNamesFile);
    QVERIFY(!m_prompts.quoteRequests[1].numberNamesFile);
    QVERIFY(m_prompts.quoteRequests[0].customers.isEmpty());
    QCOMPARE(m_prompts.quoteRequests[1].customers.size(), 1);
    QCOMPARE(m_prompts.quoteRequests[1].customers[0].contact, QStringLiteral("王经理"));
    QCOMPARE(m_prompts.quoteRequests[1].customers[0].phone, QStringLiteral("13800000000"));
}

void TestTakeoffWindow::totalsShowTheQuotesTax_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");

    // One line of 46,725.00 元 (regional format de_DE).
    using Mode = tarvello::QuoteTax::Mode;
    // 46725 ÷ 1.13 = 41349.557… → 41349.56; 税额 5375.44.
    QTest::newRow("inclusive 13 %")
        << int(Mode::Inclusive) << 1300
        << QStringList{"金额 46.725,00 元", "不含税金额 41.349,56 元", "税额（13%） 5.375,44 元",
                       "价税合计 46.725,00 元", "（含税）"}
        << QStringList{};
    // 46725 × 0.13 = 6074.25; 52799.25.
    QTest::newRow("exclusive 13 %")
        << int(Mode::Exclusive) << 1300
        << QStringList{"税额（13%） 6.074,25 元", "价税合计 52.799,25 元", "（不含税）"}
        << QStringList{"不含税金额"};
    QTest::newRow("no tax") << int(Mode::None) << 1300 << QStringList{"金额 46.725,00 元"}
                            << QStringList{"税额", "价税合计"};
}

void TestTakeoffWindow::totalsShowTheQuotesTax()
{
    QFETCH(int, mode);
    QFETCH(int, rate);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    using Mode = tarvello::QuoteTax::Mode;

    QVERIFY(m_window->editor().pasteRows(
        0, 0, {{"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "25"}}));
    // The choices the quote dialog keeps: the bar follows them once the dialog is accepted.
    m_prompts.fileName = path("报价单");
    m_prompts.quoteDetails.taxMode = static_cast<tarvello::QuoteTax::Mode>(mode);
    m_prompts.quoteDetails.taxRate = rate;
    trigger("actExportPdf");
    for (const QString &text : shown)
        QVERIFY2(totalsText().contains(text), qPrintable(totalsText()));
    for (const QString &text : notShown)
        QVERIFY2(!totalsText().contains(text), qPrintable(totalsText()));
    // A new window, its list empty, takes the choices from the settings.
    m_window = makeWindow();
    QCOMPARE(totalsText().contains(QStringLiteral("价税合计 0,00 元")), mode != int(Mode::None));
}

void TestTakeoffWindow::subtotalPaneFollowsTheList()
{
    QVERIFY(m_window->editor().pasteRows(
        0, 0,
        {{"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "25"},
         {"钢板", "2205", "7.80", "", "", "1.5", "10", "", "2", "1"},
         {"圆钢", "304", "", "", "", "50", "", "", "6", "1", "", "10"}}));
    auto *pane = child<QDockWidget>(*m_window, "dockSubtotals");
    QVERIFY(pane->isHidden());
    m_prompts.fileName = path("报价单");
    m_prompts.quoteDetails.subtotals = tarvello::SubtotalGroups::Key::Grade;
    trigger("actExportPdf");
    QVERIFY(pane->isVisible());
    const auto rows = [this] {
        const auto *table = child<QTableView>(*m_window, "tblSubtotals");
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->model()->columnCount(); ++column)
                cells << table->model()->index(row, column).data().toString();
            texts << cells.join(u'|');
        }
        return texts.join(u';');
    };
    // 304: 20 + 1 pieces, 1869 + 93.45 kg, 46725 + 934.50 元.
    QCOMPARE(rows(), QStringLiteral("304|21|1.962,4500|1,962|47.659,50;"
                                    "2205|1|234,0000|0,234|0,00"));
    // An edit counts the groups again: the plate goes to 2 pieces.
    QVERIFY(m_window->editor().pasteRows(1, 9, {{"2"}}));
    QTRY_COMPARE(rows(), QStringLiteral("304|21|1.962,4500|1,962|47.659,50;"
                                        "2205|2|468,0000|0,468|0,00"));
    child<QAction>(*m_window, "actSubtotals")->trigger();
    QVERIFY(pane->isHidden());
}

void TestTakeoffWindow::priceHeaderNamesTheCurrentLinesUnit()
{
    QVERIFY(m_window->editor().pasteRows(
        0, 0,
        {{"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "16800", "元/吨"},
         {"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "25"},
         {"圆钢", "304", "", "", "", "50", "", "", "6", "20", "", "25", "元/斤"}}));
    const int price = static_cast<int>(TakeoffColumns::index(TakeoffField::UnitPrice));
    const auto header = [this, price] {
        return m_window->model().headerData(price, Qt::Horizontal).toString();
    };
    m_window->table().goTo(m_window->model().index(0, price));
    QCOMPARE(header(), QStringLiteral("单价(元/吨)"));
    // No unit typed: per kg; a unit not accepted: none named; the new-line row: none.
    m_window->table().goTo(m_window->model().index(1, 0));
    QCOMPARE(header(), QStringLiteral("单价(元/kg)"));
    m_window->table().goTo(m_window->model().index(2, 0));
    QCOMPARE(header(), QStringLiteral("单价"));
    m_window->table().goTo(m_window->model().index(3, 0));
    QCOMPARE(header(), QStringLiteral("单价"));
    // An edit of the current line's unit follows.
    m_window->table().goTo(m_window->model().index(1, 0));
    QVERIFY(m_window->editor().pasteRows(1, 12, {{"元/支"}}));
    QCOMPARE(header(), QStringLiteral("单价(元/支)"));
}

void TestTakeoffWindow::movedLinesCarryTheirFigures_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("how"); // an action's name, or Alt and an arrow key
    QTest::addColumn<QString>("moved");
    QTest::addColumn<int>("selectedFirst");
    QTest::addColumn<int>("selectedLast");

    QTest::newRow("one line up, menu") << 2 << 2 << 2 << "actMoveUp"
                                       << "acbde" << 1 << 1;
    QTest::newRow("one line down, menu") << 1 << 1 << 1 << "actMoveDown"
                                         << "acbde" << 2 << 2;
    QTest::newRow("run down, Alt+Down") << 0 << 1 << 0 << "Alt+Down"
                                        << "cabde" << 1 << 2;
    QTest::newRow("run around the current line up, Alt+Up") << 1 << 3 << 2 << "Alt+Up"
                                                            << "bcdae" << 0 << 2;
    QTest::newRow("new-line row selected too, up") << 3 << 5 << 3 << "actMoveUp"
                                                   << "abdec" << 2 << 3;
    QTest::newRow("first line up: nothing") << 0 << 1 << 0 << "Alt+Up"
                                            << "abcde" << 0 << 1;
    QTest::newRow("last line down: nothing") << 4 << 4 << 4 << "actMoveDown"
                                             << "abcde" << 4 << 4;
}

void TestTakeoffWindow::movedLinesCarryTheirFigures()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, current);
    QFETCH(QString, how);
    QFETCH(QString, moved);
    QFETCH(int, selectedFirst);
    QFETCH(int, selectedLast);

    pasteLettered(5);
    TakeoffTableModel &model = m_window->model();
    TakeoffTableView &table = m_window->table();
    const QString totals = totalsText();
    const int commands = m_window->undoStack().count();
    table.setFocus();
    table.selectionModel()->setCurrentIndex(model.index(current, 1), QItemSelectionModel::NoUpdate);
    table.selectionModel()->select(QItemSelection(model.index(first, 0), model.index(last, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (how.startsWith(QStringLiteral("act")))
        trigger(qPrintable(how));
    else
        pressKey(how.endsWith(QStringLiteral("Up")) ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);

    QCOMPARE(remarks(), moved);
    // Each line's figures moved with it: 件数 is its letter's place, 总重 93,45 kg a piece.
    const QLocale german(QLocale::German, QLocale::Germany);
    for (int row = 0; row < model.lineCount(); ++row) {
        const int pieces = moved[row].unicode() - u'a' + 1;
        QCOMPARE(model.index(row, col(TakeoffField::TotalWeight)).data().toString(),
                 german.toString(93.45 * pieces, 'f', 4));
    }
    QCOMPARE(totalsText(), totals);
    const QModelIndexList selected = table.selectionModel()->selectedRows();
    QCOMPARE(selected.size(), selectedLast - selectedFirst + 1);
    QCOMPARE(selected.first().row(), selectedFirst);
    QCOMPARE(table.currentIndex().column(), 1);

    const bool didMove = moved != QStringLiteral("abcde");
    QCOMPARE(m_window->undoStack().count(), commands + (didMove ? 1 : 0));
    if (didMove) {
        trigger("actUndo");
        QCOMPARE(remarks(), QStringLiteral("abcde"));
        QCOMPARE(model.index(4, col(TakeoffField::TotalWeight)).data().toString(),
                 QStringLiteral("467,2500"));
        trigger("actRedo");
        QCOMPARE(remarks(), moved);
    }
}

void TestTakeoffWindow::recentFilesMenu()
{
    writeFile(path("一.csv"), Header + "圆钢,304,,,50,,,6,20,,25,\r\n");
    writeFile(path("二.csv"), Header + "圆钢,304,,,60,,,6,20,,25,\r\n");
    auto *menu = child<QMenu>(*m_window, "menuRecent");
    QVERIFY(!menu->isEnabled());
    QVERIFY(m_window->openFile(path("一.csv")));
    QVERIFY(m_window->openFile(path("二.csv")));
    const auto entries = [menu] {
        QStringList texts;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        return texts;
    };
    QCOMPARE(entries(), (QStringList{"&1 二.csv", "&2 一.csv", "清除列表"}));
    QVERIFY(menu->isEnabled());

    // An entry opens its file.
    menu->actions().at(1)->trigger();
    QCOMPARE(m_window->filePath(), path("一.csv"));
    QCOMPARE(entries(), (QStringList{"&1 一.csv", "&2 二.csv", "清除列表"}));

    // A file that is gone says so and leaves the list; the list stays as it was.
    QVERIFY(QFile::remove(path("二.csv")));
    menu->actions().at(1)->trigger();
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().contains(path("二.csv") + QStringLiteral("”已不存在")),
             qPrintable(m_prompts.messages.first()));
    QCOMPARE(m_window->filePath(), path("一.csv"));
    QCOMPARE(entries(), (QStringList{"&1 一.csv", "清除列表"}));
    QCOMPARE(m_settings->value("recentFiles").toStringList(), QStringList{path("一.csv")});

    child<QAction>(*m_window, "actClearRecent")->trigger();
    QVERIFY(entries().isEmpty());
    QVERIFY(!menu->isEnabled());
    QVERIFY(!m_settings->contains("recentFiles"));
}

void TestTakeoffWindow::openingShowsNotesOnStoredFigures()
{
    // Stored figures that are not what the lines compute to: noted when opening, recomputed.
    QByteArray lines;
    for (int i = 0; i < 12; ++i)
        lines += "圆钢,304,,,50,,,6,20,,25,,15.5700\r\n";
    writeFile(path("旧.csv"),
              "截面,牌号,密度(g/cm³),型号类别,尺寸1,尺寸2,尺寸3,长度(m),件数,目标重量(kg),"
              "单价(元/kg),备注,单重(kg/m)\r\n" +
                  lines);
    QVERIFY(m_window->openFile(path("旧.csv")));
    QCOMPARE(m_prompts.messages.size(), 1);
    const QString notes = m_prompts.messages.first();
    QVERIFY2(
        notes.startsWith(QStringLiteral("读取“旧.csv”时有 12 处提示：\n\n警告：第 2 行，单重")),
        qPrintable(notes));
    QVERIFY2(notes.contains(QStringLiteral("文件中为 15.5700，重新计算为 15.5750")),
             qPrintable(notes));
    QVERIFY2(notes.contains(QStringLiteral("警告：第 11 行，")), qPrintable(notes));
    QVERIFY2(!notes.contains(QStringLiteral("第 12 行")), qPrintable(notes));
    QVERIFY2(notes.endsWith(QStringLiteral("\n……另有 2 处")), qPrintable(notes));
    QCOMPARE(m_window->model().index(0, col(TakeoffField::UnitWeight)).data().toString(),
             QStringLiteral("15,5750"));

    // A file without notes opens without a message.
    writeFile(path("新.csv"), Header + "圆钢,304,,,50,,,6,20,,25,\r\n");
    QVERIFY(m_window->openFile(path("新.csv")));
    QCOMPARE(m_prompts.messages.size(), 1);
}

void TestTakeoffWindow::failedSaveSaysWhy()
{
    QVERIFY(m_window->editor().pasteRows(0, 0, {{"圆钢", "304", "", "", "50", "", "", "6", "20"}}));
    m_prompts.fileName = path("没有的文件夹/清单.csv");
    QVERIFY(!m_window->saveAs());
    QCOMPARE(m_prompts.messages.size(), 1);
    const QString message = m_prompts.messages.first();
    QVERIFY2(message.startsWith(QStringLiteral("无法保存“清单.csv”：\n")), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("\n\n清单仍未保存。")), qPrintable(message));
    QVERIFY(m_window->isWindowModified());
    QVERIFY(m_window->filePath().isEmpty());
    QVERIFY(!m_settings->contains("recentFiles"));
}

void TestTakeoffWindow::listTooLongForExcelRefused()
{
    pasteLettered(3);
    m_prompts.fileName = path("清单");
    m_window->setSheetLineLimit(3);
    trigger("actExportExcel");
    QVERIFY(QFile::exists(path("清单.xlsx"))); // at the limit: written
    QVERIFY2(m_prompts.messages.isEmpty(), qPrintable(m_prompts.messages.join(u'\n')));
    QVERIFY(QFile::remove(path("清单.xlsx")));

    m_window->setSheetLineLimit(2);
    const int dialogs = m_prompts.fileDialogs.size();
    trigger("actExportExcel");
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().startsWith(
                 QStringLiteral("清单有 3 行，超过 Excel 一个工作表能容纳的")),
             qPrintable(m_prompts.messages.first()));
    // Refused before a file name is asked for.
    QCOMPARE(m_prompts.fileDialogs.size(), dialogs);
    QVERIFY(!QFile::exists(path("清单.xlsx")));
}

void TestTakeoffWindow::severalFilesOpenSeveralWindows_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("windowFiles"); // "" for an unnamed list
    QTest::addColumn<int>("messages");
    QTest::newRow("none: one empty list") << QStringList{} << QStringList{""} << 0;
    QTest::newRow("one") << QStringList{"一.csv"} << QStringList{"一.csv"} << 0;
    QTest::newRow("two") << QStringList{"一.csv", "二.csv"} << QStringList{"一.csv", "二.csv"} << 0;
    QTest::newRow("an unreadable one among several gets no window")
        << QStringList{"一.csv", "坏.csv", "二.csv"} << QStringList{"一.csv", "二.csv"} << 1;
    QTest::newRow("an unreadable one alone: an empty list")
        << QStringList{"坏.csv"} << QStringList{""} << 1;
}

void TestTakeoffWindow::severalFilesOpenSeveralWindows()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, windowFiles);
    QFETCH(int, messages);
    m_window.reset();
    writeFile(path("一.csv"), Header + "圆钢,304,,,50,,,6,20,,25,\r\n");
    writeFile(path("二.csv"), Header + "圆钢,304,,,60,,,6,20,,25,\r\n");
    writeFile(path("坏.csv"), Header + "圆钢,\"304,,,50\r\n");
    QStringList paths;
    for (const QString &file : files)
        paths << path(file);

    ListWindows windows(m_prompts, *m_settings, path("recovery"),
                        QLocale(QLocale::German, QLocale::Germany));
    windows.open(paths);
    QStringList opened;
    for (const TakeoffWindow &window : windows.windows()) {
        QVERIFY(window.isVisible());
        opened << (window.filePath().isEmpty() ? QString()
                                               : QFileInfo(window.filePath()).fileName());
    }
    QCOMPARE(opened, windowFiles);
    QCOMPARE(m_prompts.messages.size(), messages);
}

QTEST_MAIN(TestTakeoffWindow)
#include "tst_takeoff_window.moc"
