#include "RecentFiles.h"

#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

const QString RecentFilesKey = QStringLiteral("recentFiles");

} // namespace

RecentFiles::RecentFiles(QSettings &settings, QMenu &menu, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_menu(menu)
{
    // Settings written by hand or by an older program may hold any number: the start reads
    // only the first Count and writes back those.
    if (m_settings.value(RecentFilesKey).toStringList().size() > Count)
        store(files());
    else
        rebuildMenu();
}

QStringList RecentFiles::files() const
{
    return m_settings.value(RecentFilesKey).toStringList().mid(0, Count);
}

void RecentFiles::add(const QString &path)
{
    QStringList recent = files();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > Count)
        recent.removeLast();
    store(recent);
}

void RecentFiles::remove(const QString &path)
{
    QStringList recent = files();
    recent.removeAll(path);
    store(recent);
}

void RecentFiles::clear()
{
    m_settings.remove(RecentFilesKey);
    rebuildMenu();
}

void RecentFiles::store(const QStringList &files)
{
    m_settings.setValue(RecentFilesKey, files);
    rebuildMenu();
}

void RecentFiles::rebuildMenu()
{
    m_menu.clear();
    const QStringList recent = files();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction *entry =
            m_menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()),
                             this, [this, path] { emit chosen(path); });
        entry->setToolTip(path);
        entry->setStatusTip(path);
    }
    if (!recent.isEmpty()) {
        m_menu.addSeparator();
        QAction *clearAction =
            m_menu.addAction(QStringLiteral("清除列表"), this, [this] { clear(); });
        clearAction->setObjectName(QStringLiteral("actClearRecent"));
    }
    m_menu.setEnabled(!recent.isEmpty());
}
