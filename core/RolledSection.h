#pragma once

#include "WeightEngine.h"

#include <string_view>

namespace tarvello {

// One row of the hot-rolled channel or I-beam table: the designation's size and class letter,
// and the section's height h, flange width b and web thickness d in mm.
struct RolledSection
{
    ShapeKind shape;               // Channel or IBeam
    std::string_view size;         // "10", "12.6", "25"
    std::string_view sectionClass; // a text of SectionClassList: 一般型号 where there is no letter
    std::string_view h;
    std::string_view b;
    std::string_view d;

    bool hasLetter() const;
};

} // namespace tarvello
