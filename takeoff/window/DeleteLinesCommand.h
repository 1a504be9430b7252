#pragma once

#include "LineUndoCommand.h"
#include "TakeoffLine.h"

#include <utility>
#include <vector>

// Lines taken out of the list, in runs of consecutive rows (a selection need not be one run).
class DeleteLinesCommand : public LineUndoCommand
{
public:
    // Runs as first row and count, ascending and not overlapping.
    explicit DeleteLinesCommand(const std::vector<std::pair<int, int>> &runs);

protected:
    void redoOn(LineStore &store) override;
    void undoOn(LineStore &store) override;

private:
    std::vector<std::pair<int, int>> m_runs;
    std::vector<std::vector<tarvello::TakeoffLine>> m_taken; // per run, filled by redo
};
