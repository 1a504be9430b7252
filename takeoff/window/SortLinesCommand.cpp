#include "SortLinesCommand.h"

#include "LineStore.h"

SortLinesCommand::SortLinesCommand(const QString &text, std::vector<int> order)
    : LineUndoCommand(text)
    , m_order(std::move(order))
    , m_inverse(m_order.size())
{
    for (std::size_t row = 0; row < m_order.size(); ++row)
        m_inverse[static_cast<std::size_t>(m_order[row])] = static_cast<int>(row);
}

void SortLinesCommand::redoOn(LineStore &store)
{
    store.permuteLines(m_order);
}

void SortLinesCommand::undoOn(LineStore &store)
{
    store.permuteLines(m_inverse);
}
