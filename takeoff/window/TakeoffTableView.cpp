#include "TakeoffTableView.h"

#include "TakeoffItemDelegate.h"
#include "TakeoffTableModel.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <set>

TakeoffTableView::TakeoffTableView(TakeoffTableModel &model, QWidget *parent)
    : QTableView(parent)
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

    QHeaderView *lines = verticalHeader();
    lines->setSectionResizeMode(QHeaderView::Fixed);
    lines->setDefaultSectionSize(fontMetrics().height() + 8);
    lines->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(true);
    sizeColumns();
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { sizeColumns(); });
}

// From the header texts and a typical figure, never from the rows: a long list costs nothing.
// Extra columns past the first few share one width, so a list as wide as a spreadsheet (16,384
// columns) is laid out without measuring each header; with the header's updates off, a
// section resized does not lay out the whole header again.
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
        int width = metrics.horizontalAdvance(header) + 24;
        if (m_model.isComputedColumn(column))
            width = std::max(width, figure + 12);
        else if (m_model.fieldAt(column) == tarvello::TakeoffField::Shape)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("方管/矩形管")) + 40);
        else if (m_model.fieldAt(column) == tarvello::TakeoffField::Remark)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("M")) * 16);
        else
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("0000.000")) + 12);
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

void TakeoffTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // Enter in an editor submits it; the view then moves on as Enter does outside one.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveToNextInput();
}
