#include "TakeoffItemDelegate.h"

#include "GradeList.h"
#include "SectionClassList.h"
#include "ShapeCatalogue.h"
#include "TakeoffTableModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

using tarvello::TakeoffField;

namespace {

// On a drop-down cell's completion list: the cell's editor.
const char *const EditorProperty = "tarvelloCellEditor";

template<typename Texts> QStringList toStringList(const Texts &texts)
{
    QStringList list;
    for (std::string_view text : texts)
        list << QString::fromUtf8(text);
    return list;
}

QStringList shapeTitles()
{
    QStringList titles;
    for (const tarvello::ShapeLayout &layout : tarvello::ShapeCatalogue::layouts())
        titles << QString::fromUtf8(layout.title);
    return titles;
}

// The choice the shape cell completes to on Enter: the typed text when it is a shape, else the
// first shape containing it.
QString completedShape(const QComboBox &combo)
{
    const QString typed = combo.currentText().trimmed();
    if (typed.isEmpty() || combo.findText(typed) >= 0)
        return typed;
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemText(i).contains(typed, Qt::CaseInsensitive))
            return combo.itemText(i);
    }
    return combo.currentText();
}

} // namespace

TakeoffItemDelegate::TakeoffItemDelegate(const TakeoffTableModel &model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QStringList TakeoffItemDelegate::choicesFor(int column) const
{
    switch (m_model.fieldAt(column).value_or(TakeoffField::Remark)) {
    case TakeoffField::Shape:
        return shapeTitles();
    case TakeoffField::Grade:
        return toStringList(tarvello::GradeList::texts());
    case TakeoffField::SectionClass:
        return toStringList(tarvello::SectionClassList::texts());
    default:
        return {};
    }
}

QWidget *TakeoffItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const QStringList choices = choicesFor(index.column());
    if (choices.isEmpty()) {
        auto *edit =
            qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
        if (edit)
            edit->setPlaceholderText(m_model.caption(index.row(), index.column()));
        return edit;
    }
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cboCell"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFrame(false);
    combo->addItems(choices);
    // Matches anywhere in the name ("钢管" finds 无缝钢管), in a list under the cell.
    auto *completer = new QCompleter(combo->model(), combo);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    combo->setCompleter(completer);
    // Enter in the open completion list is the list's own; it must still end the edit.
    completer->popup()->setProperty(EditorProperty, QVariant::fromValue<QObject *>(combo));
    completer->popup()->installEventFilter(const_cast<TakeoffItemDelegate *>(this));
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    return combo;
}

void TakeoffItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setEditText(index.data(Qt::EditRole).toString());
        combo->lineEdit()->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TakeoffItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const bool shape = m_model.fieldAt(index.column()) == TakeoffField::Shape;
        model->setData(index, shape ? completedShape(*combo) : combo->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool TakeoffItemDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *combo = qobject_cast<QComboBox *>(object->property(EditorProperty).value<QObject *>());
    if (!combo)
        return QStyledItemDelegate::eventFilter(object, event);
    // The completion list of a drop-down cell: Enter takes the highlighted entry, if any, and
    // ends the edit as Enter in the cell does; other keys are the list's.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    auto *popup = static_cast<QAbstractItemView *>(object);
    if (popup->currentIndex().isValid())
        combo->setEditText(popup->currentIndex().data().toString());
    popup->hide();
    emit commitData(combo);
    emit closeEditor(combo, QAbstractItemDelegate::SubmitModelCache);
    return true;
}

void TakeoffItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString placeholder = index.data(TakeoffTableModel::PlaceholderRole).toString();
    if (placeholder.isEmpty() || !index.data(Qt::DisplayRole).toString().isEmpty())
        return;
    painter->save();
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role = (option.state & QStyle::State_Selected)
                                         ? QPalette::HighlightedText
                                         : QPalette::PlaceholderText;
    painter->setPen(option.palette.color(group, role));
    painter->setFont(option.font);
    const int margin = option.widget ? option.widget->style()->pixelMetric(
                                           QStyle::PM_FocusFrameHMargin, nullptr, option.widget) +
                                           1
                                     : 3;
    painter->drawText(option.rect.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(placeholder, Qt::ElideRight,
                                                    option.rect.width() - 2 * margin));
    painter->restore();
}
