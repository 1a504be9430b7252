#include "MoveLinesCommand.h"

#include "TakeoffTableModel.h"

MoveLinesCommand::MoveLinesCommand(TakeoffTableModel &model, int first, int count, int destination)
    : QUndoCommand(QStringLiteral("移动行"))
    , m_model(model)
    , m_first(first)
    , m_count(count)
    , m_destination(destination)
{
}

void MoveLinesCommand::redo()
{
    m_model.applyMove(m_first, m_count, m_destination);
}

void MoveLinesCommand::undo()
{
    m_model.applyMove(m_destination, m_count, m_first);
}
