#include "ShapeLayout.h"

namespace tarvello {

std::size_t ShapeLayout::dimensionCount() const
{
    return 1 + (secondCaption ? 1 : 0) + (thirdCaption ? 1 : 0);
}

// Strictly: a wall, thickness or web that reaches what the shape allows leaves no section.
bool ShapeLayout::sectionPossible(const std::array<double, 3> &dimensions) const
{
    const double wall = wallTimes * dimensions[1];
    for (std::size_t bound : wallBelow) {
        if (!(wall < dimensions[bound]))
            return false;
    }
    return true;
}

} // namespace tarvello
