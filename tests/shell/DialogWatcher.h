#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Watches for dialogs that a page pane might open (alert boxes and the like), records their
// class names and closes them, so that a test never blocks on one. Windows listed as expected
// are left alone.
class DialogWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DialogWatcher(QObject *parent = nullptr);

    void expect(QWidget *window) { m_expected.append(window); }
    QStringList seen() const { return m_seen; }

private:
    void look();

    QTimer m_timer;
    QList<QWidget *> m_expected;
    QStringList m_seen;
};
