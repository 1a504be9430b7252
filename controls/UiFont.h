#pragma once

#include <QFont>

// The interface font: 宋体 (SimSun) where installed, else the first CJK family found.
class UiFont
{
public:
    static QFont song(qreal pointSize = 10.5);
    // A sans CJK face (Noto Sans CJK, WenQuanYi Zen Hei), where 1 and l, 0 and O look apart.
    static QFont sans(qreal pointSize = 10.5);
    // Verdana where installed, its Latin look-alikes next, CJK families for the rest.
    static QFont verdana(qreal pointSize = 8.25);
};
