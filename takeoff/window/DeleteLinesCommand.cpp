#include "DeleteLinesCommand.h"

#include "TakeoffTableModel.h"

DeleteLinesCommand::DeleteLinesCommand(TakeoffTableModel &model,
                                       const std::vector<std::pair<int, int>> &runs)
    : QUndoCommand(QStringLiteral("删除行"))
    , m_model(model)
    , m_runs(runs)
    , m_taken(runs.size())
{
}

void DeleteLinesCommand::redo()
{
    // Last run first, so the earlier runs' rows stay where they were.
    for (std::size_t i = m_runs.size(); i-- > 0;)
        m_taken[i] = m_model.applyRemove(m_runs[i].first, m_runs[i].second);
}

void DeleteLinesCommand::undo()
{
    for (std::size_t i = 0; i < m_runs.size(); ++i)
        m_model.applyInsert(m_runs[i].first, std::move(m_taken[i]));
    m_taken.assign(m_runs.size(), {});
}
