#pragma once

#include "UserControl.h"

// The gradient bar, used as gradient panel: a gradient from FromColor to ToColor over BackColor,
// filled Value out of Steps, with an optional border. Colours are 0x00BBGGRR values; a value with
// the high bit set names a system colour. Child widgets lie over its face.
class ProgressBar : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(qint32 Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(qint32 Steps READ Steps WRITE setSteps)
    Q_PROPERTY(qint32 FromColor READ FromColor WRITE setFromColor)
    Q_PROPERTY(qint32 ToColor READ ToColor WRITE setToColor)
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
    Q_PROPERTY(qint32 BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(qint32 BorderColor READ BorderColor WRITE setBorderColor)
public:
    explicit ProgressBar(QWidget *parent = nullptr);

    qint32 Orientation() const;
    void setOrientation(qint32 value);
    qint32 BackColor() const;
    void setBackColor(qint32 value);
    qint32 Steps() const;
    void setSteps(qint32 value);
    qint32 FromColor() const;
    void setFromColor(qint32 value);
    qint32 ToColor() const;
    void setToColor(qint32 value);
    qint32 Value() const;
    void setValue(qint32 value);
    qint32 BorderStyle() const;
    void setBorderStyle(qint32 value);
    qint32 BorderColor() const;
    void setBorderColor(qint32 value);

    // Value += n through the Value setter; throws std::overflow_error beyond the 32-bit range.
    void Step(qint32 n);
    void Refresh();
};
