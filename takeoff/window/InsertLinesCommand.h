#pragma once

#include "LineUndoCommand.h"
#include "TakeoffLine.h"

#include <vector>

// Lines put into the list at one place (new blank lines, duplicates).
class InsertLinesCommand : public LineUndoCommand
{
public:
    InsertLinesCommand(const QString &text, int row, std::vector<tarvello::TakeoffLine> lines);

protected:
    void redoOn(LineStore &store) override;
    void undoOn(LineStore &store) override;

private:
    int m_row;
    std::vector<tarvello::TakeoffLine> m_lines;
};
