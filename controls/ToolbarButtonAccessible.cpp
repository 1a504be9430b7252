#include "ToolbarButtonAccessible.h"

#include "ToolbarButton.h"

namespace {

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("ToolbarButton") && object && object->isWidgetType())
        return new ToolbarButtonAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ToolbarButtonAccessible::ToolbarButtonAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Button)
{
}

void ToolbarButtonAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

ToolbarButton *ToolbarButtonAccessible::button() const
{
    return static_cast<ToolbarButton *>(widget());
}

QString ToolbarButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString own = button()->accessibleName();
        return own.isEmpty() ? button()->text().trimmed() : own;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ToolbarButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    return s;
}

QStringList ToolbarButtonAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ToolbarButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && button()->isEnabled())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList ToolbarButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
