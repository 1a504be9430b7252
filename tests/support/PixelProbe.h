#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

class QWidget;

// What a window shows on the X server (web content included), read back pixel by pixel.
class PixelProbe
{
public:
    // The window's client area as the screen shows it now.
    static QImage grab(const QWidget &window);
    static QColor at(const QWidget &window, const QPoint &point);
    // Each channel within tolerance.
    static bool near(const QColor &actual, const QColor &expected, int tolerance = 4);
    static QString describe(const QColor &colour);
};
