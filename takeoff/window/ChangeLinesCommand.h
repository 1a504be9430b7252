#pragma once

#include "LineChange.h"
#include "LineUndoCommand.h"

#include <vector>

// A user action that changes the text of cells (an edit, a paste, clearing cells): the lines it
// touches before and after, and the lines it adds at the end of the list.
class ChangeLinesCommand : public LineUndoCommand
{
public:
    // appendRow: the list's length when the action was taken, where appended lines go.
    ChangeLinesCommand(const QString &text, std::vector<LineChange> changes,
                       std::vector<tarvello::TakeoffLine> appended, int appendRow);

protected:
    void redoOn(LineStore &store) override;
    void undoOn(LineStore &store) override;

private:
    std::vector<LineChange> m_changes;
    std::vector<tarvello::TakeoffLine> m_appended;
    int m_appendRow;
};
