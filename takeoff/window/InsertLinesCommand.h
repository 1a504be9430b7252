#pragma once

#include "TakeoffLine.h"

#include <QUndoCommand>

#include <vector>

class TakeoffTableModel;

// Lines put into the list at one place (new blank lines, duplicates).
class InsertLinesCommand : public QUndoCommand
{
public:
    InsertLinesCommand(TakeoffTableModel &model, const QString &text, int row,
                       std::vector<tarvello::TakeoffLine> lines);

    void redo() override;
    void undo() override;

private:
    TakeoffTableModel &m_model;
    int m_row;
    std::vector<tarvello::TakeoffLine> m_lines;
};
