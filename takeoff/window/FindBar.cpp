#include "FindBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

void toAsciiLower(std::string &text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

} // namespace

FindBar::FindBar(QAbstractItemView &view, CellText cellText, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
    , m_cellText(std::move(cellText))
    , m_field(new QLineEdit)
    , m_count(new QLabel)
{
    setObjectName(QStringLiteral("findBar"));
    m_field->setObjectName(QStringLiteral("txtFind"));
    m_field->setAccessibleName(QStringLiteral("查找内容"));
    m_field->setPlaceholderText(QStringLiteral("查找清单中的文字或数字"));
    m_field->setClearButtonEnabled(true);
    m_field->installEventFilter(this);
    m_count->setObjectName(QStringLiteral("lblFindCount"));
    m_count->setMinimumWidth(
        m_count->fontMetrics().horizontalAdvance(QStringLiteral("共 000000 处")));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(new QLabel(QStringLiteral("查找：")));
    layout->addWidget(m_field, 1);
    for (QAction *action :
         {addStep(QStringLiteral("上一个"), QKeySequence(Qt::SHIFT | Qt::Key_F3), false),
          addStep(QStringLiteral("下一个"), QKeySequence(Qt::Key_F3), true)}) {
        auto *button = new QToolButton;
        button->setDefaultAction(action);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    layout->addWidget(m_count);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("cmdCloseFind"));
    close->setText(QStringLiteral("关闭"));
    close->setToolTip(QStringLiteral("关闭查找 (Esc)"));
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, [this] { closeBar(); });
    layout->addWidget(close);

    connect(m_field, &QLineEdit::textChanged, this, [this] { search(); });
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(150);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        if (m_stale)
            search();
    });
    QAbstractItemModel *model = view.model();
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { listChanged(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { listChanged(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { listChanged(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { listChanged(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { listChanged(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { listChanged(); });
    connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showCount(); });
    hide();
}

QAction *FindBar::addStep(const QString &text, const QKeySequence &key, bool forward)
{
    auto *action = new QAction(text, this);
    action->setObjectName(forward ? QStringLiteral("actFindNext")
                                  : QStringLiteral("actFindPrevious"));
    action->setShortcut(key);
    // While the bar is open, F3 works from the table too.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    connect(action, &QAction::triggered, this, [this, forward] { step(forward); });
    addAction(action);
    return action;
}

void FindBar::open()
{
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    if (m_stale)
        search();
}

void FindBar::closeBar()
{
    hide();
    m_view.setFocus(Qt::OtherFocusReason);
}

void FindBar::listChanged()
{
    m_stale = true;
    if (isVisible())
        m_refresh.start();
}

// One pass over every cell's shown text, row by row.
void FindBar::search()
{
    m_refresh.stop();
    m_stale = false;
    m_matches.clear();
    std::string needle = m_field->text().toStdString();
    if (!needle.empty()) {
        toAsciiLower(needle);
        const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
        const QAbstractItemModel &model = *m_view.model();
        const int rows = model.rowCount();
        const int columns = model.columnCount();
        std::string shown;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                shown.clear();
                m_cellText(shown, row, column);
                if (shown.size() < needle.size())
                    continue;
                toAsciiLower(shown);
                if (std::search(shown.begin(), shown.end(), searcher) != shown.end())
                    m_matches.push_back({row, column});
            }
        }
    }
    showCount();
}

int FindBar::matchCount() const
{
    return static_cast<int>(m_matches.size());
}

void FindBar::step(bool forward)
{
    if (m_stale)
        search();
    if (m_matches.empty())
        return;
    const QModelIndex current = m_view.currentIndex();
    const Match at = current.isValid() ? Match{current.row(), current.column()} : Match{-1, -1};
    auto next = forward ? std::upper_bound(m_matches.begin(), m_matches.end(), at)
                        : std::lower_bound(m_matches.begin(), m_matches.end(), at);
    if (forward && next == m_matches.end())
        next = m_matches.begin(); // round to the first
    else if (!forward)
        next = next == m_matches.begin() ? m_matches.end() - 1 : next - 1;
    const QModelIndex target = m_view.model()->index(next->row, next->column);
    m_view.selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    m_view.scrollTo(target);
    showCount();
}

QString FindBar::countText() const
{
    if (m_field->text().isEmpty())
        return {};
    if (m_matches.empty())
        return QStringLiteral("无匹配");
    const QModelIndex current = m_view.currentIndex();
    const Match at{current.row(), current.column()};
    const auto found = std::lower_bound(m_matches.begin(), m_matches.end(), at);
    if (current.isValid() && found != m_matches.end() && !(at < *found))
        return QStringLiteral("%1 / %2").arg(found - m_matches.begin() + 1).arg(m_matches.size());
    return QStringLiteral("共 %1 处").arg(m_matches.size());
}

void FindBar::showCount()
{
    m_count->setText(countText());
}

bool FindBar::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            step(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            closeBar();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeBar();
        return;
    }
    QWidget::keyPressEvent(event);
}
