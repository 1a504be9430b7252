#pragma once

#include "LineChange.h"

#include <QUndoCommand>

#include <vector>

class TakeoffTableModel;

// A user action that changes the text of cells (an edit, a paste, clearing cells): the lines it
// touches before and after, and the lines it adds at the end of the list.
class ChangeLinesCommand : public QUndoCommand
{
public:
    ChangeLinesCommand(TakeoffTableModel &model, const QString &text,
                       std::vector<LineChange> changes,
                       std::vector<tarvello::TakeoffLine> appended);

    void redo() override;
    void undo() override;

private:
    TakeoffTableModel &m_model;
    std::vector<LineChange> m_changes;
    std::vector<tarvello::TakeoffLine> m_appended;
    int m_appendRow;
};
