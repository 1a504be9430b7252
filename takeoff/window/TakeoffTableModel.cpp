#include "TakeoffTableModel.h"

#include "ChangeLinesCommand.h"
#include "DeleteLinesCommand.h"
#include "InsertLinesCommand.h"
#include "LineEvaluator.h"
#include "MoveLinesCommand.h"
#include "ShapeCatalogue.h"
#include "TabSeparatedText.h"
#include "TakeoffLineBuilder.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QItemSelection>
#include <QStyle>
#include <QUndoStack>

#include <algorithm>

using tarvello::LineFigures;
using tarvello::TakeoffColumns;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;

namespace {

// The cell a line's error names: a pale red that keeps the text readable.
const QColor ErrorBackground(255, 222, 222);

// Calls visit(row, columns) for each row the selection touches below endRow, in ascending order,
// with that row's selected columns ascending. Rows between two range edges share one column set,
// so a select-all of a long list costs one pass over its rows, not a model index per cell.
template<typename Visit>
void forEachSelectedRow(const QItemSelection &selection, int endRow, Visit visit)
{
    std::vector<int> edges;
    for (const QItemSelectionRange &range : selection) {
        edges.push_back(range.top());
        edges.push_back(range.bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<int> columns;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int first = edges[i];
        const int end = std::min(edges[i + 1], endRow);
        columns.clear();
        for (const QItemSelectionRange &range : selection) {
            if (range.top() <= first && first <= range.bottom()) {
                for (int column = range.left(); column <= range.right(); ++column)
                    columns.push_back(column);
            }
        }
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        for (int row = first; row < end; ++row)
            visit(row, columns);
    }
}

// Consecutive rows as (first, count), ascending, duplicates dropped.
std::vector<std::pair<int, int>> runsOf(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::pair<int, int>> runs;
    for (int row : rows) {
        if (!runs.empty() && runs.back().first + runs.back().second == row)
            ++runs.back().second;
        else
            runs.emplace_back(row, 1);
    }
    return runs;
}

} // namespace

TakeoffTableModel::TakeoffTableModel(const RegionalNumbers &numbers, QUndoStack &undoStack,
                                     QObject *parent)
    : QAbstractTableModel(parent)
    , m_numbers(numbers)
    , m_undoStack(undoStack)
    , m_errorIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

void TakeoffTableModel::resetList(tarvello::TakeoffList list)
{
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
    emit totalsChanged();
}

std::optional<TakeoffField> TakeoffTableModel::fieldAt(int column) const
{
    if (column >= 0 && column < TakeoffColumns::Count)
        return static_cast<TakeoffField>(column);
    return std::nullopt;
}

bool TakeoffTableModel::isComputedColumn(int column) const
{
    const auto field = fieldAt(column);
    return field && TakeoffColumns::isComputed(*field);
}

bool TakeoffTableModel::isNumericColumn(int column) const
{
    const auto field = fieldAt(column);
    return field && (TakeoffColumns::isNumeric(*field) || TakeoffColumns::isComputed(*field));
}

const tarvello::ShapeLayout *TakeoffTableModel::layoutOf(int row) const
{
    // The evaluation has found the shape already, as it reads it (trimmed).
    return isNewLineRow(row) ? nullptr
                             : tarvello::ShapeCatalogue::lookup(m_list.figures(row).shape);
}

QString TakeoffTableModel::caption(int row, int column) const
{
    const auto field = fieldAt(column);
    if (!field)
        return {};
    if (*field == TakeoffField::Length)
        return QString::fromUtf8(tarvello::ShapeCatalogue::LengthCaption);
    const tarvello::ShapeLayout *layout = layoutOf(row);
    if (!layout)
        return {};
    const std::optional<std::string_view> text = TakeoffColumns::caption(*layout, *field);
    if (!text)
        return {};
    // "槽钢型号类别:" is a label's caption; a cell names its content without the colon.
    QString meaning = QString::fromUtf8(*text);
    while (meaning.endsWith(u':') || meaning.endsWith(u'：'))
        meaning.chop(1);
    return meaning;
}

bool TakeoffTableModel::takesInput(int row, int column) const
{
    if (!(flags(index(row, column)) & Qt::ItemIsEditable))
        return false;
    const auto field = fieldAt(column);
    const bool shapeDependent =
        field && (*field == TakeoffField::Dimension2 || *field == TakeoffField::Dimension3 ||
                  *field == TakeoffField::SectionClass);
    if (!shapeDependent || !layoutOf(row))
        return true;
    return !caption(row, column).isEmpty() || !storedText(row, column).isEmpty();
}

QString TakeoffTableModel::storedText(int row, int column) const
{
    if (isNewLineRow(row))
        return {};
    const TakeoffLine &line = m_list.line(row);
    const auto field = fieldAt(column);
    if (field)
        return QString::fromUtf8(line.field(*field));
    return QString::fromUtf8(line.extra(column - TakeoffColumns::Count));
}

// A cell as the table shows it: typed numbers as typed, figures grouped.
QString TakeoffTableModel::shownText(int row, int column) const
{
    if (isNewLineRow(row))
        return {};
    const auto field = fieldAt(column);
    if (!field)
        return storedText(row, column);
    const std::string text =
        tarvello::LineEvaluator::shownText(m_list.line(row), m_list.figures(row), *field);
    if (TakeoffColumns::isComputed(*field))
        return m_numbers.toRegionalGrouped(text);
    return TakeoffColumns::isNumeric(*field) ? m_numbers.toRegional(text) : QString::fromUtf8(text);
}

// A cell as a copy puts it on the clipboard: as shown (a computed length included), but
// figures without grouping, so spreadsheets read the numbers.
void TakeoffTableModel::appendCopiedText(std::string &out, int row, int column) const
{
    if (isNewLineRow(row))
        return;
    const TakeoffLine &line = m_list.line(row);
    const auto field = fieldAt(column);
    if (!field) {
        out += line.extra(column - TakeoffColumns::Count);
        return;
    }
    if (!isNumericColumn(column)) {
        tarvello::LineEvaluator::appendShownText(out, line, m_list.figures(row), *field);
        return;
    }
    std::string canonical; // a figure's few bytes: no allocation
    tarvello::LineEvaluator::appendShownText(canonical, line, m_list.figures(row), *field);
    m_numbers.appendRegional(out, canonical);
}

int TakeoffTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.size() + 1;
}

int TakeoffTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid()
               ? 0
               : TakeoffColumns::Count + static_cast<int>(m_list.extraColumns().size());
}

QVariant TakeoffTableModel::toolTip(int row, int column) const
{
    QStringList lines;
    const QString meaning = caption(row, column);
    if (!meaning.isEmpty())
        lines << meaning;
    if (!isNewLineRow(row)) {
        const LineFigures &figures = m_list.figures(row);
        if (figures.isError())
            lines << QString::fromUtf8(figures.reason());
        else if (fieldAt(column) == TakeoffField::Length && figures.isValid() &&
                 figures.lengthComputed())
            lines << QStringLiteral("由目标重量算出的长度");
    }
    return lines.isEmpty() ? QVariant() : QVariant(lines.join(u'\n'));
}

QVariant TakeoffTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return shownText(row, column);
    case Qt::EditRole: {
        const auto field = fieldAt(column);
        const QString text = storedText(row, column);
        return field && TakeoffColumns::isNumeric(*field) ? m_numbers.toRegional(text.toStdString())
                                                          : text;
    }
    case Qt::ToolTipRole:
        return toolTip(row, column);
    case PlaceholderRole:
        return layoutOf(row) && storedText(row, column).isEmpty() ? caption(row, column)
                                                                  : QString();
    case Qt::TextAlignmentRole:
        if (isNumericColumn(column))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (!isNewLineRow(row)) {
            const LineFigures &figures = m_list.figures(row);
            if (figures.state == LineFigures::State::Error && fieldAt(column) == figures.errorField)
                return ErrorBackground;
        }
        return {};
    case Qt::FontRole:
        if (fieldAt(column) == TakeoffField::Length && !isNewLineRow(row) &&
            m_list.figures(row).isValid() && m_list.figures(row).lengthComputed()) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant TakeoffTableModel::lineHeader(int section, int role) const
{
    if (isNewLineRow(section))
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("*")) : QVariant();
    const LineFigures &figures = m_list.figures(section);
    const bool error = figures.isError();
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(section + 1);
    case Qt::DecorationRole:
        return error ? QVariant(m_errorIcon) : QVariant();
    case Qt::ToolTipRole:
        return error ? QVariant(QString::fromUtf8(figures.reason())) : QVariant();
    default:
        return {};
    }
}

QVariant TakeoffTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return lineHeader(section, role);
    if (role == Qt::ToolTipRole)
        return columnMeanings(section);
    if (role != Qt::DisplayRole)
        return {};
    if (section < TakeoffColumns::Count)
        return QString::fromUtf8(TakeoffColumns::headers()[static_cast<std::size_t>(section)]);
    return QString::fromStdString(
        m_list.extraColumns()[static_cast<std::size_t>(section - TakeoffColumns::Count)]);
}

// A dimension column's header lists what it means on each shape that takes it.
QVariant TakeoffTableModel::columnMeanings(int column) const
{
    const auto field = fieldAt(column);
    if (!field || !TakeoffColumns::isDimension(*field))
        return {};
    QStringList lines;
    for (const tarvello::ShapeLayout &layout : tarvello::ShapeCatalogue::layouts()) {
        const std::optional<std::string_view> caption = TakeoffColumns::caption(layout, *field);
        if (caption)
            lines << QString::fromUtf8(layout.title) + QStringLiteral("：") +
                         QString::fromUtf8(*caption);
    }
    return lines.join(u'\n');
}

Qt::ItemFlags TakeoffTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isComputedColumn(index.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QString TakeoffTableModel::textToStore(int column, const QString &typed) const
{
    const auto field = fieldAt(column);
    return field && TakeoffColumns::isNumeric(*field) ? m_numbers.toCanonical(typed) : typed;
}

TakeoffLine TakeoffTableModel::withText(TakeoffLine line, int column, const QString &text) const
{
    const std::string utf8 = text.toStdString();
    const auto field = fieldAt(column);
    if (field)
        line.setField(*field, utf8);
    else
        line.setExtra(column - TakeoffColumns::Count, utf8);
    return line;
}

bool TakeoffTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const int column = index.column();
    const QString text = textToStore(column, value.toString());
    if (text == storedText(row, column))
        return true;
    const QString action =
        QStringLiteral("编辑 %1").arg(headerData(column, Qt::Horizontal).toString());
    if (isNewLineRow(row)) {
        pushChanges(action, {}, {withText(TakeoffLine(), column, text)});
    } else {
        const TakeoffLine &line = m_list.line(row);
        pushChanges(action, {{row, line, withText(line, column, text)}}, {});
    }
    return true;
}

void TakeoffTableModel::pushChanges(const QString &text, std::vector<LineChange> changes,
                                    std::vector<TakeoffLine> appended)
{
    m_undoStack.push(new ChangeLinesCommand(*this, text, std::move(changes), std::move(appended)));
}

bool TakeoffTableModel::pasteRows(int row, int column, const QList<QStringList> &rows)
{
    if (rows.isEmpty() || row < 0 || row > m_list.size() || column < 0 || column >= columnCount())
        return false;
    std::vector<LineChange> changes;
    std::vector<TakeoffLine> appended;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int target = row + static_cast<int>(i);
        TakeoffLine line = target < m_list.size() ? m_list.line(target) : TakeoffLine();
        const TakeoffLine before = line;
        const QStringList &fields = rows[i];
        for (qsizetype j = 0; j < fields.size() && column + j < columnCount(); ++j) {
            const int targetColumn = column + static_cast<int>(j);
            if (!isComputedColumn(targetColumn))
                line =
                    withText(std::move(line), targetColumn, textToStore(targetColumn, fields[j]));
        }
        if (target < m_list.size()) {
            if (!(line == before))
                changes.push_back({target, before, std::move(line)});
        } else {
            appended.push_back(std::move(line));
        }
    }
    // Blank rows at the end of a paste would only add lines that count for nothing.
    while (!appended.empty() && appended.back().isBlank())
        appended.pop_back();
    if (changes.empty() && appended.empty())
        return false;
    pushChanges(QStringLiteral("粘贴"), std::move(changes), std::move(appended));
    return true;
}

TakeoffTableModel::CopiedCells TakeoffTableModel::copiedCells(const QItemSelection &cells) const
{
    // Built as UTF-8 in one buffer: a select-all of a long list is millions of cells.
    std::string text;
    std::string field;
    int rows = 0;
    forEachSelectedRow(cells, m_list.size(), [&](int row, const std::vector<int> &columns) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                text += '\t';
            field.clear();
            appendCopiedText(field, row, columns[i]);
            TabSeparatedText::appendField(text, field);
        }
        text += '\n';
        ++rows;
    });
    return {QString::fromStdString(text), rows};
}

bool TakeoffTableModel::fillCells(const QItemSelection &cells, const QString &text)
{
    return setCells(cells, text, QStringLiteral("粘贴"));
}

bool TakeoffTableModel::clearCells(const QItemSelection &cells)
{
    return setCells(cells, QString(), QStringLiteral("清除"));
}

bool TakeoffTableModel::setCells(const QItemSelection &cells, const QString &text,
                                 const QString &action)
{
    // Each column's text to store, converted once, not once per line.
    std::vector<std::string> stored;
    for (int column = 0; column < columnCount(); ++column)
        stored.push_back(textToStore(column, text).toStdString());
    const auto storedFor = [&stored](int column) -> const std::string & {
        return stored[static_cast<std::size_t>(column)];
    };
    std::vector<LineChange> changes;
    std::vector<char> selected(static_cast<std::size_t>(columnCount()));
    tarvello::TakeoffLineBuilder builder;
    forEachSelectedRow(cells, m_list.size(), [&](int row, const std::vector<int> &columns) {
        const TakeoffLine &before = m_list.line(row);
        std::fill(selected.begin(), selected.end(), 0);
        bool changed = false;
        for (int column : columns) {
            if (column < 0 || column >= columnCount() || isComputedColumn(column))
                continue;
            selected[static_cast<std::size_t>(column)] = 1;
            const auto field = fieldAt(column);
            const std::string_view now =
                field ? before.field(*field) : before.extra(column - TakeoffColumns::Count);
            changed = changed || now != storedFor(column);
        }
        if (!changed)
            return;
        // The changed line in one pass, not one rebuild of its buffer per cleared field.
        const auto typed = before.typedFields();
        const int extras =
            std::max(static_cast<int>(m_list.extraColumns().size()), before.extraCount());
        for (int slot = 0; slot < TakeoffColumns::TypedCount + extras; ++slot) {
            const bool isTyped = slot < TakeoffColumns::TypedCount;
            const int column =
                isTyped ? slot : slot - TakeoffColumns::TypedCount + TakeoffColumns::Count;
            if (column < columnCount() && selected[static_cast<std::size_t>(column)])
                builder.append(storedFor(column));
            else
                builder.append(isTyped ? typed[static_cast<std::size_t>(slot)]
                                       : before.extra(slot - TakeoffColumns::TypedCount));
        }
        changes.push_back({row, before, builder.take()});
    });
    if (changes.empty())
        return false;
    pushChanges(action, std::move(changes), {});
    return true;
}

bool TakeoffTableModel::insertBlankLines(int row, int count)
{
    if (row < 0 || row > m_list.size() || count <= 0)
        return false;
    m_undoStack.push(new InsertLinesCommand(*this, QStringLiteral("插入行"), row,
                                            std::vector<TakeoffLine>(count)));
    return true;
}

bool TakeoffTableModel::duplicateLines(QList<int> rows)
{
    std::vector<TakeoffLine> copies;
    int after = -1;
    for (const auto &[first, count] : runsOf(std::move(rows))) {
        for (int row = first; row < first + count && row < m_list.size(); ++row) {
            copies.push_back(m_list.line(row));
            after = row;
        }
    }
    if (copies.empty())
        return false;
    m_undoStack.push(
        new InsertLinesCommand(*this, QStringLiteral("重复行"), after + 1, std::move(copies)));
    return true;
}

bool TakeoffTableModel::deleteLines(QList<int> rows)
{
    std::vector<std::pair<int, int>> runs = runsOf(std::move(rows));
    // The new-line row is not a line.
    if (!runs.empty() && runs.back().first + runs.back().second > m_list.size()) {
        runs.back().second = m_list.size() - runs.back().first;
        if (runs.back().second <= 0)
            runs.pop_back();
    }
    if (runs.empty() || runs.front().first < 0)
        return false;
    m_undoStack.push(new DeleteLinesCommand(*this, runs));
    return true;
}

bool TakeoffTableModel::moveLines(int first, int count, int destination)
{
    if (count <= 0 || first < 0 || first + count > m_list.size() || destination < 0 ||
        destination + count > m_list.size() || destination == first)
        return false;
    m_undoStack.push(new MoveLinesCommand(*this, first, count, destination));
    return true;
}

void TakeoffTableModel::rowsChanged(int first, int last)
{
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    emit totalsChanged();
}

void TakeoffTableModel::applyLines(const std::vector<LineChange> &changes, bool after)
{
    if (changes.empty())
        return;
    int first = changes.front().row;
    int last = first;
    // The line's number shows the error mark; the header repaints only where that changes.
    std::optional<std::pair<int, int>> marks;
    for (const LineChange &change : changes) {
        const bool wasError = m_list.figures(change.row).isError();
        m_list.setLine(change.row, after ? change.after : change.before);
        if (m_list.figures(change.row).isError() != wasError) {
            marks = marks ? std::pair(std::min(marks->first, change.row),
                                      std::max(marks->second, change.row))
                          : std::pair(change.row, change.row);
        }
        first = std::min(first, change.row);
        last = std::max(last, change.row);
    }
    if (marks)
        emit headerDataChanged(Qt::Vertical, marks->first, marks->second);
    rowsChanged(first, last);
}

// Lines added at the end take the new-line row's place in the view, so a line typed there
// stays the current row and the new-line row moves on below it.
void TakeoffTableModel::applyInsert(int row, std::vector<TakeoffLine> lines)
{
    const int count = static_cast<int>(lines.size());
    const bool atEnd = row == m_list.size();
    const int firstNew = atEnd ? row + 1 : row;
    beginInsertRows(QModelIndex(), firstNew, firstNew + count - 1);
    m_list.insertLines(row, std::move(lines));
    endInsertRows();
    lineCountChanged(row, atEnd);
}

std::vector<TakeoffLine> TakeoffTableModel::applyRemove(int row, int count)
{
    const bool atEnd = row + count == m_list.size();
    const int firstGone = atEnd ? row + 1 : row;
    beginRemoveRows(QModelIndex(), firstGone, firstGone + count - 1);
    std::vector<TakeoffLine> lines = m_list.takeLines(row, count);
    endRemoveRows();
    lineCountChanged(row, atEnd);
    return lines;
}

void TakeoffTableModel::lineCountChanged(int row, bool atEnd)
{
    if (atEnd) {
        // The row turned from the new-line row ("*") into a line, or back.
        emit headerDataChanged(Qt::Vertical, row, row);
        rowsChanged(row, row);
    } else {
        emit totalsChanged();
    }
}

void TakeoffTableModel::applyMove(int row, int count, int destination)
{
    // Qt counts the destination before the removal, the list after it.
    const int qtDestination = destination > row ? destination + count : destination;
    beginMoveRows(QModelIndex(), row, row + count - 1, QModelIndex(), qtDestination);
    m_list.moveLines(row, count, destination);
    endMoveRows();
    emit headerDataChanged(Qt::Vertical, std::min(row, destination),
                           std::max(row, destination) + count - 1);
}
