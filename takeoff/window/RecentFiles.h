#pragma once

#include <QObject>
#include <QStringList>

class QMenu;
class QSettings;

// The recently opened or saved lists, newest first, kept in the settings, and the 最近打开 menu
// that offers them (with 清除列表). Picking an entry reports it; what to do with a file that
// is gone is the owner's.
class RecentFiles : public QObject
{
    Q_OBJECT
public:
    static constexpr int Count = 8;

    RecentFiles(QSettings &settings, QMenu &menu, QObject *parent = nullptr);

    QStringList files() const;
    void add(const QString &path);
    void remove(const QString &path);
    void clear();

signals:
    void chosen(const QString &path);

private:
    void store(const QStringList &files);
    void rebuildMenu();

    QSettings &m_settings;
    QMenu &m_menu;
};
