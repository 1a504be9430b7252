#pragma once

#include "WeightEngine.h"

namespace tarvello {

// The shape a customer's product name (品名) stands for.
struct ProductShape
{
    ShapeKind shape;
    // 角钢, 角铁: an angle, equal or unequal as its 规格 says (shape is then EqualAngle).
    bool angleBySize = false;
};

} // namespace tarvello
