#pragma once

#include <QColor>

// The named colours of the tool's windows, in one place.
class WindowColours
{
public:
    // The light blue face of the calculator, the About window and the reference windows
    // (RGB 209, 220, 240); also where the main window's page background starts.
    static QColor face() { return QColor(209, 220, 240); }
    // The outline of the filled rectangle behind the calculator and the About window.
    static QColor border() { return QColor(126, 179, 252); }
};
