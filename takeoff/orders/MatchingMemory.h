#pragma once

#include "ColumnChoice.h"

#include <QStringList>

#include <optional>

class QSettings;

// The column matchings the user chose for customers' headers, kept in the program's settings:
// one entry per header (its cells joined), the choice of each column by name. The window
// remembers and recalls them; the batch only recalls.
class MatchingMemory
{
public:
    // What was remembered for exactly this header; none where nothing was, or what was no longer
    // reads as one choice per column.
    static std::optional<ColumnChoices> recall(const QSettings &settings,
                                               const QStringList &header);
    static void remember(QSettings &settings, const QStringList &header,
                         const ColumnChoices &choices);
    // From the program's own settings, read only (a QCoreApplication need not exist).
    static std::optional<ColumnChoices> recallSaved(const QStringList &header);

    // The settings key of a header: the cells joined by tabs, escaped so that no slash makes a
    // group of it.
    static QString keyOf(const QStringList &header);
};
