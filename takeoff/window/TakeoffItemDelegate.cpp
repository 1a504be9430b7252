#include "TakeoffItemDelegate.h"

#include "CompletingLineEdit.h"
#include "GradeList.h"
#include "GradeTable.h"
#include "PriceUnit.h"
#include "SectionClassList.h"
#include "ShapeCatalogue.h"
#include "TakeoffTableModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

using tarvello::TakeoffField;

namespace {

template<typename Texts> QStringList toStringList(const Texts &texts)
{
    QStringList list;
    for (std::string_view text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// The finishes the trade names most; 表面 takes any other text too.
QStringList commonFinishes()
{
    return {QStringLiteral("2B"),   QStringLiteral("BA"),   QStringLiteral("No.1"),
            QStringLiteral("No.4"), QStringLiteral("HL"),   QStringLiteral("8K"),
            QStringLiteral("酸洗"), QStringLiteral("光亮"), QStringLiteral("磨砂"),
            QStringLiteral("拉丝")};
}

QStringList shapeTitles()
{
    QStringList titles;
    for (const tarvello::ShapeLayout &layout : tarvello::ShapeCatalogue::layouts())
        titles << QString::fromUtf8(layout.title);
    return titles;
}

bool isEnter(const QEvent &event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent &>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A column narrowed by hand says less rather than cut a word: "直径d" for "直径d(mm)".
QString fittedPlaceholder(const QString &placeholder, const QStyleOptionViewItem &option, int room)
{
    if (option.fontMetrics.horizontalAdvance(placeholder) <= room)
        return placeholder;
    const qsizetype unit = placeholder.lastIndexOf(u'(');
    return unit > 0 ? placeholder.left(unit) : placeholder;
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
        return toStringList(tarvello::GradeTable::completions());
    case TakeoffField::SectionClass:
        return toStringList(tarvello::SectionClassList::texts());
    case TakeoffField::PriceUnit:
        return toStringList(tarvello::PriceUnit::spellingTexts());
    case TakeoffField::Finish:
        return commonFinishes();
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
    auto *edit = new CompletingLineEdit(choices, parent);
    edit->setObjectName(QStringLiteral("txtCompletingCell"));
    edit->setFrame(false);
    // 牌号 takes any grade name (its density is then typed), 表面 any finish; 截面, 型号类别 and
    // 计价单位 only their entries.
    const auto field = m_model.fieldAt(index.column());
    edit->setOtherTextAllowed(field == TakeoffField::Grade || field == TakeoffField::Finish);
    return edit;
}

void TakeoffItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    // Also when the edit ends by leaving the cell: a shape's name completes as on Enter.
    if (auto *edit = qobject_cast<CompletingLineEdit *>(editor)) {
        model->setData(index, edit->completedText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool TakeoffItemDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Enter on a text that fits several entries opens their list instead of ending the edit.
    auto *edit = qobject_cast<CompletingLineEdit *>(object);
    if (edit && isEnter(*event) && !edit->takeCompletion())
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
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
    const int room = option.rect.width() - 2 * margin;
    painter->drawText(option.rect.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(fittedPlaceholder(placeholder, option, room),
                                                    Qt::ElideRight, room));
    painter->restore();
}
