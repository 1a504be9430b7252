#pragma once

#include <QUndoCommand>

class LineStore;

// One user action on the list's lines, as the undo stack holds it: done and undone on the list
// that took it (TakeoffTableModel::perform), which is the only way to reach that list's lines.
class LineUndoCommand : public QUndoCommand
{
public:
    explicit LineUndoCommand(const QString &text);

    // The list the command acts on; set by the list as it takes the command.
    void actOn(LineStore &store) { m_store = &store; }

    void redo() final;
    void undo() final;

protected:
    virtual void redoOn(LineStore &store) = 0;
    virtual void undoOn(LineStore &store) = 0;

private:
    LineStore *m_store = nullptr;
};
