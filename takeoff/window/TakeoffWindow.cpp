#include "TakeoffWindow.h"

#include "DamagedRecoveryCopy.h"
#include "FindBar.h"
#include "GradeTable.h"
#include "HelpWindow.h"
#include "LineEvaluator.h"
#include "OrderWorkbook.h"
#include "ProgramTexts.h"
#include "QuoteFigureTexts.h"
#include "QuoteSettings.h"
#include "RecentFiles.h"
#include "SavedPath.h"
#include "SubtotalPane.h"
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
#include <QMenu>
#include <QMenuBar>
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
    , m_findBar(
          new FindBar(*m_table, [this](std::string &out, int row,
                                       int column) { m_model.appendShownText(out, row, column); }))
    , m_totals(new QLabel)
    , m_lineStatus(new QLabel)
    , m_subtotals(new SubtotalPane(m_numbers, this))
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
    createViewMenu();
    connectChanges();
    loadQuoteChoices();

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
    // An open editor goes before the model and the views it belongs to.
    m_table->endEdit(false);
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
    addDockWidget(Qt::RightDockWidgetArea, m_subtotals);
    m_subtotals->hide();
}

void TakeoffWindow::createMenus()
{
    TakeoffMenus::Handlers handlers;
    addFileHandlers(handlers);
    addEditHandlers(handlers);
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

void TakeoffWindow::addFileHandlers(TakeoffMenus::Handlers &handlers)
{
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
    // An export takes the line being typed as it is: its faults count from there on.
    handlers.exportExcel = [this] {
        m_model.endTyping();
        m_exports.exportToExcel(m_model.list(), m_filePath);
    };
    handlers.exportPdf = [this] {
        makeQuote(false);
    };
    handlers.print = [this] {
        makeQuote(true);
    };
}

void TakeoffWindow::addEditHandlers(TakeoffMenus::Handlers &handlers)
{
    handlers.cut = [this] {
        m_clipboard.cutCells();
    };
    handlers.copy = [this] {
        m_clipboard.copyCells();
    };
    handlers.copyWithHeader = [this] {
        m_clipboard.copyCellsWithHeader();
    };
    handlers.sortAscending = [this] {
        sortLines(m_table->currentIndex().column(), Qt::AscendingOrder);
    };
    handlers.sortDescending = [this] {
        sortLines(m_table->currentIndex().column(), Qt::DescendingOrder);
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
}

void TakeoffWindow::connectChanges()
{
    connect(&m_model, &TakeoffTableModel::totalsChanged, this, [this] {
        updateTotals();
        updateLineStatus();
        updatePriceHeader();
        if (m_subtotals->isVisible())
            m_subtotalTimer.start();
    });
    m_subtotalTimer.setSingleShot(true);
    m_subtotalTimer.setInterval(0);
    connect(&m_subtotalTimer, &QTimer::timeout, this, [this] { updateSubtotals(); });
    connect(m_subtotals, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            updateSubtotals();
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                m_model.currentRowChanged(current.row());
                updateLineStatus();
                updatePriceHeader();
            });
    connect(m_table, &TakeoffTableView::headerMenuRequested, this,
            [this](int column, const QPoint &at) { showHeaderMenu(column, at); });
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
    using tarvello::TakeoffColumns;
    using tarvello::TakeoffField;
    const tarvello::TakeoffTotals &totals = m_model.list().totals();
    const auto figure = [this](tarvello::WideUnits units, int decimals) {
        return m_numbers.toRegionalGrouped(tarvello::DecimalText::format(units, decimals));
    };
    const tarvello::QuoteSummary summary =
        tarvello::QuoteSummary::ofTotals(totals.quote(), m_quoteChoices);
    const QString gap = QStringLiteral("　　");
    QString text =
        QStringLiteral("合计　件数 %1")
            .arg(figure(totals.pieces(), TakeoffColumns::decimals(TakeoffField::Pieces)));
    text += gap + QuoteFigureTexts::joined(QuoteFigureTexts::weights(summary, figure));
    text += gap + QuoteFigureTexts::joined(QuoteFigureTexts::amounts(summary, figure));
    if (m_quoteChoices.taxMode != tarvello::QuoteTax::Mode::None)
        text += QStringLiteral("（%1）").arg(QuoteFigureTexts::modeName(m_quoteChoices.taxMode));
    text += gap + QStringLiteral("有错误的行 %1").arg(m_model.errorLines());
    if (totals.warningLines() > 0)
        text += gap + QStringLiteral("有警告的行 %1").arg(totals.warningLines());
    if (totals.quote().isClamped())
        text += gap + QString::fromStdString(
                          tarvello::pricingProblemText(tarvello::PricingProblem::TotalBelowZero));
    m_totals->setText(text);
}

void TakeoffWindow::updatePriceHeader()
{
    const QModelIndex current = m_table->currentIndex();
    m_model.setPriceHeaderRow(current.isValid() ? current.row() : -1);
}

void TakeoffWindow::makeQuote(bool print)
{
    m_model.endTyping();
    if (print)
        m_exports.print(m_model.list());
    else
        m_exports.exportToPdf(m_model.list(), m_filePath);
    // The dialog may have kept other tax or subtotal choices.
    loadQuoteChoices();
}

void TakeoffWindow::loadQuoteChoices()
{
    QuoteDetails choices;
    QuoteSettings::loadChoices(m_settings, choices);
    const bool subtotalsChanged = choices.subtotals != m_quoteChoices.subtotals;
    m_quoteChoices = {choices.taxMode, choices.taxRate, choices.subtotals};
    updateTotals();
    if (subtotalsChanged)
        m_subtotals->setVisible(choices.subtotals != tarvello::SubtotalGroups::Key::None);
    if (m_subtotals->isVisible())
        updateSubtotals();
}

void TakeoffWindow::updateSubtotals()
{
    tarvello::QuoteSummary::Settings settings = m_quoteChoices;
    // Shown without a quote's choice, the pane groups by 牌号.
    if (settings.subtotals == tarvello::SubtotalGroups::Key::None)
        settings.subtotals = tarvello::SubtotalGroups::Key::Grade;
    m_subtotals->showGroups(tarvello::QuoteSummary::of(m_model.list(), settings));
}

void TakeoffWindow::createViewMenu()
{
    QMenu *view = new QMenu(QStringLiteral("视图(&V)"), this);
    QAction *subtotals = m_subtotals->toggleViewAction();
    subtotals->setObjectName(QStringLiteral("actSubtotals"));
    subtotals->setText(QStringLiteral("汇总(&S)"));
    view->addAction(subtotals);
    const QList<QAction *> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.isEmpty() ? nullptr : menus.last(), view);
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
        m_lineStatus->setText((m_model.isUnfinished(row) ? QStringLiteral("第 %1 行尚未填完：%2")
                                                         : QStringLiteral("第 %1 行有错误：%2"))
                                  .arg(row + 1)
                                  .arg(QString::fromStdString(tarvello::LineEvaluator::reason(
                                      m_model.list().line(row), figures))) +
                              gradeReading(row));
        return;
    }
    const QString header = m_model.headerData(current.column(), Qt::Horizontal).toString();
    const QString meaning = m_model.caption(row, current.column());
    m_lineStatus->setText(
        (meaning.isEmpty() ? QStringLiteral("第 %1 行　%2").arg(row + 1).arg(header)
                           : QStringLiteral("第 %1 行　%2：%3").arg(row + 1).arg(header, meaning)) +
        gradeReading(row));
}

// "　　牌号 SUS304 → 304，7.93 g/cm³": what the line's grade was read as, where it is known and
// the line reads it so (it does not ask for a 密度).
QString TakeoffWindow::gradeReading(int row) const
{
    const tarvello::LineFigures &figures = m_model.list().figures(row);
    if (figures.isError() && figures.error == tarvello::LineFigures::Error::GradeNeedsDensity)
        return {};
    const tarvello::TakeoffLine &line = m_model.list().line(row);
    const std::string reading = tarvello::GradeTable::display(
        line.field(tarvello::TakeoffField::Grade), line.field(tarvello::TakeoffField::Density));
    return reading.empty() ? QString()
                           : QStringLiteral("　　牌号 ") + QString::fromStdString(reading);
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
    m_fileStamp = FileStamp::of(m_filePath);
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

// Saving over the open file that someone changed since asks first; 另存为 saves elsewhere
// (savedElsewhere then says whether it did).
bool TakeoffWindow::mayOverwrite(const QString &path, bool &savedElsewhere)
{
    savedElsewhere = false;
    if (QFileInfo(path).absoluteFilePath() != m_filePath || !m_fileStamp.changedAt(path))
        return true;
    switch (m_prompts.askChangedOnDisk(this, listName())) {
    case TakeoffPrompts::ChangedOnDiskAnswer::Overwrite:
        return true;
    case TakeoffPrompts::ChangedOnDiskAnswer::SaveAs:
        savedElsewhere = saveAs();
        return false;
    case TakeoffPrompts::ChangedOnDiskAnswer::Cancel:
        break;
    }
    return false;
}

// A customer's workbook into a new unnamed list: read, its columns matched, converted; only
// then the question about unsaved changes, so a refusal or a cancelled matching changes nothing.
bool TakeoffWindow::openOrder(const QString &path)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    OrderOrRefusal reading = OrderWorkbook::read(path);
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
    m_model.endTyping();
    bool savedElsewhere = false;
    if (!mayOverwrite(path, savedElsewhere))
        return savedElsewhere;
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
    m_fileStamp = FileStamp::of(m_filePath);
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
    m_fileStamp = FileStamp();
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
    if (!opened.readable && !DamagedRecoveryCopy::offer(this, m_prompts, copy, opened))
        return false;
    m_model.resetList(std::move(opened.list));
    // Restored, the list is unsaved work again: modified, and it gets its own copy.
    m_undoStack.resetClean();
    setWindowModified(true);
    setFilePath(copy.sourcePath);
    m_fileStamp = FileStamp();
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

// Never under an open editor: the user ends the edit first (Enter keeps it, Esc drops it).
void TakeoffWindow::sortLines(int column, Qt::SortOrder order)
{
    if (column < 0)
        return;
    if (m_table->isEditing()) {
        showNotice(QStringLiteral("正在编辑单元格：按 Enter 或 Esc 结束编辑后再排序"));
        return;
    }
    if (!m_editor.sortLines(column, order))
        return;
    // The current cell has stayed on its line; it moves to the sorted column.
    m_table->goTo(m_model.index(std::max(0, m_table->currentIndex().row()), column));
    showNotice(QStringLiteral("已%1").arg(m_undoStack.text(m_undoStack.index() - 1)));
}

void TakeoffWindow::showHeaderMenu(int column, const QPoint &globalPosition)
{
    const QString header = m_model.headerData(column, Qt::Horizontal).toString();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menuColumnHeader"));
    menu.addAction(QStringLiteral("按“%1”升序排序").arg(header), this,
                   [this, column] { sortLines(column, Qt::AscendingOrder); });
    menu.addAction(QStringLiteral("按“%1”降序排序").arg(header), this,
                   [this, column] { sortLines(column, Qt::DescendingOrder); });
    menu.exec(globalPosition);
}

void TakeoffWindow::showAbout()
{
    TakeoffAboutDialog about(this);
    about.exec();
}

void TakeoffWindow::closeEvent(QCloseEvent *event)
{
    // What is typed in an open cell counts as typed: it is in the list the question is about.
    m_table->endEdit(true);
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
