#include "LineCommand.h"

#include "LineStore.h"

LineCommand::LineCommand(const QString &text)
    : QUndoCommand(text)
{
}

void LineCommand::redo()
{
    if (m_store)
        redoOn(*m_store);
}

void LineCommand::undo()
{
    if (m_store)
        undoOn(*m_store);
}
