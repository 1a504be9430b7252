#include "TakeoffWindow.h"

#include "FindBar.h"
#include "HelpWindow.h"
#include "LineEvaluator.h"
#include "OrderWorkbook.h"
#include "ProgramTexts.h"
#include "RecentFiles.h"
#include "SavedPath.h"
#include "TakeoffAboutDialog.h"
#include "TakeoffMenus.h"
#include "TakeoffPrompts.h"
#include "TakeoffTableView.h"
#include "UiFont.h"
#include "WorkbookFormat.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString WindowSizeKey = QStringLiteral("window/size");
constexpr int DefaultRecoveryDelay = 3000;

} // namespace

TakeoffWindow::TakeoffWindow(TakeoffPrompts &prompts, QSettings &settings,
                             const QString &recoveryFolder, const QLocale &locale, QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(prompts)
    , m_settings(settings)
    , m_numbers(locale)
    , m_model(m_numbers, m_undoStack)
    , m_editor(m_model)
    , m_table(new TakeoffTableView(m_model))
    , m_findBar(new FindBar(*m_table))
    , m_totals(new QLabel)
    , m_lineStatus(new QLabel)
    , m_lastFolder(settings)
    , m_exports(*this, prompts, settings, m_lastFolder,
                [this](const QString &text) { showNotice(text); })
    , m_clipboard(
          *m_table, m_model, m_editor, m_numbers, [this](const QString &text) { showNotice(text); },
          [this](CustomerOrder &order) { return m_matching.settle(order); })
    , m_matching(prompts, settings, *this)
    , m_recovery(recoveryFolder)
{
    setObjectName(QStringLiteral("TakeoffWindow"));
    setFont(UiFont::sans());
    setAcceptDrops(true);
    createLayout();
    createMenus();
    connectChanges();

    resize(m_settings.value(WindowSizeKey, QSize(1180, 680)).toSize());
    updateTitle();
    updateTotals();
    updateLineStatus();
    m_table->goTo(m_model.index(0, 0));
    m_table->setFocus();
}

TakeoffWindow::~TakeoffWindow()
{
    // The stack reports itself clean as it goes; that must not remove the recovery copy of a
    // window that goes without being closed (the session ends), nor reach destroyed members.
    m_undoStack.disconnect(this);
}

void TakeoffWindow::createLayout()
{
    m_totals->setObjectName(QStringLiteral("lblTotals"));
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_totals->setFrameShape(QFrame::StyledPanel);
    m_totals->setMargin(4);
    m_lineStatus->setObjectName(QStringLiteral("lblLineStatus"));

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_findBar);
    layout->addWidget(m_totals);
    setCentralWidget(central);
    statusBar()->addWidget(m_lineStatus, 1);
}

void TakeoffWindow::createMenus()
{
    TakeoffMenus::Handlers handlers;
    handlers.newList = [this] {
        newList();
    };
    handlers.open = [this] {
        openChosenFile();
    };
    handlers.save = [this] {
        save();
    };
    handlers.saveAs = [this] {
        saveAs();
    };
    handlers.exportExcel = [this] {
        m_exports.exportToExcel(m_model.list(), m_filePath);
    };
    handlers.exportPdf = [this] {
        m_exports.exportToPdf(m_model.list(), m_filePath);
    };
    handlers.print = [this] {
        m_exports.print(m_model.list());
    };
    handlers.copy = [this] {
        m_clipboard.copyCells();
    };
    handlers.paste = [this] {
        m_clipboard.pasteCells();
    };
    handlers.clear = [this] {
        m_editor.clearCells(m_table->selectedCells());
    };
    handlers.find = [this] {
        m_findBar->open();
    };
    handlers.insertLine = [this] {
        insertLine();
    };
    handlers.duplicateLines = [this] {
        duplicateLines();
    };
    handlers.deleteLines = [this] {
        deleteLines();
    };
    handlers.moveUp = [this] {
        moveLines(-1);
    };
    handlers.moveDown = [this] {
        moveLines(1);
    };
    handlers.help = [this] {
        HelpWindow::showFor(this);
    };
    handlers.about = [this] {
        showAbout();
    };
    const TakeoffMenus menus(*this, m_undoStack, handlers);
    m_recentFiles = new RecentFiles(m_settings, menus.recentMenu(), this);
    connect(m_recentFiles, &RecentFiles::chosen, this,
            [this](const QString &path) { openRecentFile(path); });
}

void TakeoffWindow::connectChanges()
{
    connect(&m_model, &TakeoffTableModel::totalsChanged, this, [this] {
        updateTotals();
        updateLineStatus();
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateLineStatus(); });
    connect(&m_undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        setWindowModified(!clean);
        if (clean) {
            dropRecoveryCopy();
        }
    });
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(6000);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] { updateLineStatus(); });
    m_recoveryTimer.setSingleShot(true);
    m_recoveryTimer.setInterval(DefaultRecoveryDelay);
    connect(&m_undoStack, &QUndoStack::indexChanged, this, [this] {
        if (!m_undoStack.isClean())
            m_recoveryTimer.start();
    });
    connect(&m_recoveryTimer, &QTimer::timeout, this, [this] { writeRecoveryCopy(); });
}

QString TakeoffWindow::listName() const
{
    if (!m_filePath.isEmpty())
        return QFileInfo(m_filePath).fileName();
    if (!m_importedFrom.isEmpty())
        return QStringLiteral("%1（已导入）").arg(QFileInfo(m_importedFrom).fileName());
    return QStringLiteral("未命名");
}

void TakeoffWindow::updateTitle()
{
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(listName(), ProgramTexts::programName()));
}

void TakeoffWindow::setFilePath(const QString &path)
{
    m_filePath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_importedFrom.clear();
    updateTitle();
}

void TakeoffWindow::updateTotals()
{
    const tarvello::TakeoffTotals &totals = m_model.list().totals();
    using tarvello::TakeoffColumns;
    using tarvello::TakeoffField;
    const auto figure = [this](tarvello::WideUnits units, int decimals) {
        return m_numbers.toRegionalGrouped(tarvello::DecimalText::format(units, decimals));
    };
    QString text =
        QStringLiteral("合计　件数 %1　　总重 %2 kg（%3 t）　　金额 %4 元")
            .arg(figure(totals.pieces(), TakeoffColumns::decimals(TakeoffField::Pieces)),
                 figure(totals.totalWeight(), TakeoffColumns::decimals(TakeoffField::TotalWeight)),
                 figure(totals.totalTonnes(), tarvello::TakeoffTotals::TonnesDecimals),
                 figure(totals.amount(), TakeoffColumns::decimals(TakeoffField::Amount)));
    text += QStringLiteral("　　有错误的行 %1").arg(totals.errorLines());
    m_totals->setText(text);
}

void TakeoffWindow::showNotice(const QString &text)
{
    m_lineStatus->setText(text);
    m_noticeTimer.start();
}

void TakeoffWindow::updateLineStatus()
{
    m_noticeTimer.stop();
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid()) {
        m_lineStatus->clear();
        return;
    }
    const int row = current.row();
    if (m_model.isNewLineRow(row)) {
        m_lineStatus->setText(QStringLiteral("新行：在此输入，即成为第 %1 行").arg(row + 1));
        return;
    }
    const tarvello::LineFigures &figures = m_model.list().figures(row);
    if (figures.isError()) {
        m_lineStatus->setText(QStringLiteral("第 %1 行有错误：%2")
                                  .arg(row + 1)
                                  .arg(QString::fromUtf8(figures.reason())));
        return;
    }
    const QString header = m_model.headerData(current.column(), Qt::Horizontal).toString();
    const QString meaning = m_model.caption(row, current.column());
    m_lineStatus->setText(
        meaning.isEmpty() ? QStringLiteral("第 %1 行　%2").arg(row + 1).arg(header)
                          : QStringLiteral("第 %1 行　%2：%3").arg(row + 1).arg(header, meaning));
}

bool TakeoffWindow::maybeSaveChanges()
{
    if (m_undoStack.isClean())
        return true;
    switch (m_prompts.askUnsaved(this, listName())) {
    case TakeoffPrompts::UnsavedAnswer::Save:
        return save();
    case TakeoffPrompts::UnsavedAnswer::Discard:
        dropRecoveryCopy();
        return true;
    case TakeoffPrompts::UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

bool TakeoffWindow::openFile(const QString &path)
{
    if (formatOfFile(path) != WorkbookFormat::None)
        return openOrder(path);
    // Read first: a file that cannot be read leaves the list as it is, without a question.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    OpenedList opened = TakeoffFile::read(path);
    QGuiApplication::restoreOverrideCursor();
    if (!opened.readable) {
        m_prompts.show(this,
                       QStringLiteral("无法打开“%1”：\n%2\n\n当前清单保持不变。")
                           .arg(QFileInfo(path).fileName(), opened.failure),
                       QMessageBox::Warning);
        return false;
    }
    if (!maybeSaveChanges())
        return false;
    showOpenedList(std::move(opened), path);
    return true;
}

void TakeoffWindow::showOpenedList(OpenedList opened, const QString &path)
{
    replaceList(std::move(opened.list), path);
    rememberFile(m_filePath);
    const long long errors = m_model.list().totals().errorLines();
    showNotice(QStringLiteral("已打开“%1”：%2 行，其中 %3 行有错误")
                   .arg(listName())
                   .arg(m_model.lineCount())
                   .arg(errors));
    showReadingNotes(opened);
}

// What the reader noted about the file's lines (stored figures that differ, say).
void TakeoffWindow::showReadingNotes(const OpenedList &opened)
{
    if (opened.noteCount == 0)
        return;
    QString text = QStringLiteral("读取“%1”时有 %2 处提示：\n\n%3")
                       .arg(listName())
                       .arg(opened.noteCount)
                       .arg(opened.notes.join(u'\n'));
    if (opened.noteCount > opened.notes.size())
        text += QStringLiteral("\n……另有 %1 处").arg(opened.noteCount - opened.notes.size());
    m_prompts.show(this, text, QMessageBox::Information);
}

// A customer's workbook into a new unnamed list: read, its columns matched, converted; only
// then the question about unsaved changes, so a refusal or a cancelled matching changes nothing.
bool TakeoffWindow::openOrder(const QString &path)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    CustomerOrderReading reading = OrderWorkbook::read(path);
    QGuiApplication::restoreOverrideCursor();
    if (const auto *why = std::get_if<QString>(&reading)) {
        m_prompts.show(this,
                       QStringLiteral("无法打开“%1”：\n%2\n\n当前清单保持不变。")
                           .arg(QFileInfo(path).fileName(), *why),
                       QMessageBox::Warning);
        return false;
    }
    auto &order = std::get<CustomerOrder>(reading);
    if (!m_matching.settle(order))
        return false;
    ImportedOrder imported = order.convert();
    if (!imported.error.isEmpty()) {
        m_prompts.show(this,
                       QStringLiteral("无法打开“%1”：\n%2\n\n当前清单保持不变。")
                           .arg(QFileInfo(path).fileName(), imported.error),
                       QMessageBox::Warning);
        return false;
    }
    if (!maybeSaveChanges())
        return false;
    replaceList(std::move(imported.list), QString());
    m_importedFrom = QFileInfo(path).absoluteFilePath();
    updateTitle();
    rememberFile(m_importedFrom);
    showNotice(QStringLiteral("已导入“%1”：%2 行，其中 %3 行有错误")
                   .arg(QFileInfo(path).fileName())
                   .arg(m_model.lineCount())
                   .arg(m_model.list().totals().errorLines()));
    showImportNotes(imported);
    return true;
}

// The columns not understood, the total rows left out, a tax hint, and the rows in error by
// their row in the sheet and their line in the list.
void TakeoffWindow::showImportNotes(const ImportedOrder &imported)
{
    QStringList notes = imported.notices;
    const std::size_t shown =
        std::min<std::size_t>(imported.problems.size(), TakeoffFile::ShownNotes);
    for (std::size_t i = 0; i < shown; ++i) {
        notes << imported.problems[i].describe();
    }
    if (imported.problems.size() > shown)
        notes << QStringLiteral("……另有 %1 行有错误").arg(imported.problems.size() - shown);
    if (notes.isEmpty())
        return;
    m_prompts.show(this, QStringLiteral("导入“%1”：\n\n%2").arg(listName(), notes.join(u'\n')),
                   QMessageBox::Information);
}

bool TakeoffWindow::writeFile(const QString &path)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = TakeoffFile::write(path, m_model.list());
    QGuiApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        m_prompts.show(this,
                       QStringLiteral("无法保存“%1”：\n%2\n\n清单仍未保存。")
                           .arg(QFileInfo(path).fileName(), failure),
                       QMessageBox::Critical);
        return false;
    }
    setFilePath(path);
    m_undoStack.setClean();
    dropRecoveryCopy();
    rememberFile(m_filePath);
    showNotice(QStringLiteral("已保存“%1”").arg(listName()));
    return true;
}

bool TakeoffWindow::save()
{
    if (m_filePath.isEmpty())
        return saveAs();
    return writeFile(m_filePath);
}

bool TakeoffWindow::saveAs()
{
    // An imported order is offered beside its workbook, under its name as a list file.
    const QFileInfo imported(m_importedFrom);
    const QString suggestion =
        !m_filePath.isEmpty() ? m_filePath
        : !m_importedFrom.isEmpty()
            ? imported.dir().filePath(imported.completeBaseName() + QStringLiteral(".csv"))
            : QDir(m_lastFolder.path()).filePath(QStringLiteral("清单.csv"));
    const QString path = m_prompts.saveFileName(this, suggestion, ProgramTexts::listFilter());
    if (path.isEmpty())
        return false;
    return writeFile(SavedPath::withSuffix(path, QStringLiteral("csv")));
}

void TakeoffWindow::newList()
{
    if (!maybeSaveChanges())
        return;
    replaceList(tarvello::TakeoffList(), QString());
}

void TakeoffWindow::replaceList(tarvello::TakeoffList list, const QString &path)
{
    dropRecoveryCopy();
    m_model.resetList(std::move(list));
    m_undoStack.setClean();
    setWindowModified(false);
    setFilePath(path);
    m_table->goTo(m_model.index(0, 0));
}

void TakeoffWindow::dropRecoveryCopy()
{
    m_recoveryTimer.stop();
    m_recovery.remove();
}

void TakeoffWindow::openChosenFile()
{
    const QString path = m_prompts.openFileName(this, m_lastFolder.path());
    if (!path.isEmpty())
        openFile(path);
}

// A list opened or saved: first among the recent files, its folder the next dialog's.
void TakeoffWindow::rememberFile(const QString &path)
{
    m_recentFiles->add(path);
    m_lastFolder.remember(path);
}

void TakeoffWindow::openRecentFile(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        m_prompts.show(this, QStringLiteral("“%1”已不存在。").arg(path), QMessageBox::Warning);
        m_recentFiles->remove(path);
        return;
    }
    openFile(path);
}

void TakeoffWindow::writeRecoveryCopy()
{
    if (m_undoStack.isClean())
        return;
    QString failure;
    if (!m_recovery.write(m_model.list(), m_filePath, failure))
        showNotice(QStringLiteral("恢复副本未能写入：%1").arg(failure));
}

void TakeoffWindow::offerRecovery()
{
    for (const RecoveryCopy &copy : m_recovery.leftovers()) {
        const QString name = copy.sourcePath.isEmpty() ? QStringLiteral("未命名")
                                                       : QFileInfo(copy.sourcePath).fileName();
        const QString text =
            QStringLiteral("上次未保存的清单“%1”（%2 写入）有一份恢复副本。\n要恢复它吗？")
                .arg(name, m_numbers.locale().toString(copy.written, QLocale::ShortFormat));
        if (!m_prompts.confirm(this, text, QStringLiteral("恢复(&R)"),
                               QStringLiteral("丢弃(&D)"))) {
            RecoveryStore::discard(copy);
            continue;
        }
        if (!maybeSaveChanges())
            return;
        if (restore(copy))
            return;
    }
}

// The copy in place of the current list; false when it could not be read.
bool TakeoffWindow::restore(const RecoveryCopy &copy)
{
    OpenedList opened = TakeoffFile::read(copy.copyPath);
    if (!opened.readable) {
        m_prompts.show(this, QStringLiteral("恢复副本无法读取：%1").arg(opened.failure),
                       QMessageBox::Warning);
        RecoveryStore::discard(copy);
        return false;
    }
    m_model.resetList(std::move(opened.list));
    // Restored, the list is unsaved work again: modified, and it gets its own copy.
    m_undoStack.resetClean();
    setWindowModified(true);
    setFilePath(copy.sourcePath);
    RecoveryStore::discard(copy);
    writeRecoveryCopy();
    m_table->goTo(m_model.index(0, 0));
    return true;
}

void TakeoffWindow::printQuote(QPrinter *printer, const QuoteDetails &details) const
{
    ExportActions::printQuote(printer, m_model.list(), details);
}

void TakeoffWindow::insertLine()
{
    const QModelIndex current = m_table->currentIndex();
    const int row = current.isValid() ? current.row() : m_model.lineCount();
    if (m_editor.insertBlankLines(row, 1))
        m_table->goTo(m_model.index(row, 0));
}

void TakeoffWindow::duplicateLines()
{
    const QList<int> rows = m_table->selectedLines();
    if (rows.isEmpty() || !m_editor.duplicateLines(rows))
        return;
    const int column = std::max(0, m_table->currentIndex().column());
    m_table->goTo(m_model.index(rows.last() + 1, column));
}

void TakeoffWindow::deleteLines()
{
    const QList<int> rows = m_table->selectedLines();
    if (rows.isEmpty() || !m_editor.deleteLines(rows))
        return;
    const int column = std::max(0, m_table->currentIndex().column());
    m_table->goTo(m_model.index(std::min(rows.first(), m_model.lineCount()), column));
}

// Moves the run of selected lines around the current one.
void TakeoffWindow::moveLines(int step)
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid() || m_model.isNewLineRow(current.row()))
        return;
    const auto [first, last] = m_table->selectedRunAround(current.row());
    // The moved lines are selected again below. A selection left in place while rows move makes
    // Qt's selection model keep one persistent index per selected cell, which costs far more
    // than the move (quadratic in a long list).
    QItemSelectionModel &selection = *m_table->selectionModel();
    const QItemSelection before = selection.selection();
    selection.clearSelection();
    if (!m_editor.moveLines(first, last - first + 1, first + step)) {
        selection.select(before, QItemSelectionModel::Select);
        return;
    }
    const QItemSelection moved(m_model.index(first + step, 0),
                               m_model.index(last + step, m_model.columnCount() - 1));
    selection.setCurrentIndex(m_model.index(current.row() + step, current.column()),
                              QItemSelectionModel::NoUpdate);
    selection.select(moved, QItemSelectionModel::ClearAndSelect);
}

void TakeoffWindow::showAbout()
{
    TakeoffAboutDialog about(this);
    about.exec();
}

void TakeoffWindow::closeEvent(QCloseEvent *event)
{
    if (!maybeSaveChanges()) {
        event->ignore();
        return;
    }
    m_settings.setValue(WindowSizeKey, size());
    dropRecoveryCopy();
    event->accept();
}

void TakeoffWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void TakeoffWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.first().toLocalFile();
    // Opened after the drop has finished, so a question does not hold the drag source.
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}
