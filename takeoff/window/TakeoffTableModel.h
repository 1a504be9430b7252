#pragma once

#include "LineStore.h"
#include "RegionalNumbers.h"
#include "SizeReading.h"
#include "TakeoffList.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CellEditHandler;
class LineUndoCommand;
class QUndoStack;

namespace tarvello {
struct ShapeLayout;
}

// The take-off list as a table: one row per line, then one empty row where a new line is typed
// (it becomes a line only once something is typed in it). The columns are the list file's, its
// extra columns last. Numbers are shown and taken in the regional notation and stored as
// canonical text. The lines change only through line commands the model runs on its undo stack
// (perform); they reach the list through its LineStore side, which re-evaluates only the lines
// they touch and which no one else can call. An edit typed in a cell goes to the edit handler
// (the list's editor), which makes the command; without one the table is read-only.
class TakeoffTableModel : public QAbstractTableModel, private LineStore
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
    // Replaces the whole list (a file opened, a new list) and forgets the undo history.
    void resetList(tarvello::TakeoffList list);
    // Takes a user action onto the undo stack, which does it (and later undoes it) on this list.
    void perform(std::unique_ptr<LineUndoCommand> command);
    void setEditHandler(CellEditHandler *handler) { m_editHandler = handler; }
    int lineCount() const { return m_list.size(); }
    bool isNewLineRow(int row) const { return row == m_list.size(); }

    // The field a column shows; none for an extra column.
    std::optional<tarvello::TakeoffField> fieldAt(int column) const;
    bool isComputedColumn(int column) const;
    bool isNumericColumn(int column) const;
    // Whether a cell is one Enter stops at on its line: editable, and something the line still
    // needs (see lineNeeds), unless something was typed there. Tab reaches every cell.
    bool takesInput(int row, int column) const;
    // What a typed cell means on its line's shape: the calculator's caption of that input.
    QString caption(int row, int column) const;
    // The text a cell stores for what was typed in it: numbers in canonical notation.
    QString textToStore(int column, const QString &typed) const;
    QString storedText(int row, int column) const;
    // A cell as the table shows it, in UTF-8, appended: the find bar's pass over every cell.
    void appendShownText(std::string &out, int row, int column) const;

    // The line being typed: the one an edit was typed in, until the cursor leaves it
    // (currentRowChanged) or the list is saved or exported (endTyping). While it is typed, a
    // line whose only fault is a needed field still empty is unfinished, not in error.
    void currentRowChanged(int row);
    void endTyping();
    bool isUnfinished(int row) const;
    // The lines in error as 合计 counts them: an unfinished line is not one.
    long long errorLines() const;

    // The line whose 计价单位 the 单价 header shows ("单价(元/吨)"); -1 for none.
    void setPriceHeaderRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An edit, handed to the edit handler (one undo command when the text changes).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // 合计 or the count of lines in error may have changed.
    void totalsChanged();

private:
    enum class LineMark { None, Unfinished, Error };

    // What the line commands do (LineStore).
    void changeLines(const std::vector<LineChange> &changes, bool after) override;
    void insertLines(int row, std::vector<tarvello::TakeoffLine> lines) override;
    std::vector<tarvello::TakeoffLine> removeLines(int row, int count) override;
    void moveLines(int row, int count, int destination) override;
    void permuteLines(const std::vector<int> &order) override;

    QString shownText(int row, int column) const;
    const tarvello::ShapeLayout *layoutOf(int row) const;
    // Whether a typed field is one the line needs, whatever it holds now: not a dimension or
    // section class its shape does not take, not 密度 for a grade the program knows, not 目标重量
    // once 长度 and 件数 are typed, not the 尺寸 (nor 长度, where it gives one) of a 规格 the
    // line reads its section from.
    bool lineNeeds(int row, tarvello::TakeoffField field) const;
    // The reading of a 规格 that gives the line its section (its 尺寸 all empty); none otherwise.
    std::optional<tarvello::SizeReading> sectionFromSizeText(int row) const;
    bool isTyped(int row, tarvello::TakeoffField field) const;
    void setTypingRow(int row);
    LineMark lineMark(int row) const;
    QVariant toolTip(int row, int column) const;
    QVariant lineHeader(int section, int role) const;
    QVariant columnMeanings(int column) const;
    QString priceHeader() const;
    void rowsChanged(int first, int last);
    // After lines were inserted or removed at row; atEnd: where the new-line row was.
    void lineCountChanged(int row, bool atEnd);

    const RegionalNumbers &m_numbers;
    QUndoStack &m_undoStack;
    CellEditHandler *m_editHandler = nullptr;
    tarvello::TakeoffList m_list;
    int m_priceHeaderRow = -1;
    QIcon m_errorIcon;
    QIcon m_unfinishedIcon;
    QIcon m_noMarkIcon;
    int m_typingRow = -1;
};
