#pragma once

// The list window of 重量清单. Data flow: keys, pastes and menu actions → the table's model,
// which puts each change as one command on the undo stack → the core list re-evaluates the
// lines it touches and keeps 合计 in step → the table redraws those rows, lblTotals and the
// status bar follow; the undo stack's clean state is the modified mark, and a change starts the
// timer of the recovery copy. Files go through TakeoffFile; questions, messages, file names,
// the quote's details and the print preview through the prompts.

#include "QuoteDetails.h"
#include "RecoveryStore.h"
#include "RegionalNumbers.h"
#include "TakeoffFile.h"
#include "TakeoffTableModel.h"

#include <QMainWindow>
#include <QTimer>
#include <QUndoStack>

#include <functional>

class QAction;
class QItemSelection;
class QLabel;
class QMenu;
class QPrinter;
class QSettings;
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
    // file has been read. A file that cannot be read says why and leaves the list as it was.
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
    QUndoStack &undoStack() { return m_undoStack; }
    TakeoffTableView &table() { return *m_table; }
    // After a change, the recovery copy waits this long for the typing to pause.
    void setRecoveryDelay(int milliseconds) { m_recoveryTimer.setInterval(milliseconds); }
    QString recoveryCopyPath() const { return m_recovery.copyPath(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QAction *addMenuEntry(QMenu *menu, const char *objectName, const QString &text,
                          const QList<QKeySequence> &shortcuts,
                          const std::function<void()> &handler);
    // The menus; returns the tool bar's actions in order, nullptr for a separator.
    QList<QAction *> createMenus();
    void createToolBar(const QList<QAction *> &actions);
    bool maybeSaveChanges();
    void showOpenedList(OpenedList opened, const QString &path);
    bool writeFile(const QString &path);
    void setFilePath(const QString &path);
    QString listName() const;
    void updateTitle();
    void updateTotals();
    void updateLineStatus();
    // A passing notice in the status bar (saved, copied), until the current cell moves.
    void showNotice(const QString &text);
    void addRecentFile(const QString &path);
    void rebuildRecentMenu();
    QString lastFolder() const;
    void rememberFolder(const QString &path);
    void writeRecoveryCopy();
    void dropRecoveryCopy();
    // A list opened or a new one in place of the current list: unmodified, nothing to undo.
    void replaceList(tarvello::TakeoffList list, const QString &path);

    void openChosenFile();
    // Asks where to export, offering the list's own name (unnamed: in the last folder) with
    // the suffix; empty when cancelled.
    QString chooseExportPath(const QString &unnamed, const QString &suffix, const QString &filter);
    // Says why an export failed, or notes where it went.
    void reportExport(const QString &path, const std::string &error);
    void exportToExcel();
    void exportToPdf();
    void print();
    bool confirmErrorLinesLeftOut(const QString &action);
    bool askQuoteDetails(QuoteDetails &details);
    // A quote holds at most PdfExport::MaxLines lines; says so when the list has more.
    bool quoteFits();
    // The selected cells, or the current one when nothing is selected.
    QItemSelection selectedCells() const;
    void copyCells();
    void pasteCells();
    void clearCells();
    void insertLine();
    void duplicateLines();
    void deleteLines();
    void moveLines(int step);
    void showAbout();

    TakeoffPrompts &m_prompts;
    QSettings &m_settings;
    RegionalNumbers m_numbers;
    QUndoStack m_undoStack;
    TakeoffTableModel m_model;
    TakeoffTableView *m_table;
    QLabel *m_totals;
    QLabel *m_lineStatus;
    QMenu *m_recentMenu = nullptr;
    QString m_filePath;
    RecoveryStore m_recovery;
    QTimer m_recoveryTimer;
    QTimer m_noticeTimer;
};
