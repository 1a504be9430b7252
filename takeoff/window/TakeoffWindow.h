#pragma once

// The list window of 重量清单. Data flow: keys, pastes and menu actions (TakeoffMenus) → the
// list's editor (TakeoffListEditor, directly or through ClipboardActions), which makes each one
// command → the table's model runs it on the undo stack → the core list re-evaluates the lines
// it touches and keeps 合计 in step → the table redraws those rows, lblTotals and the status bar
// follow; the undo stack's clean state is the modified mark, and a change starts the timer of
// the recovery copy. A line typed in counts as unfinished, not in error, until the cursor
// leaves it or the list is saved or exported. Files go through TakeoffFile, exports through
// ExportActions; questions, messages, file names, the quote's details, the print preview and the
// column matching of a customer's order (opened or pasted, through ColumnMatching) through the
// prompts.

#include "ClipboardActions.h"
#include "ColumnMatching.h"
#include "ExportActions.h"
#include "FileStamp.h"
#include "LastFolder.h"
#include "QuoteSummary.h"
#include "RecoveryStore.h"
#include "RegionalNumbers.h"
#include "TakeoffFile.h"
#include "TakeoffListEditor.h"
#include "TakeoffMenus.h"
#include "TakeoffTableModel.h"

#include <QMainWindow>
#include <QTimer>
#include <QUndoStack>

#include <functional>

class FindBar;
struct ImportedOrder;
class QAction;
class QItemSelection;
class QLabel;
class QPrinter;
class QSettings;
class RecentFiles;
class SubtotalPane;
class TakeoffPrompts;
class TakeoffTableView;

class TakeoffWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Settings keep the recent files, the last folder, the window's size and the seller's
    // block; recovery copies go to recoveryFolder.
    TakeoffWindow(TakeoffPrompts &prompts, QSettings &settings, const QString &recoveryFolder,
                  const QLocale &locale, QWidget *parent = nullptr);
    ~TakeoffWindow() override;

    // Opens a list file in place of the current list, asking about unsaved changes once the
    // file has been read. A workbook (by its first bytes) is a customer's order: imported into
    // a new unnamed list. A file that cannot be read says why and leaves the list as it was.
    bool openFile(const QString &path);
    bool save();
    bool saveAs();
    void newList();
    // Offers the recovery copies that ended sessions left, newest first.
    void offerRecovery();
    // Paints the list's 报价单 (error lines left out), as 打印 and its preview do.
    void printQuote(QPrinter *printer, const QuoteDetails &details) const;

    QString filePath() const { return m_filePath; }
    TakeoffTableModel &model() { return m_model; }
    TakeoffListEditor &editor() { return m_editor; }
    QUndoStack &undoStack() { return m_undoStack; }
    TakeoffTableView &table() { return *m_table; }
    // After a change, the recovery copy waits this long for the typing to pause.
    void setRecoveryDelay(int milliseconds) { m_recoveryTimer.setInterval(milliseconds); }
    QString recoveryCopyPath() const { return m_recovery.copyPath(); }
    // A list longer than this is refused for Excel (a sheet's limit unless set).
    void setSheetLineLimit(long long lines) { m_exports.setSheetLineLimit(lines); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createLayout();
    void createMenus();
    void addFileHandlers(TakeoffMenus::Handlers &handlers);
    void addEditHandlers(TakeoffMenus::Handlers &handlers);
    void connectChanges();
    bool maybeSaveChanges();
    void showOpenedList(OpenedList opened, const QString &path);
    void showReadingNotes(const OpenedList &opened);
    bool openOrder(const QString &path);
    void showImportNotes(const ImportedOrder &imported);
    bool writeFile(const QString &path);
    // Before saving over the open file: whether to go on when it changed on disk since.
    bool mayOverwrite(const QString &path, bool &savedElsewhere);
    void setFilePath(const QString &path);
    QString listName() const;
    void updateTitle();
    void updateTotals();
    // The tax and subtotal choices the quote dialog last kept, for 合计 and 汇总.
    void loadQuoteChoices();
    // 导出 PDF or 打印 (print), through the quote dialog.
    void makeQuote(bool print);
    // 汇总 counted again (a pass over the list) while its pane is shown.
    void updateSubtotals();
    void createViewMenu();
    void updateLineStatus();
    // The 单价 header names the current line's 计价单位.
    void updatePriceHeader();
    // A passing notice in the status bar (saved, copied), until the current cell moves.
    void showNotice(const QString &text);
    void rememberFile(const QString &path);
    void openRecentFile(const QString &path);
    void writeRecoveryCopy();
    void dropRecoveryCopy();
    // A list opened or a new one in place of the current list: unmodified, nothing to undo.
    void replaceList(tarvello::TakeoffList list, const QString &path);
    bool restore(const RecoveryCopy &copy);

    void openChosenFile();
    void insertLine();
    void duplicateLines();
    void deleteLines();
    void moveLines(int step);
    void sortLines(int column, Qt::SortOrder order);
    void showHeaderMenu(int column, const QPoint &globalPosition);
    QString gradeReading(int row) const;
    void showAbout();

    TakeoffPrompts &m_prompts;
    QSettings &m_settings;
    RegionalNumbers m_numbers;
    QUndoStack m_undoStack;
    TakeoffTableModel m_model;
    TakeoffListEditor m_editor;
    TakeoffTableView *m_table;
    FindBar *m_findBar;
    QLabel *m_totals;
    QLabel *m_lineStatus;
    SubtotalPane *m_subtotals;
    tarvello::QuoteSummary::Settings m_quoteChoices;
    // Edits in a burst count 汇总 once, after the burst.
    QTimer m_subtotalTimer;
    LastFolder m_lastFolder;
    ExportActions m_exports;
    ClipboardActions m_clipboard;
    RecentFiles *m_recentFiles = nullptr;
    QString m_filePath;
    FileStamp m_fileStamp;
    QString m_importedFrom; // the customer's workbook an unnamed list was imported from
    ColumnMatching m_matching;
    RecoveryStore m_recovery;
    QTimer m_recoveryTimer;
    QTimer m_noticeTimer;
};
