#pragma once

// What a screen reader learns about a widget through Qt's accessibility layer: its name, the
// labels it is related to, its shown text and its state.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

class AccessibleProbe
{
public:
    explicit AccessibleProbe(QObject *object)
        : m_interface(QAccessible::queryAccessibleInterface(object))
    {
    }

    bool valid() const { return m_interface && m_interface->isValid(); }
    QAccessible::Role role() const { return m_interface->role(); }
    QAccessible::State state() const { return m_interface->state(); }
    QString name() const { return m_interface->text(QAccessible::Name); }

    // The names of the objects this one is labelled by (AT-SPI's "labelled-by" relation).
    QStringList labelledBy() const
    {
        QStringList names;
        const auto relations = m_interface->relations(QAccessible::Label);
        for (const auto &relation : relations)
            names << relation.first->text(QAccessible::Name);
        return names;
    }

    // What a screen reader announces as the control's label. On Linux a combo box's name is its
    // current text, so its caption can only reach the reader as a labelled-by relation.
    QStringList announcedLabels() const { return QStringList{name()} + labelledBy(); }

    // The whole text through the text interface, as a reader reads a field's content.
    QString shownText() const
    {
        QAccessibleTextInterface *text = m_interface->textInterface();
        return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
    }

    QStringList actionNames() const
    {
        QAccessibleActionInterface *actions = m_interface->actionInterface();
        return actions ? actions->actionNames() : QStringList();
    }

    // A readable summary for failure messages.
    QString describe() const
    {
        return QStringLiteral("name \"%1\", labelled by [%2]").arg(name(), labelledBy().join(", "));
    }

private:
    QAccessibleInterface *m_interface;
};
