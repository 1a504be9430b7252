#pragma once

#include "TakeoffLine.h"

#include <QUndoCommand>

#include <utility>
#include <vector>

class TakeoffTableModel;

// Lines taken out of the list, in runs of consecutive rows (a selection need not be one run).
class DeleteLinesCommand : public QUndoCommand
{
public:
    // Runs as first row and count, ascending and not overlapping.
    DeleteLinesCommand(TakeoffTableModel &model, const std::vector<std::pair<int, int>> &runs);

    void redo() override;
    void undo() override;

private:
    TakeoffTableModel &m_model;
    std::vector<std::pair<int, int>> m_runs;
    std::vector<std::vector<tarvello::TakeoffLine>> m_taken; // per run, filled by redo
};
