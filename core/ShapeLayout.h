#pragma once

#include "WeightEngine.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvello {

// What the calculator asks for one shape: its title, the shown inputs and their captions.
// No caption means that slot (label and box) is hidden.
struct ShapeLayout
{
    ShapeKind kind;
    std::string_view title;
    bool firstInList; // first dimension in the standard-size drop-down rather than a text box
    std::string_view firstCaption;
    std::optional<std::string_view> secondCaption;
    std::optional<std::string_view> thirdCaption;
    std::optional<std::string_view> classCaption;
    std::vector<std::string_view> standardSizes; // empty exactly when !firstInList
    // What a section needs to exist: its second dimension (a wall, thickness or web) times
    // wallTimes strictly below each dimension of wallBelow (0 the first, 2 the third), in
    // the order a message names them; wallTimes 0 where nothing bounds it.
    int wallTimes;
    std::vector<std::size_t> wallBelow;

    // The dimensions the shape takes, 1 to 3: those with a caption.
    std::size_t dimensionCount() const;
    bool sectionPossible(const std::array<double, 3> &dimensions) const;
};

} // namespace tarvello
