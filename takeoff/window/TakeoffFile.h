#pragma once

#include "TakeoffList.h"

#include <QString>
#include <QStringList>

// A list file read into a list, or why it could not be.
struct OpenedList
{
    bool readable = false;
    QString failure; // why the file is not a readable list
    tarvello::TakeoffList list;
    QStringList notes; // the reader's problems with lines, "警告：第 5 行，总重：…"
    long long noteCount = 0; // all of them; notes holds the first few
};

// Reads and writes list files for the window, through the core's reader and writer.
class TakeoffFile
{
public:
    static constexpr int ShownNotes = 10;

    static OpenedList read(const QString &path);
    // Writes atomically (blank lines, which count for nothing, are left out). Returns the
    // reason when the list could not be written (an existing file then stays as it was).
    static QString write(const QString &path, const tarvello::TakeoffList &list);
};
