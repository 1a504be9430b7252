#include "LineUndoCommand.h"

#include "LineStore.h"

LineUndoCommand::LineUndoCommand(const QString &text)
    : QUndoCommand(text)
{
}

void LineUndoCommand::redo()
{
    if (m_store)
        redoOn(*m_store);
}

void LineUndoCommand::undo()
{
    if (m_store)
        undoOn(*m_store);
}
