#pragma once

#include <array>
#include <string_view>

namespace tarvello {

// The texts of the grade list, in the order whose indexes the engine's grade groups use.
class GradeList
{
public:
    static constexpr int Count = 14;
    static const std::array<std::string_view, Count> &texts();
};

} // namespace tarvello
