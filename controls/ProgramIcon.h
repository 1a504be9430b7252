#pragma once

#include <QIcon>

// The one program icon that every window shows.
class ProgramIcon
{
public:
    static QIcon icon();
};
