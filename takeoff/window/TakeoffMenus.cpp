#include "TakeoffMenus.h"

#include "ActionText.h"
#include "ExportIconEngine.h"
#include "ProgramTexts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

TakeoffMenus::TakeoffMenus(QMainWindow &window, QUndoStack &undoStack, const Handlers &handlers)
    : m_window(window)
{
    ToolBarActions actions = createFileMenu(handlers);
    // The tool bar: 新建 打开 保存 | 撤销 重做 | lines | exports.
    const ToolBarActions exports = actions.mid(3);
    actions = actions.mid(0, 3);
    actions << nullptr << createEditMenu(undoStack, handlers) << nullptr << exports;
    createHelpMenu(handlers);
    createToolBar(actions);
}

QIcon TakeoffMenus::icon(const char *themeName, QStyle::StandardPixmap fallback) const
{
    return QIcon::fromTheme(QString::fromLatin1(themeName),
                            m_window.style()->standardIcon(fallback));
}

QAction *TakeoffMenus::addEntry(QMenu *menu, const char *objectName, const QString &text,
                                const QList<QKeySequence> &shortcuts, const Handler &handler)
{
    auto *action = new QAction(text, &m_window);
    action->setObjectName(QString::fromLatin1(objectName));
    // Tool buttons show the name without its menu mnemonic and dots: "插入行", not "插入行(&I)".
    action->setIconText(ActionText::withoutMnemonic(text));
    action->setShortcuts(shortcuts);
    action->setToolTip(
        shortcuts.isEmpty()
            ? action->iconText()
            : QStringLiteral("%1 (%2)").arg(action->iconText(),
                                            shortcuts.first().toString(QKeySequence::NativeText)));
    QObject::connect(action, &QAction::triggered, &m_window, handler);
    menu->addAction(action);
    return action;
}

// 新建 打开 保存, then the exports: the tool bar's file actions.
TakeoffMenus::ToolBarActions TakeoffMenus::createFileMenu(const Handlers &handlers)
{
    QMenu *file = m_window.menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction *newAction =
        addEntry(file, "actNew", QStringLiteral("新建(&N)"), {QKeySequence::New}, handlers.newList);
    newAction->setIcon(icon("document-new", QStyle::SP_FileIcon));
    QAction *open = addEntry(file, "actOpen", QStringLiteral("打开(&O)..."), {QKeySequence::Open},
                             handlers.open);
    open->setIcon(icon("document-open", QStyle::SP_DialogOpenButton));
    m_recentMenu = file->addMenu(QStringLiteral("最近打开(&R)"));
    m_recentMenu->setObjectName(QStringLiteral("menuRecent"));
    file->addSeparator();
    QAction *save =
        addEntry(file, "actSave", QStringLiteral("保存(&S)"), {QKeySequence::Save}, handlers.save);
    save->setIcon(icon("document-save", QStyle::SP_DialogSaveButton));
    addEntry(file, "actSaveAs", QStringLiteral("另存为(&A)..."),
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, handlers.saveAs);
    file->addSeparator();
    QAction *excel = addEntry(file, "actExportExcel", QStringLiteral("导出 Excel(&E)..."), {},
                              handlers.exportExcel);
    excel->setIcon(QIcon(new ExportIconEngine(QStringLiteral("XLS"))));
    QAction *pdf =
        addEntry(file, "actExportPdf", QStringLiteral("导出 PDF(&D)..."), {}, handlers.exportPdf);
    pdf->setIcon(QIcon(new ExportIconEngine(QStringLiteral("PDF"))));
    QAction *print = addEntry(file, "actPrint", QStringLiteral("打印(&P)..."),
                              {QKeySequence::Print}, handlers.print);
    print->setIcon(icon("document-print", QStyle::SP_ComputerIcon));
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("退出(&X)"), &m_window, &QWidget::close);
    quit->setObjectName(QStringLiteral("actQuit"));
    quit->setShortcut(QKeySequence::Quit);
    return {newAction, open, save, excel, pdf, print};
}

// 撤销 重做, then the line actions: the tool bar's edit actions.
TakeoffMenus::ToolBarActions TakeoffMenus::createEditMenu(QUndoStack &undoStack,
                                                          const Handlers &handlers)
{
    QMenu *edit = m_window.menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    QAction *undo = undoStack.createUndoAction(&m_window, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setIcon(icon("edit-undo", QStyle::SP_ArrowBack));
    QAction *redo = undoStack.createRedoAction(&m_window, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("actRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setIcon(icon("edit-redo", QStyle::SP_ArrowForward));
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    addEntry(edit, "actCut", QStringLiteral("剪切(&T)"), {QKeySequence::Cut}, handlers.cut);
    addEntry(edit, "actCopy", QStringLiteral("复制(&C)"), {QKeySequence::Copy}, handlers.copy);
    addEntry(edit, "actCopyWithHeader", QStringLiteral("复制（含表头）(&H)"),
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, handlers.copyWithHeader);
    addEntry(edit, "actPaste", QStringLiteral("粘贴(&V)"), {QKeySequence::Paste}, handlers.paste);
    addEntry(edit, "actClear", QStringLiteral("清除内容(&L)"), {QKeySequence(Qt::Key_Delete)},
             handlers.clear);
    addEntry(edit, "actFind", QStringLiteral("查找(&F)..."), {QKeySequence::Find}, handlers.find);
    createSortMenu(edit, handlers);
    edit->addSeparator();
    ToolBarActions actions{undo, redo, nullptr};
    return actions << createLineEntries(edit, handlers);
}

// 插入行 删除行 上移行 下移行 for the tool bar; 重复行 only in the menu.
TakeoffMenus::ToolBarActions TakeoffMenus::createLineEntries(QMenu *edit, const Handlers &handlers)
{
    QAction *insert =
        addEntry(edit, "actInsertLine", QStringLiteral("插入行(&I)"),
                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                 handlers.insertLine);
    insert->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    addEntry(edit, "actDuplicateLine", QStringLiteral("重复行(&U)"),
             {QKeySequence(Qt::CTRL | Qt::Key_D)}, handlers.duplicateLines);
    QAction *remove = addEntry(edit, "actDeleteLine", QStringLiteral("删除行(&D)"),
                               {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, handlers.deleteLines);
    remove->setIcon(icon("list-remove", QStyle::SP_TrashIcon));
    QAction *up = addEntry(edit, "actMoveUp", QStringLiteral("上移行"),
                           {QKeySequence(Qt::ALT | Qt::Key_Up)}, handlers.moveUp);
    up->setIcon(icon("go-up", QStyle::SP_ArrowUp));
    QAction *down = addEntry(edit, "actMoveDown", QStringLiteral("下移行"),
                             {QKeySequence(Qt::ALT | Qt::Key_Down)}, handlers.moveDown);
    down->setIcon(icon("go-down", QStyle::SP_ArrowDown));
    return {insert, remove, up, down};
}

// 编辑 → 排序, by the current cell's column (the column headers' menu offers the same).
void TakeoffMenus::createSortMenu(QMenu *edit, const Handlers &handlers)
{
    QMenu *sort = edit->addMenu(QStringLiteral("排序(&O)"));
    sort->setObjectName(QStringLiteral("menuSort"));
    addEntry(sort, "actSortAscending", QStringLiteral("按当前列升序(&A)"), {},
             handlers.sortAscending);
    addEntry(sort, "actSortDescending", QStringLiteral("按当前列降序(&D)"), {},
             handlers.sortDescending);
}

void TakeoffMenus::createHelpMenu(const Handlers &handlers)
{
    QMenu *help = m_window.menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    addEntry(help, "actHelp", QStringLiteral("使用说明(&H)"), {QKeySequence::HelpContents},
             handlers.help);
    addEntry(help, "actAbout", QStringLiteral("关于 %1(&A)").arg(ProgramTexts::programName()), {},
             handlers.about);
}

void TakeoffMenus::createToolBar(const ToolBarActions &actions)
{
    QToolBar *bar = m_window.addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    for (QAction *action : actions) {
        if (action)
            bar->addAction(action);
        else
            bar->addSeparator();
    }
}
