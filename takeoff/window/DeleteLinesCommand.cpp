#include "DeleteLinesCommand.h"

#include "LineStore.h"

DeleteLinesCommand::DeleteLinesCommand(const std::vector<std::pair<int, int>> &runs)
    : LineUndoCommand(QStringLiteral("删除行"))
    , m_runs(runs)
    , m_taken(runs.size())
{
}

void DeleteLinesCommand::redoOn(LineStore &store)
{
    // Last run first, so the earlier runs' rows stay where they were.
    for (std::size_t i = m_runs.size(); i-- > 0;)
        m_taken[i] = store.removeLines(m_runs[i].first, m_runs[i].second);
}

void DeleteLinesCommand::undoOn(LineStore &store)
{
    for (std::size_t i = 0; i < m_runs.size(); ++i)
        store.insertLines(m_runs[i].first, std::move(m_taken[i]));
    m_taken.assign(m_runs.size(), {});
}
