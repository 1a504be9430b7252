#pragma once

#include "UserControl.h"

// The picture-drawn two-state button shared by MyCmd and XPOption: six state pictures, a caption
// over the face, a toggle on every completed click and a 50 ms hover-exit timer.
class ImageButton : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProperty)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QFont Font READ Font WRITE setFontProperty)
public:
    QString Caption() const;
    void setCaption(const QString &New_Caption);
    bool Enabled() const { return isEnabled(); }
    // Named apart from QWidget::setEnabled so calls through a QWidget* are not hidden.
    void setEnabledProperty(bool New_Enabled);
    bool Value() const { return m_value; }
    void setValue(bool New_Value);
    QFont Font() const;
    void setFontProperty(const QFont &New_Font);

signals:
    // Raised once per completed click, after Value flipped; blnValue is the control's Value.
    void ValueChanged(bool &blnValue);

protected:
    explicit ImageButton(QWidget *parent = nullptr);

    bool m_value = false;
};
