#pragma once

#include "RecoveryStore.h"
#include "TakeoffFile.h"

class QWidget;
class TakeoffPrompts;

// A recovery copy that cannot be read as a whole (a damaged disk, a stray byte): it is kept,
// renamed aside where no later session offers it again, and the lines read before the damage
// are offered in its place.
class DamagedRecoveryCopy
{
public:
    // The suffix a damaged copy is kept under, beside the copies.
    static constexpr const char *KeptSuffix = ".damaged";

    // Says what happened; true when the user takes the readable lines, which opened then holds.
    // The copy's companions go either way.
    static bool offer(QWidget *owner, TakeoffPrompts &prompts, const RecoveryCopy &copy,
                      OpenedList &opened);
    // The lines before the first damage, with the extra columns' names.
    static tarvello::TakeoffList readableLines(const QString &path);
};
