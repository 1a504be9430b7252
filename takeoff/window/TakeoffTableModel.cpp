#include "TakeoffTableModel.h"

#include "CellEditHandler.h"
#include "LineCommand.h"
#include "LineEvaluator.h"
#include "ShapeCatalogue.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QStringList>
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
    m_undoStack.clear();
    emit totalsChanged();
}

void TakeoffTableModel::perform(std::unique_ptr<LineCommand> command)
{
    command->actOn(*this);
    m_undoStack.push(command.release());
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

bool TakeoffTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_editHandler || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return m_editHandler->editCell(index.row(), index.column(), value.toString());
}

void TakeoffTableModel::rowsChanged(int first, int last)
{
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    emit totalsChanged();
}

void TakeoffTableModel::changeLines(const std::vector<LineChange> &changes, bool after)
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
void TakeoffTableModel::insertLines(int row, std::vector<TakeoffLine> lines)
{
    const int count = static_cast<int>(lines.size());
    const bool atEnd = row == m_list.size();
    const int firstNew = atEnd ? row + 1 : row;
    beginInsertRows(QModelIndex(), firstNew, firstNew + count - 1);
    m_list.insertLines(row, std::move(lines));
    endInsertRows();
    lineCountChanged(row, atEnd);
}

std::vector<TakeoffLine> TakeoffTableModel::removeLines(int row, int count)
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

void TakeoffTableModel::moveLines(int row, int count, int destination)
{
    // Qt counts the destination before the removal, the list after it.
    const int qtDestination = destination > row ? destination + count : destination;
    beginMoveRows(QModelIndex(), row, row + count - 1, QModelIndex(), qtDestination);
    m_list.moveLines(row, count, destination);
    endMoveRows();
    emit headerDataChanged(Qt::Vertical, std::min(row, destination),
                           std::max(row, destination) + count - 1);
}
