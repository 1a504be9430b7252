#pragma once

#include "LineChange.h"

#include <vector>

// The changes a line command makes to the list it was pushed to, each re-evaluating only the
// lines it touches. The list model implements it privately: these are reached only from a
// command the undo stack runs, never past it.
class LineStore
{
public:
    // Each change's line as before (after = false) or after the action.
    virtual void changeLines(const std::vector<LineChange> &changes, bool after) = 0;
    virtual void insertLines(int row, std::vector<tarvello::TakeoffLine> lines) = 0;
    virtual std::vector<tarvello::TakeoffLine> removeLines(int row, int count) = 0;
    // destination: the run's first row after the move.
    virtual void moveLines(int row, int count, int destination) = 0;
    // The lines in a new order: row i gets the line that was at order[i].
    virtual void permuteLines(const std::vector<int> &order) = 0;

protected:
    ~LineStore() = default;
};
