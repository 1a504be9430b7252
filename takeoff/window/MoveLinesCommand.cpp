#include "MoveLinesCommand.h"

#include "LineStore.h"

MoveLinesCommand::MoveLinesCommand(int first, int count, int destination)
    : LineUndoCommand(QStringLiteral("移动行"))
    , m_first(first)
    , m_count(count)
    , m_destination(destination)
{
}

void MoveLinesCommand::redoOn(LineStore &store)
{
    store.moveLines(m_first, m_count, m_destination);
}

void MoveLinesCommand::undoOn(LineStore &store)
{
    store.moveLines(m_destination, m_count, m_first);
}
