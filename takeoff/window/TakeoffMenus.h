#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStyle>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QUndoStack;

// The list window's menus (文件, 编辑, 帮助) and tool bar: every action with its object name (what
// tests find it by), text, shortcuts and icon, triggering the window's handler. A new user
// action gets a handler in Handlers and an entry in one of the menu functions.
class TakeoffMenus
{
public:
    using Handler = std::function<void()>;
    struct Handlers
    {
        Handler newList, open, save, saveAs, exportExcel, exportPdf, print;
        Handler cut, copy, copyWithHeader, paste, clear, find;
        Handler sortAscending, sortDescending; // by the current cell's column
        Handler insertLine, duplicateLines, deleteLines, moveUp, moveDown;
        Handler help, about;
    };

    // Builds the menus and the tool bar into window; undo and redo come from undoStack.
    TakeoffMenus(QMainWindow &window, QUndoStack &undoStack, const Handlers &handlers);

    // 文件 → 最近打开, for the recent files to fill.
    QMenu &recentMenu() const { return *m_recentMenu; }

private:
    // The tool bar's actions in order, nullptr for a separator.
    using ToolBarActions = QList<QAction *>;

    ToolBarActions createFileMenu(const Handlers &handlers);
    ToolBarActions createEditMenu(QUndoStack &undoStack, const Handlers &handlers);
    ToolBarActions createLineEntries(QMenu *edit, const Handlers &handlers);
    void createSortMenu(QMenu *edit, const Handlers &handlers);
    void createHelpMenu(const Handlers &handlers);
    void createToolBar(const ToolBarActions &actions);
    QAction *addEntry(QMenu *menu, const char *objectName, const QString &text,
                      const QList<QKeySequence> &shortcuts, const Handler &handler);
    // A theme icon, or the style's own where the theme has none.
    QIcon icon(const char *themeName, QStyle::StandardPixmap fallback) const;

    QMainWindow &m_window;
    QMenu *m_recentMenu = nullptr;
};
