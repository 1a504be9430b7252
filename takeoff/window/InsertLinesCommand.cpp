#include "InsertLinesCommand.h"

#include "TakeoffTableModel.h"

InsertLinesCommand::InsertLinesCommand(TakeoffTableModel &model, const QString &text, int row,
                                       std::vector<tarvello::TakeoffLine> lines)
    : QUndoCommand(text)
    , m_model(model)
    , m_row(row)
    , m_lines(std::move(lines))
{
}

void InsertLinesCommand::redo()
{
    m_model.applyInsert(m_row, m_lines);
}

void InsertLinesCommand::undo()
{
    m_model.applyRemove(m_row, static_cast<int>(m_lines.size()));
}
