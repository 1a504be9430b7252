#pragma once

#include <QString>

// Office Open XML writes characters XML cannot carry (control characters) as _xHHHH_ and a
// literal "_x" that would look like one as _x005F_x…; this turns the text back.
class OoxmlEscapes
{
public:
    static QString decoded(QString text);
};
