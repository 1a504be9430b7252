#pragma once

#include <QColor>
#include <QGroupBox>

class QStyleOptionGroupBox;

// A group box drawn the classic way: a one-pixel frame whose top line runs through the middle of
// the caption, broken where the caption stands, on a face of its own colour. The face colour is
// painted rather than set in the palette, so the controls inside keep the standard palette and
// look like those outside the frame.
class ClassicFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit ClassicFrame(const QColor &backColor, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QRect captionRect(const QStyleOptionGroupBox &option);

    QColor m_backColor;
};
