#pragma once

#include <QAccessibleWidget>

class ToolbarButton;

// Screen readers hear a toolbar button's visible caption, without its padding spaces, and can
// press it.
class ToolbarButtonAccessible : public QAccessibleWidget
{
public:
    explicit ToolbarButtonAccessible(QWidget *widget);

    // Registers the interface for ToolbarButton once per process.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    ToolbarButton *button() const;
};
