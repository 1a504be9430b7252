#pragma once

#include "LineChange.h"
#include "RegionalNumbers.h"
#include "TakeoffList.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

class QItemSelection;
class QUndoStack;

namespace tarvello {
struct ShapeLayout;
}

// The take-off list as a table: one row per line, then one empty row where a new line is typed
// (it becomes a line only once something is typed in it). The columns are the list file's, its
// extra columns last. Numbers are shown and taken in the regional notation and stored as
// canonical text. Every user action becomes one command on the undo stack; the commands change
// the list through the apply functions, which re-evaluate only the lines they touch.
class TakeoffTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        // What an empty cell asks for on its line's shape ("直径d(mm)"); empty where nothing.
        PlaceholderRole = Qt::UserRole + 1,
    };

    TakeoffTableModel(const RegionalNumbers &numbers, QUndoStack &undoStack,
                      QObject *parent = nullptr);

    const tarvello::TakeoffList &list() const { return m_list; }
    // Replaces the whole list (a file opened, a new list); the undo stack is the caller's.
    void resetList(tarvello::TakeoffList list);
    int lineCount() const { return m_list.size(); }
    bool isNewLineRow(int row) const { return row == m_list.size(); }

    // The field a column shows; none for an extra column.
    std::optional<tarvello::TakeoffField> fieldAt(int column) const;
    bool isComputedColumn(int column) const;
    bool isNumericColumn(int column) const;
    // Whether a cell is one to type in on its line: editable, and not a dimension or section
    // class the line's shape does not take (unless something was typed there). Enter skips the
    // others.
    bool takesInput(int row, int column) const;
    // What a typed cell means on its line's shape: the calculator's caption of that input.
    QString caption(int row, int column) const;
    // The selected cells of each line the selection touches (the new-line row is no line) as
    // tab-separated rows for the clipboard: regional decimals, no grouping, figures and a
    // computed length included, a text a spreadsheet would run behind an apostrophe.
    struct CopiedCells
    {
        QString text;
        int rows = 0;
    };
    CopiedCells copiedCells(const QItemSelection &cells) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An edit: one undo command when the text changes.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // User actions, one undo command each; false when there was nothing to do.
    bool pasteRows(int row, int column, const QList<QStringList> &rows);
    // Every editable cell of the selection set to one text (a single value pasted onto it).
    bool fillCells(const QItemSelection &cells, const QString &text);
    bool clearCells(const QItemSelection &cells);
    bool insertBlankLines(int row, int count);
    bool duplicateLines(QList<int> rows);
    bool deleteLines(QList<int> rows);
    bool moveLines(int first, int count, int destination);

    // The changes the undo commands make.
    void applyLines(const std::vector<LineChange> &changes, bool after);
    void applyInsert(int row, std::vector<tarvello::TakeoffLine> lines);
    std::vector<tarvello::TakeoffLine> applyRemove(int row, int count);
    void applyMove(int row, int count, int destination);

signals:
    // 合计 or the count of lines in error may have changed.
    void totalsChanged();

private:
    QString storedText(int row, int column) const;
    QString shownText(int row, int column) const;
    void appendCopiedText(std::string &out, int row, int column) const;
    QString textToStore(int column, const QString &typed) const;
    const tarvello::ShapeLayout *layoutOf(int row) const;
    QVariant toolTip(int row, int column) const;
    QVariant lineHeader(int section, int role) const;
    QVariant columnMeanings(int column) const;
    tarvello::TakeoffLine withText(tarvello::TakeoffLine line, int column,
                                   const QString &text) const;
    bool setCells(const QItemSelection &cells, const QString &text, const QString &action);
    void pushChanges(const QString &text, std::vector<LineChange> changes,
                     std::vector<tarvello::TakeoffLine> appended);
    void rowsChanged(int first, int last);
    // After lines were inserted or removed at row; atEnd: where the new-line row was.
    void lineCountChanged(int row, bool atEnd);

    const RegionalNumbers &m_numbers;
    QUndoStack &m_undoStack;
    tarvello::TakeoffList m_list;
    QIcon m_errorIcon;
};
