#include "InsertLinesCommand.h"

#include "LineStore.h"

InsertLinesCommand::InsertLinesCommand(const QString &text, int row,
                                       std::vector<tarvello::TakeoffLine> lines)
    : LineUndoCommand(text)
    , m_row(row)
    , m_lines(std::move(lines))
{
}

void InsertLinesCommand::redoOn(LineStore &store)
{
    store.insertLines(m_row, m_lines);
}

void InsertLinesCommand::undoOn(LineStore &store)
{
    store.removeLines(m_row, static_cast<int>(m_lines.size()));
}
