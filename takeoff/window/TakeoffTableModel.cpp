#include "TakeoffTableModel.h"

#include "CellEditHandler.h"
#include "GradeTable.h"
#include "LineEvaluator.h"
#include "LineMarkIconEngine.h"
#include "LineUndoCommand.h"
#include "PriceUnit.h"
#include "ShapeCatalogue.h"
#include "SizeNotation.h"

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

// Faults of a line that only lacks what is still to be typed: nothing in it is wrong (a grade of
// its own waits for its 密度).
bool isOnlyEmpty(LineFigures::Error error)
{
    return error == LineFigures::Error::Missing ||
           error == LineFigures::Error::LengthAndTargetMissing ||
           error == LineFigures::Error::GradeNeedsDensity;
}

} // namespace

TakeoffTableModel::TakeoffTableModel(const RegionalNumbers &numbers, QUndoStack &undoStack,
                                     QObject *parent)
    : QAbstractTableModel(parent)
    , m_numbers(numbers)
    , m_undoStack(undoStack)
    , m_errorIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
    , m_unfinishedIcon(new LineMarkIconEngine(LineMarkIconEngine::Mark::Unfinished))
    , m_noMarkIcon(new LineMarkIconEngine(LineMarkIconEngine::Mark::None))
{
}

void TakeoffTableModel::resetList(tarvello::TakeoffList list)
{
    beginResetModel();
    m_typingRow = -1;
    m_list = std::move(list);
    endResetModel();
    m_undoStack.clear();
    emit totalsChanged();
}

void TakeoffTableModel::perform(std::unique_ptr<LineUndoCommand> command)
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
    if (!field || isNewLineRow(row))
        return true;
    return lineNeeds(row, *field) || isTyped(row, *field);
}

bool TakeoffTableModel::isTyped(int row, TakeoffField field) const
{
    return m_list.line(row).field(field).find_first_not_of(" \t") != std::string_view::npos;
}

// A 规格 the line reads its section from (its 尺寸 all empty) gives the dimensions, and the
// length where it carries one: Enter goes on past them.
std::optional<tarvello::SizeReading> TakeoffTableModel::sectionFromSizeText(int row) const
{
    if (!isTyped(row, TakeoffField::SizeText) || isTyped(row, TakeoffField::Dimension1) ||
        isTyped(row, TakeoffField::Dimension2) || isTyped(row, TakeoffField::Dimension3))
        return std::nullopt;
    const int shape = m_list.figures(row).shape;
    tarvello::SizeReading reading =
        tarvello::SizeNotation::read(m_list.line(row).field(TakeoffField::SizeText),
                                     shape >= 0 ? std::optional<int>(shape) : std::nullopt);
    if (!reading.ok())
        return std::nullopt;
    return reading;
}

bool TakeoffTableModel::lineNeeds(int row, TakeoffField field) const
{
    if (TakeoffColumns::isDimension(field) || field == TakeoffField::Length) {
        if (const std::optional<tarvello::SizeReading> sizeText = sectionFromSizeText(row))
            return field == TakeoffField::Length && sizeText->lengthMillimetres.empty();
    }
    switch (field) {
    case TakeoffField::Dimension2:
    case TakeoffField::Dimension3:
    case TakeoffField::SectionClass:
        return !layoutOf(row) || !caption(row, static_cast<int>(field)).isEmpty();
    case TakeoffField::Density: {
        // Only where the line itself does not ask for one: the list may not read every name
        // the program knows as that grade.
        const LineFigures &figures = m_list.figures(row);
        const bool asked =
            figures.isError() && figures.error == LineFigures::Error::GradeNeedsDensity;
        return asked || !tarvello::GradeTable::lookup(m_list.line(row).field(TakeoffField::Grade));
    }
    case TakeoffField::TargetWeight:
        return !isTyped(row, TakeoffField::Length) || !isTyped(row, TakeoffField::Pieces);
    default:
        return true;
    }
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
void TakeoffTableModel::appendShownText(std::string &out, int row, int column) const
{
    if (isNewLineRow(row))
        return;
    const TakeoffLine &line = m_list.line(row);
    const auto field = fieldAt(column);
    if (!field) {
        out += line.extra(column - TakeoffColumns::Count);
        return;
    }
    const bool computed = TakeoffColumns::isComputed(*field);
    if (!computed && !TakeoffColumns::isNumeric(*field)) {
        tarvello::LineEvaluator::appendShownText(out, line, m_list.figures(row), *field);
        return;
    }
    std::string canonical; // a number's few bytes: no allocation
    tarvello::LineEvaluator::appendShownText(canonical, line, m_list.figures(row), *field);
    if (computed)
        m_numbers.appendRegionalGrouped(out, canonical);
    else
        m_numbers.appendRegional(out, canonical);
}

QString TakeoffTableModel::shownText(int row, int column) const
{
    std::string text;
    appendShownText(text, row, column);
    return QString::fromStdString(text);
}

bool TakeoffTableModel::isUnfinished(int row) const
{
    if (row != m_typingRow || row < 0 || row >= m_list.size())
        return false;
    const LineFigures &figures = m_list.figures(row);
    return figures.isError() && isOnlyEmpty(figures.error);
}

long long TakeoffTableModel::errorLines() const
{
    return m_list.totals().errorLines() - (isUnfinished(m_typingRow) ? 1 : 0);
}

TakeoffTableModel::LineMark TakeoffTableModel::lineMark(int row) const
{
    if (isNewLineRow(row) || !m_list.figures(row).isError())
        return LineMark::None;
    return isUnfinished(row) ? LineMark::Unfinished : LineMark::Error;
}

void TakeoffTableModel::currentRowChanged(int row)
{
    if (m_typingRow >= 0 && row != m_typingRow)
        setTypingRow(-1);
}

void TakeoffTableModel::endTyping()
{
    setTypingRow(-1);
}

// The line that was typed and the one now typed show their states anew, and 合计 its count.
void TakeoffTableModel::setTypingRow(int row)
{
    if (row == m_typingRow)
        return;
    const int before = m_typingRow;
    m_typingRow = row;
    for (const int changed : {before, row}) {
        if (changed < 0 || changed >= m_list.size())
            continue;
        emit headerDataChanged(Qt::Vertical, changed, changed);
        emit dataChanged(index(changed, 0), index(changed, columnCount() - 1));
    }
    emit totalsChanged();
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
        const auto reason = [&] {
            return QString::fromStdString(
                tarvello::LineEvaluator::reason(m_list.line(row), figures));
        };
        if (isUnfinished(row))
            lines << QStringLiteral("尚未填完：") + reason();
        else if (figures.isError())
            lines << reason();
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
            if (figures.state == LineFigures::State::Error &&
                fieldAt(column) == figures.errorField && !isUnfinished(row))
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
    const LineMark mark = lineMark(section);
    switch (role) {
    case Qt::DisplayRole:
        return isNewLineRow(section) ? QStringLiteral("*") : QString::number(section + 1);
    case Qt::DecorationRole:
        // Every line has a mark, most an empty one: the numbers keep their place.
        return mark == LineMark::Error        ? m_errorIcon
               : mark == LineMark::Unfinished ? m_unfinishedIcon
                                              : m_noMarkIcon;
    case Qt::ToolTipRole:
        if (mark == LineMark::None)
            return {};
        return (mark == LineMark::Unfinished ? QStringLiteral("尚未填完：") : QString()) +
               QString::fromStdString(
                   tarvello::LineEvaluator::reason(m_list.line(section), m_list.figures(section)));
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
    if (section == static_cast<int>(TakeoffColumns::index(TakeoffField::UnitPrice)))
        return priceHeader();
    if (section < TakeoffColumns::Count)
        return QString::fromUtf8(TakeoffColumns::headers()[static_cast<std::size_t>(section)]);
    return QString::fromStdString(
        m_list.extraColumns()[static_cast<std::size_t>(section - TakeoffColumns::Count)]);
}

void TakeoffTableModel::setPriceHeaderRow(int row)
{
    const QString before = priceHeader();
    m_priceHeaderRow = row;
    const int section = static_cast<int>(TakeoffColumns::index(TakeoffField::UnitPrice));
    if (priceHeader() != before)
        emit headerDataChanged(Qt::Horizontal, section, section);
}

// 单价 with the unit its line prices by, as the line writes it (a unit not accepted: none).
QString TakeoffTableModel::priceHeader() const
{
    const QString name = QString::fromUtf8(TakeoffColumns::header(TakeoffField::UnitPrice));
    if (m_priceHeaderRow < 0 || m_priceHeaderRow >= m_list.size())
        return name;
    const std::string_view typed = m_list.line(m_priceHeaderRow).field(TakeoffField::PriceUnit);
    const auto unit = tarvello::PriceUnit::parse(typed);
    if (!unit.ok())
        return name;
    const std::string_view shown = typed.empty() ? tarvello::PriceUnit::name(unit.value) : typed;
    return name + QLatin1Char('(') + QString::fromUtf8(shown.data(), qsizetype(shown.size())) +
           QLatin1Char(')');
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
    // Set first, so the edit's own signals show the line as typed.
    setTypingRow(index.row());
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
    // The line's number shows its mark; the header repaints only where that changes.
    std::optional<std::pair<int, int>> marks;
    for (const LineChange &change : changes) {
        const LineMark before = lineMark(change.row);
        m_list.setLine(change.row, after ? change.after : change.before);
        if (lineMark(change.row) != before) {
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
    if (!atEnd && m_typingRow >= row)
        setTypingRow(-1);
    const int firstNew = atEnd ? row + 1 : row;
    beginInsertRows(QModelIndex(), firstNew, firstNew + count - 1);
    m_list.insertLines(row, std::move(lines));
    endInsertRows();
    lineCountChanged(row, atEnd);
}

std::vector<TakeoffLine> TakeoffTableModel::removeLines(int row, int count)
{
    const bool atEnd = row + count == m_list.size();
    if (m_typingRow >= row)
        setTypingRow(-1);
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
    setTypingRow(-1);
    // Qt counts the destination before the removal, the list after it.
    const int qtDestination = destination > row ? destination + count : destination;
    beginMoveRows(QModelIndex(), row, row + count - 1, QModelIndex(), qtDestination);
    m_list.moveLines(row, count, destination);
    endMoveRows();
    emit headerDataChanged(Qt::Vertical, std::min(row, destination),
                           std::max(row, destination) + count - 1);
}

// Views keep their current cell and selection on the same lines.
void TakeoffTableModel::permuteLines(const std::vector<int> &order)
{
    setTypingRow(-1);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_list.permute(order);
    std::vector<int> rowOf(order.size());
    for (std::size_t row = 0; row < order.size(); ++row)
        rowOf[static_cast<std::size_t>(order[row])] = static_cast<int>(row);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &cell : before) {
        const int row =
            isNewLineRow(cell.row()) ? cell.row() : rowOf[static_cast<std::size_t>(cell.row())];
        after << index(row, cell.column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
