#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with a solid 1-pixel border, drawn inside its own bounds; lies behind the
// other controls as a window's background.
class FilledRectangle : public QWidget
{
    Q_OBJECT
public:
    FilledRectangle(const QColor &fill, const QColor &border, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
};
