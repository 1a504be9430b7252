#pragma once

#include <QWidget>

class PropertyStore;

// Base of the tool's own controls: loading and saving through the host's property store,
// creation without stored properties, and the change report of run-time properties by name.
class UserControl : public QWidget
{
    Q_OBJECT
public:
    explicit UserControl(QWidget *parent = nullptr);

    // A new instance, created without stored properties.
    void InitProperties() { applyDefaults(); }
    void ReadProperties(const PropertyStore &store) { applyStored(store); }
    void WriteProperties(PropertyStore &store) const { storeInto(store); }

signals:
    // Tells the host its stored properties are out of date.
    void PropertyChanged(const QString &propertyName);

protected:
    virtual void applyDefaults() = 0;
    virtual void applyStored(const PropertyStore &store) = 0;
    virtual void storeInto(PropertyStore &store) const = 0;

    // The font of the window that holds the control.
    QFont ambientFont() const;
};
