#pragma once

#include "CellEditHandler.h"
#include "LineChange.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

class QItemSelection;
class TakeoffTableModel;

// Turns the user's actions on the list into undo commands, one command per action, and hands
// each to the model, which runs it on its undo stack. A new action builds its lines here and
// performs one of the line commands (ChangeLinesCommand for cell texts, InsertLinesCommand,
// DeleteLinesCommand, MoveLinesCommand for whole lines). Edits typed in the table's cells come
// here too (the model's edit handler while the editor lives).
class TakeoffListEditor : public CellEditHandler
{
public:
    explicit TakeoffListEditor(TakeoffTableModel &model);
    ~TakeoffListEditor();
    TakeoffListEditor(const TakeoffListEditor &) = delete;
    TakeoffListEditor &operator=(const TakeoffListEditor &) = delete;

    // What a paste did: pasted rows that fell on lines, and lines it added.
    struct Pasted
    {
        int replaced = 0;
        int added = 0;
    };

    // Each is one undo command; false (none) when there was nothing to do.
    bool editCell(int row, int column, const QString &typed) override;
    std::optional<Pasted> pasteRows(int row, int column, const QList<QStringList> &rows);
    // Every editable cell of the selection set to one text (a single value pasted onto it).
    bool fillCells(const QItemSelection &cells, const QString &text);
    bool clearCells(const QItemSelection &cells);
    // Clears the cells as 剪切 (what a cut leaves behind once the clipboard holds them).
    bool cutCells(const QItemSelection &cells);
    // The lines in the order of one column's cells (LineSortOrder); false when already so.
    bool sortLines(int column, Qt::SortOrder order);
    bool insertBlankLines(int row, int count);
    bool duplicateLines(QList<int> rows);
    bool deleteLines(QList<int> rows);
    // destination: the run's first row after the move.
    bool moveLines(int first, int count, int destination);

private:
    tarvello::TakeoffLine withText(tarvello::TakeoffLine line, int column,
                                   const QString &text) const;
    tarvello::TakeoffLine pastedLine(int row, int column, const QStringList &fields) const;
    bool setCells(const QItemSelection &cells, const QString &text, const QString &action);
    void changeLines(const QString &action, std::vector<LineChange> changes,
                     std::vector<tarvello::TakeoffLine> appended);

    TakeoffTableModel &m_model;
};
