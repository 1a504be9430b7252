#include "FrozenColumnsView.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

FrozenColumnsView::FrozenColumnsView(QTableView &table, int count, QAbstractItemDelegate *delegate)
    : ClosableEditorTableView(&table)
    , m_table(table)
    , m_tableViewport(table.viewport())
    , m_count(count)
{
    setObjectName(QStringLiteral("tblFrozenColumns"));
    setAccessibleName(QStringLiteral("清单（固定列）"));
    setModel(table.model());
    setSelectionModel(table.selectionModel());
    setItemDelegate(delegate);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::NoFrame);
    setEditTriggers(table.editTriggers());
    setSelectionMode(table.selectionMode());
    setSelectionBehavior(table.selectionBehavior());
    setWordWrap(table.wordWrap());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(table.verticalScrollMode());
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(table.horizontalHeader()->highlightSections());
    followFrozenWidths();
    // Nothing but scrollTo may move it, and that never sideways: a wheel turned sideways either.
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (value != 0)
            horizontalScrollBar()->setValue(0);
    });

    // Both views scroll up and down as one; the columns keep one width.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, table.verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(table.verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(table.horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (isFrozen(column))
                    setColumnWidth(column, width);
                updateFrozenGeometry();
            });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { followColumnWidth(column, width); });
    connect(table.model(), &QAbstractItemModel::modelReset, this, [this] { followFrozenWidths(); });
    connect(table.model(), &QAbstractItemModel::columnsInserted, this,
            [this] { followFrozenWidths(); });
    // The table's viewport moves as its line numbers widen and resizes with the window.
    table.viewport()->installEventFilter(this);
    table.viewport()->stackUnder(this);
    updateFrozenGeometry();
}

int FrozenColumnsView::frozenWidth() const
{
    int width = 0;
    for (int column = 0; column < m_count; ++column)
        width += m_table.columnWidth(column);
    return width;
}

bool FrozenColumnsView::editCell(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    return edit(index, trigger, event);
}

void FrozenColumnsView::endEdit(bool commit)
{
    if (closeCurrentEditor(commit))
        m_table.setFocus();
}

void FrozenColumnsView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool hadFocus = editor && editor->hasFocus();
    // The hint is the table's to follow: from 牌号, Tab goes on into the table's columns.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hadFocus)
        m_table.setFocus();
    emit editEnded(hint);
}

bool FrozenColumnsView::eventFilter(QObject *object, QEvent *event)
{
    // The table may be half destroyed when its viewport's last events arrive: compare the
    // pointer kept, never ask the table.
    if (object == m_tableViewport &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        updateFrozenGeometry();
    return QTableView::eventFilter(object, event);
}

void FrozenColumnsView::followFrozenWidths()
{
    const int columns = std::min(model()->columnCount(), m_count);
    for (int column = 0; column < columns; ++column)
        setColumnWidth(column, m_table.columnWidth(column));
    updateFrozenGeometry();
}

void FrozenColumnsView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.isValid())
        QTableView::scrollTo(model()->index(index.row(), 0), hint);
}

void FrozenColumnsView::followColumnWidth(int column, int width)
{
    if (isFrozen(column) && m_table.columnWidth(column) != width)
        m_table.setColumnWidth(column, width);
}

void FrozenColumnsView::updateFrozenGeometry()
{
    const QWidget *viewport = m_table.viewport();
    const int headerHeight = m_table.horizontalHeader()->height();
    horizontalHeader()->setFixedHeight(headerHeight);
    setGeometry(viewport->x(), viewport->y() - headerHeight, frozenWidth(),
                viewport->height() + headerHeight);
}
