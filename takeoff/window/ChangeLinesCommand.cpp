#include "ChangeLinesCommand.h"

#include "TakeoffTableModel.h"

ChangeLinesCommand::ChangeLinesCommand(TakeoffTableModel &model, const QString &text,
                                       std::vector<LineChange> changes,
                                       std::vector<tarvello::TakeoffLine> appended)
    : QUndoCommand(text)
    , m_model(model)
    , m_changes(std::move(changes))
    , m_appended(std::move(appended))
    , m_appendRow(model.lineCount())
{
}

void ChangeLinesCommand::redo()
{
    m_model.applyLines(m_changes, true);
    if (!m_appended.empty())
        m_model.applyInsert(m_appendRow, m_appended);
}

void ChangeLinesCommand::undo()
{
    if (!m_appended.empty())
        m_model.applyRemove(m_appendRow, static_cast<int>(m_appended.size()));
    m_model.applyLines(m_changes, false);
}
