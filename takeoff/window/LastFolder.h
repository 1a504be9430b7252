#pragma once

#include <QString>

class QSettings;

// The folder of the last list opened, saved or exported, kept in the settings: where the next
// file dialog starts.
class LastFolder
{
public:
    explicit LastFolder(QSettings &settings);

    // The home folder when none is kept or the kept one is gone.
    QString path() const;
    void remember(const QString &filePath);

private:
    QSettings &m_settings;
};
