#pragma once

class QSettings;

// The program's settings file, readable and writable by its owner alone (0600): it holds the
// seller's block and the files worked on. QSettings writes it anew with the permissions it
// finds, so the file is made (empty) with them before the first write, or given them.
class PrivateSettingsFile
{
public:
    static void protect(const QSettings &settings);
};
