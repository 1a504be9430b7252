#include "TakeoffTableView.h"

#include "FrozenColumnsView.h"
#include "ShapeCatalogue.h"
#include "TakeoffItemDelegate.h"
#include "TakeoffTableModel.h"
#include "UiFont.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <set>
#include <vector>

TakeoffTableView::TakeoffTableView(TakeoffTableModel &model, QWidget *parent)
    : ClosableEditorTableView(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("tblLines"));
    setAccessibleName(QStringLiteral("清单"));
    setModel(&model);
    setItemDelegate(new TakeoffItemDelegate(model, this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(true);
    // A sans face: in the serif one "长度l(m)" reads as "长度1(m)".
    setFont(UiFont::sans());

    QHeaderView *lines = verticalHeader();
    lines->setSectionResizeMode(QHeaderView::Fixed);
    lines->setDefaultSectionSize(fontMetrics().height() + 8);
    lines->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(true);
    sizeColumns();
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { sizeColumns(); });

    // Pixel steps sideways, so a column can stop right beside the frozen ones.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    const int frozen = static_cast<int>(tarvello::TakeoffField::Grade) + 1;
    m_frozen = new FrozenColumnsView(*this, frozen, new TakeoffItemDelegate(model, this));
    connect(m_frozen, &FrozenColumnsView::editEnded, this,
            [this](QAbstractItemDelegate::EndEditHint hint) { closeEditor(nullptr, hint); });
    for (QHeaderView *header : {horizontalHeader(), m_frozen->horizontalHeader()}) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QHeaderView::customContextMenuRequested, this,
                [this, header](const QPoint &at) {
                    const int column = header->logicalIndexAt(at);
                    if (column >= 0)
                        emit headerMenuRequested(column, header->mapToGlobal(at));
                });
    }
}

bool TakeoffTableView::isEditing() const
{
    return state() == EditingState || m_frozen->isEditing();
}

void TakeoffTableView::endEdit(bool commit)
{
    m_frozen->endEdit(commit);
    closeCurrentEditor(commit);
}

namespace {

// The widest meaning a typed column has on any shape: its placeholder must fit.
int widestCaption(const QFontMetrics &metrics, tarvello::TakeoffField field)
{
    int widest = 0;
    if (field == tarvello::TakeoffField::Length)
        widest =
            metrics.horizontalAdvance(QString::fromUtf8(tarvello::ShapeCatalogue::LengthCaption));
    for (const tarvello::ShapeLayout &layout : tarvello::ShapeCatalogue::layouts()) {
        const std::optional<std::string_view> caption =
            tarvello::TakeoffColumns::caption(layout, field);
        if (caption && tarvello::TakeoffColumns::isDimension(field))
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(*caption)));
    }
    return widest;
}

} // namespace

// From the header texts, the cells' meanings and a typical figure, never from the rows: a long
// list costs nothing. Extra columns past the first few share one width, so a list as wide as a
// spreadsheet (16,384 columns) is laid out without measuring each header; with the header's
// updates off, a section resized does not lay out the whole header again.
void TakeoffTableView::sizeColumns()
{
    constexpr int MeasuredExtraColumns = 64;
    const QFontMetrics metrics = fontMetrics();
    const int figure = metrics.horizontalAdvance(QStringLiteral("0,000,000.0000"));
    const int measured =
        std::min(m_model.columnCount(), tarvello::TakeoffColumns::Count + MeasuredExtraColumns);
    horizontalHeader()->setDefaultSectionSize(
        metrics.horizontalAdvance(QStringLiteral("0000.000")) + 24);
    horizontalHeader()->setUpdatesEnabled(false);
    for (int column = 0; column < measured; ++column) {
        const QString header = m_model.headerData(column, Qt::Horizontal).toString();
        const auto field = m_model.fieldAt(column);
        int width = metrics.horizontalAdvance(header) + 24;
        if (m_model.isComputedColumn(column))
            width = std::max(width, figure + 12);
        else if (field == tarvello::TakeoffField::Shape)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("方管/矩形管")) + 40);
        else if (field == tarvello::TakeoffField::Remark)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("M")) * 16);
        else
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("0000.000")) + 12);
        if (field)
            width = std::max(width, widestCaption(metrics, *field) + 16);
        setColumnWidth(column, width);
    }
    horizontalHeader()->setUpdatesEnabled(true);
}

QModelIndex TakeoffTableView::nextInput(const QModelIndex &from) const
{
    const int columns = m_model.columnCount();
    for (int column = from.column() + 1; column < columns; ++column) {
        if (m_model.takesInput(from.row(), column))
            return m_model.index(from.row(), column);
    }
    // The new-line row's last cell leads back to its first until something is typed in it.
    const int row = m_model.isNewLineRow(from.row()) ? from.row() : from.row() + 1;
    for (int column = 0; column < columns; ++column) {
        if (m_model.takesInput(row, column))
            return m_model.index(row, column);
    }
    return from;
}

void TakeoffTableView::moveToNextInput()
{
    const QModelIndex current = currentIndex();
    goTo(current.isValid() ? nextInput(current) : m_model.index(0, 0));
}

void TakeoffTableView::goTo(const QModelIndex &index)
{
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QList<int> TakeoffTableView::selectedLines() const
{
    std::set<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.insert(row);
    }
    if (currentIndex().isValid())
        rows.insert(currentIndex().row());
    QList<int> lines;
    for (int row : rows) {
        if (!m_model.isNewLineRow(row))
            lines << row;
    }
    return lines;
}

QItemSelection TakeoffTableView::selectedCells() const
{
    QItemSelection cells = selectionModel()->selection();
    if (cells.isEmpty() && currentIndex().isValid())
        cells.select(currentIndex(), currentIndex());
    return cells;
}

std::pair<int, int> TakeoffTableView::selectedRunAround(int row) const
{
    // The selected rows as spans, with the current row's, merged where they touch.
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        spans.emplace_back(range.top(), range.bottom());
    if (currentIndex().isValid())
        spans.emplace_back(currentIndex().row(), currentIndex().row());
    spans.emplace_back(row, row);
    std::sort(spans.begin(), spans.end());
    std::pair<int, int> run{row, row};
    std::pair<int, int> merged = spans.front();
    for (const auto &span : spans) {
        if (span.first > merged.second + 1)
            merged = span;
        else
            merged.second = std::max(merged.second, span.second);
        if (merged.first <= row && row <= merged.second)
            run = merged;
    }
    // The new-line row is no line.
    run.second = std::min(run.second, m_model.lineCount() - 1);
    return run;
}

void TakeoffTableView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != EditingState && event->modifiers() == Qt::NoModifier) {
        moveToNextInput();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TakeoffTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QScrollBar *across = horizontalScrollBar();
    const int before = across->value();
    QTableView::scrollTo(index, hint);
    if (!m_frozen || !index.isValid())
        return;
    if (m_frozen->isFrozen(index.column())) {
        across->setValue(before);
        return;
    }
    const int covered = m_frozen->frozenWidth() - columnViewportPosition(index.column());
    if (covered > 0)
        across->setValue(across->value() - covered);
}

bool TakeoffTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (m_frozen && m_frozen->isFrozen(index.column()))
        return m_frozen->editCell(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

void TakeoffTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // Enter in an editor submits it; the view then moves on as Enter does outside one.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveToNextInput();
}
