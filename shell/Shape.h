#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with a one-pixel outline, drawn over its whole box.
class Shape : public QWidget
{
    Q_OBJECT
public:
    Shape(const QColor &fill, const QColor &outline, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_outline;
};
