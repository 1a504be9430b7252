#pragma once

#include "TakeoffWindow.h"

#include <QStringList>

#include <list>

// The program's list windows: one per file the command line names, or one with an empty list
// when none is named (or none of several could be read). A file that cannot be read says why;
// among several it gets no window.
class ListWindows
{
public:
    ListWindows(TakeoffPrompts &prompts, QSettings &settings, const QString &recoveryFolder,
                const QLocale &locale);

    // Opens and shows the windows; the first then offers any recovery copy once the event loop
    // runs.
    void open(const QStringList &files);
    const std::list<TakeoffWindow> &windows() const { return m_windows; }

private:
    TakeoffWindow &newWindow();

    TakeoffPrompts &m_prompts;
    QSettings &m_settings;
    QString m_recoveryFolder;
    QLocale m_locale;
    std::list<TakeoffWindow> m_windows;
};
