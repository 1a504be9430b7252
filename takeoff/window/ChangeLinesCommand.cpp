#include "ChangeLinesCommand.h"

#include "LineStore.h"

ChangeLinesCommand::ChangeLinesCommand(const QString &text, std::vector<LineChange> changes,
                                       std::vector<tarvello::TakeoffLine> appended, int appendRow)
    : LineUndoCommand(text)
    , m_changes(std::move(changes))
    , m_appended(std::move(appended))
    , m_appendRow(appendRow)
{
}

void ChangeLinesCommand::redoOn(LineStore &store)
{
    store.changeLines(m_changes, true);
    if (!m_appended.empty())
        store.insertLines(m_appendRow, m_appended);
}

void ChangeLinesCommand::undoOn(LineStore &store)
{
    if (!m_appended.empty())
        store.removeLines(m_appendRow, static_cast<int>(m_appended.size()));
    store.changeLines(m_changes, false);
}
