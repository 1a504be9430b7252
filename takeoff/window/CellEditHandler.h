#pragma once

#include <QString>

// Where the table model sends an edit typed in a cell (the view's setData): the list's editor,
// which makes it an undo command.
class CellEditHandler
{
public:
    // typed: as the user typed it, in the regional notation. False when the edit was refused.
    virtual bool editCell(int row, int column, const QString &typed) = 0;

protected:
    ~CellEditHandler() = default;
};
