#pragma once

#include "LineUndoCommand.h"

#include <vector>

// The lines put in a sorted order, and back: the permutation and its inverse, nothing else.
class SortLinesCommand : public LineUndoCommand
{
public:
    // order: row i of the sorted list holds the line that was at order[i].
    SortLinesCommand(const QString &text, std::vector<int> order);

protected:
    void redoOn(LineStore &store) override;
    void undoOn(LineStore &store) override;

private:
    std::vector<int> m_order;
    std::vector<int> m_inverse;
};
