#include "TakeoffWindow.h"

#include "DamagedRecoveryCopy.h"
#include "LineEvaluator.h"
#include "PdfExport.h"
#include "QuotePainter.h"
#include "SellerSettings.h"
#include "TabSeparatedText.h"
#include "TakeoffAboutDialog.h"
#include "TakeoffFile.h"
#include "TakeoffPrompts.h"
#include "TakeoffTableView.h"
#include "UiFont.h"
#include "XlsxExport.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString ProgramName = QStringLiteral("Tarvello 重量清单");
const QString ListFilter = QStringLiteral("重量清单 (*.csv);;所有文件 (*)");
const QString RecentFilesKey = QStringLiteral("recentFiles");
const QString LastFolderKey = QStringLiteral("lastFolder");
const QString WindowSizeKey = QStringLiteral("window/size");
constexpr int RecentFileCount = 8;
constexpr int DefaultRecoveryDelay = 3000;

QString withSuffix(QString path, const QString &suffix)
{
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    return path;
}

} // namespace

TakeoffWindow::TakeoffWindow(TakeoffPrompts &prompts, QSettings &settings,
                             const QString &recoveryFolder, const QLocale &locale, QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(prompts)
    , m_settings(settings)
    , m_numbers(locale)
    , m_model(m_numbers, m_undoStack)
    , m_table(new TakeoffTableView(m_model))
    , m_totals(new QLabel)
    , m_lineStatus(new QLabel)
    , m_recovery(recoveryFolder)
{
    setObjectName(QStringLiteral("TakeoffWindow"));
    setFont(UiFont::song());
    setAcceptDrops(true);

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
    layout->addWidget(m_totals);
    setCentralWidget(central);
    statusBar()->addWidget(m_lineStatus, 1);

    createToolBar(createMenus());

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

QAction *TakeoffWindow::addMenuEntry(QMenu *menu, const char *objectName, const QString &text,
                                     const QList<QKeySequence> &shortcuts,
                                     const std::function<void()> &handler)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(objectName));
    // Tool buttons show the name without its menu mnemonic and dots: "插入行", not "插入行(&I)".
    action->setIconText(
        QString(text).remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\.\\.\\."))));
    action->setShortcuts(shortcuts);
    if (!shortcuts.isEmpty())
        action->setToolTip(
            QStringLiteral("%1 (%2)").arg(QString(text).remove(QStringLiteral("...")),
                                          shortcuts.first().toString(QKeySequence::NativeText)));
    connect(action, &QAction::triggered, this, handler);
    menu->addAction(action);
    return action;
}

QList<QAction *> TakeoffWindow::createMenus()
{
    QStyle *style = this->style();
    QMenu *file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction *newAction = addMenuEntry(file, "actNew", QStringLiteral("新建(&N)"),
                                      {QKeySequence::New}, [this] { newList(); });
    newAction->setIcon(
        QIcon::fromTheme(QStringLiteral("document-new"), style->standardIcon(QStyle::SP_FileIcon)));
    QAction *openAction = addMenuEntry(file, "actOpen", QStringLiteral("打开(&O)..."),
                                       {QKeySequence::Open}, [this] { openChosenFile(); });
    openAction->setIcon(QIcon::fromTheme(QStringLiteral("document-open"),
                                         style->standardIcon(QStyle::SP_DialogOpenButton)));
    m_recentMenu = file->addMenu(QStringLiteral("最近打开(&R)"));
    m_recentMenu->setObjectName(QStringLiteral("menuRecent"));
    rebuildRecentMenu();
    file->addSeparator();
    QAction *saveAction = addMenuEntry(file, "actSave", QStringLiteral("保存(&S)"),
                                       {QKeySequence::Save}, [this] { save(); });
    saveAction->setIcon(QIcon::fromTheme(QStringLiteral("document-save"),
                                         style->standardIcon(QStyle::SP_DialogSaveButton)));
    addMenuEntry(file, "actSaveAs", QStringLiteral("另存为(&A)..."),
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, [this] { saveAs(); });
    file->addSeparator();
    QAction *excel = addMenuEntry(file, "actExportExcel", QStringLiteral("导出 Excel(&E)..."), {},
                                  [this] { exportToExcel(); });
    excel->setIcon(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet"),
                                    style->standardIcon(QStyle::SP_FileDialogDetailedView)));
    QAction *pdf = addMenuEntry(file, "actExportPdf", QStringLiteral("导出 PDF(&D)..."), {},
                                [this] { exportToPdf(); });
    pdf->setIcon(QIcon::fromTheme(QStringLiteral("x-office-document"),
                                  style->standardIcon(QStyle::SP_FileDialogContentsView)));
    QAction *printAction = addMenuEntry(file, "actPrint", QStringLiteral("打印(&P)..."),
                                        {QKeySequence::Print}, [this] { print(); });
    printAction->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                          style->standardIcon(QStyle::SP_ComputerIcon)));
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);
    quit->setObjectName(QStringLiteral("actQuit"));
    quit->setShortcut(QKeySequence::Quit);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    QAction *undo = m_undoStack.createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setIcon(
        QIcon::fromTheme(QStringLiteral("edit-undo"), style->standardIcon(QStyle::SP_ArrowBack)));
    QAction *redo = m_undoStack.createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("actRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo"),
                                   style->standardIcon(QStyle::SP_ArrowForward)));
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    addMenuEntry(edit, "actCopy", QStringLiteral("复制(&C)"), {QKeySequence::Copy},
                 [this] { copyCells(); });
    addMenuEntry(edit, "actPaste", QStringLiteral("粘贴(&V)"), {QKeySequence::Paste},
                 [this] { pasteCells(); });
    addMenuEntry(edit, "actClear", QStringLiteral("清除内容(&L)"), {QKeySequence(Qt::Key_Delete)},
                 [this] { clearCells(); });
    edit->addSeparator();
    QAction *insert = addMenuEntry(
        edit, "actInsertLine", QStringLiteral("插入行(&I)"),
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { insertLine(); });
    insert->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    addMenuEntry(edit, "actDuplicateLine", QStringLiteral("重复行(&U)"),
                 {QKeySequence(Qt::CTRL | Qt::Key_D)}, [this] { duplicateLines(); });
    QAction *deleteAction =
        addMenuEntry(edit, "actDeleteLine", QStringLiteral("删除行(&D)"),
                     {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { deleteLines(); });
    deleteAction->setIcon(
        QIcon::fromTheme(QStringLiteral("list-remove"), style->standardIcon(QStyle::SP_TrashIcon)));
    QAction *up = addMenuEntry(edit, "actMoveUp", QStringLiteral("上移行"),
                               {QKeySequence(Qt::ALT | Qt::Key_Up)}, [this] { moveLines(-1); });
    up->setIcon(QIcon::fromTheme(QStringLiteral("go-up"), style->standardIcon(QStyle::SP_ArrowUp)));
    QAction *down = addMenuEntry(edit, "actMoveDown", QStringLiteral("下移行"),
                                 {QKeySequence(Qt::ALT | Qt::Key_Down)}, [this] { moveLines(1); });
    down->setIcon(
        QIcon::fromTheme(QStringLiteral("go-down"), style->standardIcon(QStyle::SP_ArrowDown)));

    QMenu *help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    addMenuEntry(help, "actAbout", QStringLiteral("关于 Tarvello 重量清单(&A)"), {},
                 [this] { showAbout(); });

    return {newAction,    openAction, saveAction, nullptr, undo,  redo, nullptr,    insert,
            deleteAction, up,         down,       nullptr, excel, pdf,  printAction};
}

void TakeoffWindow::createToolBar(const QList<QAction *> &actions)
{
    QToolBar *bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    for (QAction *action : actions) {
        if (action)
            bar->addAction(action);
        else
            bar->addSeparator();
    }
}

QString TakeoffWindow::listName() const
{
    return m_filePath.isEmpty() ? QStringLiteral("未命名") : QFileInfo(m_filePath).fileName();
}

void TakeoffWindow::updateTitle()
{
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(listName(), ProgramName));
}

void TakeoffWindow::setFilePath(const QString &path)
{
    m_filePath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    updateTitle();
}

void TakeoffWindow::updateTotals()
{
    const tarvello::TakeoffTotals &totals = m_model.list().totals();
    const auto figure = [this](tarvello::WideUnits units, int decimals) {
        return m_numbers.toRegionalGrouped(tarvello::formatUnits(units, decimals));
    };
    QString text = QStringLiteral("合计　件数 %1　　总重 %2 kg（%3 t）　　金额 %4 元")
                       .arg(figure(totals.pieces(), 0), figure(totals.totalWeight(), 4),
                            figure(totals.totalTonnes(), 3), figure(totals.amount(), 2));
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
    addRecentFile(m_filePath);
    rememberFolder(m_filePath);
    const long long errors = m_model.list().totals().errorLines();
    showNotice(QStringLiteral("已打开“%1”：%2 行，其中 %3 行有错误")
                   .arg(listName())
                   .arg(m_model.lineCount())
                   .arg(errors));
    if (opened.noteCount > 0) {
        QString text = QStringLiteral("读取“%1”时有 %2 处提示：\n\n%3")
                           .arg(listName())
                           .arg(opened.noteCount)
                           .arg(opened.notes.join(u'\n'));
        if (opened.noteCount > opened.notes.size())
            text += QStringLiteral("\n……另有 %1 处").arg(opened.noteCount - opened.notes.size());
        m_prompts.show(this, text, QMessageBox::Information);
    }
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
    addRecentFile(m_filePath);
    rememberFolder(m_filePath);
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
    const QString suggestion =
        m_filePath.isEmpty() ? QDir(lastFolder()).filePath(QStringLiteral("清单.csv")) : m_filePath;
    const QString path = m_prompts.saveFileName(this, suggestion, ListFilter);
    if (path.isEmpty())
        return false;
    return writeFile(withSuffix(path, QStringLiteral("csv")));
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
    m_undoStack.clear();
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
    const QString path = m_prompts.openFileName(this, lastFolder());
    if (!path.isEmpty())
        openFile(path);
}

QString TakeoffWindow::lastFolder() const
{
    const QString folder = m_settings.value(LastFolderKey).toString();
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

void TakeoffWindow::rememberFolder(const QString &path)
{
    m_settings.setValue(LastFolderKey, QFileInfo(path).absolutePath());
}

void TakeoffWindow::addRecentFile(const QString &path)
{
    QStringList files = m_settings.value(RecentFilesKey).toStringList();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > RecentFileCount)
        files.removeLast();
    m_settings.setValue(RecentFilesKey, files);
    rebuildRecentMenu();
}

void TakeoffWindow::rebuildRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = m_settings.value(RecentFilesKey).toStringList();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction *entry = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this,
            [this, path] {
                if (!QFileInfo::exists(path)) {
                    m_prompts.show(this, QStringLiteral("“%1”已不存在。").arg(path),
                                   QMessageBox::Warning);
                    QStringList remaining = m_settings.value(RecentFilesKey).toStringList();
                    remaining.removeAll(path);
                    m_settings.setValue(RecentFilesKey, remaining);
                    rebuildRecentMenu();
                    return;
                }
                openFile(path);
            });
        entry->setToolTip(path);
        entry->setStatusTip(path);
    }
    if (!files.isEmpty()) {
        m_recentMenu->addSeparator();
        m_recentMenu->addAction(QStringLiteral("清除列表"), this, [this] {
            m_settings.remove(RecentFilesKey);
            rebuildRecentMenu();
        });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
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
        OpenedList opened = TakeoffFile::read(copy.copyPath);
        if (!opened.readable && !DamagedRecoveryCopy::offer(this, m_prompts, copy, opened))
            continue;
        m_model.resetList(std::move(opened.list));
        m_undoStack.clear();
        // Restored, the list is unsaved work again: modified, and it gets its own copy.
        m_undoStack.resetClean();
        setWindowModified(true);
        setFilePath(copy.sourcePath);
        RecoveryStore::discard(copy);
        writeRecoveryCopy();
        m_table->goTo(m_model.index(0, 0));
        return;
    }
}

bool TakeoffWindow::confirmErrorLinesLeftOut(const QString &action)
{
    const long long errors = m_model.list().totals().errorLines();
    if (errors == 0)
        return true;
    return m_prompts.confirm(this,
                             QStringLiteral("清单中有 %1 行有错误，%2时将略去这些行。\n要继续吗？")
                                 .arg(errors)
                                 .arg(action),
                             QStringLiteral("继续(&C)"), QStringLiteral("取消"));
}

bool TakeoffWindow::quoteFits()
{
    const long long lines = m_model.list().totals().validLines();
    if (lines <= PdfExport::MaxLines)
        return true;
    m_prompts.show(this, QString::fromStdString(PdfExport::tooManyLines(lines)),
                   QMessageBox::Warning);
    return false;
}

bool TakeoffWindow::askQuoteDetails(QuoteDetails &details)
{
    details.date = QDate::currentDate().toString(Qt::ISODate);
    details.seller = SellerSettings::load(m_settings);
    if (!m_prompts.askQuoteDetails(this, details))
        return false;
    SellerSettings::save(m_settings, details.seller);
    return true;
}

QString TakeoffWindow::chooseExportPath(const QString &unnamed, const QString &suffix,
                                        const QString &filter)
{
    const QFileInfo list(m_filePath);
    const QString base = m_filePath.isEmpty() ? QDir(lastFolder()).filePath(unnamed)
                                              : list.dir().filePath(list.completeBaseName());
    const QString path = m_prompts.saveFileName(this, base + u'.' + suffix, filter);
    return path.isEmpty() ? path : withSuffix(path, suffix);
}

void TakeoffWindow::reportExport(const QString &path, const std::string &error)
{
    if (!error.empty()) {
        m_prompts.show(this,
                       QStringLiteral("无法导出“%1”：\n%2").arg(path, QString::fromUtf8(error)),
                       QMessageBox::Critical);
        return;
    }
    rememberFolder(path);
    showNotice(QStringLiteral("已导出“%1”").arg(QFileInfo(path).fileName()));
}

void TakeoffWindow::exportToExcel()
{
    if (!confirmErrorLinesLeftOut(QStringLiteral("导出")))
        return;
    const tarvello::TakeoffList &list = m_model.list();
    // Refused before a file name is asked for.
    if (list.totals().validLines() > XlsxExport::MaxLines) {
        m_prompts.show(this,
                       QString::fromStdString(XlsxExport::tooManyLines(list.totals().validLines())),
                       QMessageBox::Warning);
        return;
    }
    const QString path = chooseExportPath(QStringLiteral("清单"), QStringLiteral("xlsx"),
                                          QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (path.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::string error;
    XlsxExport::write(QFile::encodeName(path).toStdString(), list, error);
    QGuiApplication::restoreOverrideCursor();
    reportExport(path, error);
}

void TakeoffWindow::exportToPdf()
{
    if (!quoteFits() || !confirmErrorLinesLeftOut(QStringLiteral("导出")))
        return;
    QuoteDetails details;
    if (!askQuoteDetails(details))
        return;
    const QString path = chooseExportPath(QStringLiteral("报价单"), QStringLiteral("pdf"),
                                          QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::string error;
    PdfExport::write(QFile::encodeName(path).toStdString(), m_model.list(), details, error);
    QGuiApplication::restoreOverrideCursor();
    reportExport(path, error);
}

void TakeoffWindow::printQuote(QPrinter *printer, const QuoteDetails &details) const
{
    QuotePainter::paint(*printer, m_model.list(), details);
}

void TakeoffWindow::print()
{
    if (!quoteFits() || !confirmErrorLinesLeftOut(QStringLiteral("打印")))
        return;
    QuoteDetails details;
    if (!askQuoteDetails(details))
        return;
    m_prompts.previewPrint(this,
                           [this, &details](QPrinter *printer) { printQuote(printer, details); });
}

QItemSelection TakeoffWindow::selectedCells() const
{
    QItemSelection cells = m_table->selectionModel()->selection();
    if (cells.isEmpty() && m_table->currentIndex().isValid())
        cells.select(m_table->currentIndex(), m_table->currentIndex());
    return cells;
}

void TakeoffWindow::copyCells()
{
    const TakeoffTableModel::CopiedCells copied = m_model.copiedCells(selectedCells());
    if (copied.rows == 0)
        return;
    QGuiApplication::clipboard()->setText(copied.text);
    showNotice(QStringLiteral("已复制 %1 行").arg(copied.rows));
}

void TakeoffWindow::pasteCells()
{
    const QList<QStringList> rows = TabSeparatedText::parse(QGuiApplication::clipboard()->text());
    if (rows.isEmpty())
        return;
    // One value onto several cells fills them all, as in a spreadsheet.
    const QItemSelection selection = m_table->selectionModel()->selection();
    const bool oneValue = rows.size() == 1 && rows.first().size() == 1;
    const bool severalCells =
        selection.size() > 1 ||
        (!selection.isEmpty() && selection.first().width() * selection.first().height() > 1);
    if (oneValue && severalCells && m_model.fillCells(selection, rows.first().first())) {
        showNotice(QStringLiteral("已填充所选单元格"));
        return;
    }
    QModelIndex at = m_table->currentIndex();
    if (!at.isValid())
        at = m_model.index(m_model.lineCount(), 0);
    if (!m_model.pasteRows(at.row(), at.column(), rows))
        return;
    // The pasted block stays selected, as in a spreadsheet.
    int width = 0;
    for (const QStringList &fields : rows)
        width = std::max(width, static_cast<int>(fields.size()));
    const int lastRow = std::min(at.row() + static_cast<int>(rows.size()), m_model.lineCount()) - 1;
    const int lastColumn = std::min(at.column() + width, m_model.columnCount()) - 1;
    m_table->selectionModel()->select(QItemSelection(at, m_model.index(lastRow, lastColumn)),
                                      QItemSelectionModel::ClearAndSelect);
    showNotice(QStringLiteral("已粘贴 %1 行").arg(rows.size()));
}

void TakeoffWindow::clearCells()
{
    m_model.clearCells(selectedCells());
}

void TakeoffWindow::insertLine()
{
    const QModelIndex current = m_table->currentIndex();
    const int row = current.isValid() ? current.row() : m_model.lineCount();
    if (m_model.insertBlankLines(row, 1))
        m_table->goTo(m_model.index(row, 0));
}

void TakeoffWindow::duplicateLines()
{
    const QList<int> rows = m_table->selectedLines();
    if (rows.isEmpty() || !m_model.duplicateLines(rows))
        return;
    const int column = std::max(0, m_table->currentIndex().column());
    m_table->goTo(m_model.index(rows.last() + 1, column));
}

void TakeoffWindow::deleteLines()
{
    const QList<int> rows = m_table->selectedLines();
    if (rows.isEmpty() || !m_model.deleteLines(rows))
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
    const QList<int> rows = m_table->selectedLines();
    int first = current.row();
    int last = current.row();
    while (rows.contains(first - 1))
        --first;
    while (rows.contains(last + 1))
        ++last;
    const int count = last - first + 1;
    if (!m_model.moveLines(first, count, first + step))
        return;
    QItemSelection moved(m_model.index(first + step, 0),
                         m_model.index(last + step, m_model.columnCount() - 1));
    m_table->selectionModel()->setCurrentIndex(
        m_model.index(current.row() + step, current.column()), QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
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
