#pragma once

#include <QUndoCommand>

class TakeoffTableModel;

// A run of lines moved to another place in the list.
class MoveLinesCommand : public QUndoCommand
{
public:
    // destination: the run's first row after the move.
    MoveLinesCommand(TakeoffTableModel &model, int first, int count, int destination);

    void redo() override;
    void undo() override;

private:
    TakeoffTableModel &m_model;
    int m_first;
    int m_count;
    int m_destination;
};
