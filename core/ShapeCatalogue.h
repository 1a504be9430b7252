#pragma once

#include "ShapeLayout.h"

#include <array>
#include <string_view>

namespace tarvello {

// The fixed table of the twelve shapes, in shape-list order.
class ShapeCatalogue
{
public:
    static constexpr int Count = 12;

    static const std::array<ShapeLayout, Count> &layouts();

    // nullptr for any kind outside 0..11
    static const ShapeLayout *lookup(int kind);

    // The caption of the length input, the same for every shape.
    static constexpr std::string_view LengthCaption = "长度l(m)";
};

} // namespace tarvello
