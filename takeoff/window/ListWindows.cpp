#include "ListWindows.h"

ListWindows::ListWindows(TakeoffPrompts &prompts, QSettings &settings,
                         const QString &recoveryFolder, const QLocale &locale)
    : m_prompts(prompts)
    , m_settings(settings)
    , m_recoveryFolder(recoveryFolder)
    , m_locale(locale)
{
}

TakeoffWindow &ListWindows::newWindow()
{
    return m_windows.emplace_back(m_prompts, m_settings, m_recoveryFolder, m_locale);
}

void ListWindows::open(const QStringList &files)
{
    for (const QString &file : files) {
        TakeoffWindow &window = newWindow();
        if (!window.openFile(file) && files.size() > 1) {
            m_windows.pop_back();
            continue;
        }
        window.show();
    }
    if (m_windows.empty())
        newWindow().show();
    TakeoffWindow &first = m_windows.front();
    QTimer::singleShot(0, &first, [&first] { first.offerRecovery(); });
}
