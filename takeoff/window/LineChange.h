#pragma once

#include "TakeoffLine.h"

// One line as it was before a user action and as the action leaves it.
struct LineChange
{
    int row = 0;
    tarvello::TakeoffLine before;
    tarvello::TakeoffLine after;
};
