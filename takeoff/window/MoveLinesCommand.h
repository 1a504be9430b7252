#pragma once

#include "LineUndoCommand.h"

// A run of lines moved to another place in the list.
class MoveLinesCommand : public LineUndoCommand
{
public:
    // destination: the run's first row after the move.
    MoveLinesCommand(int first, int count, int destination);

protected:
    void redoOn(LineStore &store) override;
    void undoOn(LineStore &store) override;

private:
    int m_first;
    int m_count;
    int m_destination;
};
