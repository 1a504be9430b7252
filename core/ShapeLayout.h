#pragma once

#include "WeightEngine.h"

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
};

} // namespace tarvello
