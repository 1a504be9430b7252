#include "ImageButtonAccessible.h"

#include "ImageButton.h"

namespace {

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("ImageButton") && object && object->isWidgetType())
        return new ImageButtonAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ImageButtonAccessible::ImageButtonAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Button)
{
}

void ImageButtonAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

ImageButton *ImageButtonAccessible::button() const
{
    return static_cast<ImageButton *>(widget());
}

QString ImageButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return button()->Caption();
    return QAccessibleWidget::text(t);
}

QAccessible::State ImageButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->Value();
    return s;
}

QStringList ImageButtonAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ImageButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && button()->isEnabled())
        button()->completeClick();
    else
        QAccessibleWidget::doAction(actionName);
}
