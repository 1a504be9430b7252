#pragma once

#include <QAccessibleWidget>

class ImageButton;

// Screen readers hear an image button as a toggle button named by its caption, with its Value as
// the checked state, and can press it as a completed click would.
class ImageButtonAccessible : public QAccessibleWidget
{
public:
    explicit ImageButtonAccessible(QWidget *widget);

    // Registers the interface for ImageButton and its subclasses once per process.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ImageButton *button() const;
};
