#include "PixelProbe.h"

#include <QScreen>
#include <QWidget>

#include <cstdlib>

QImage PixelProbe::grab(const QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

QColor PixelProbe::at(const QWidget &window, const QPoint &point)
{
    return grab(window).pixelColor(point);
}

bool PixelProbe::near(const QColor &actual, const QColor &expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QString PixelProbe::describe(const QColor &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}
