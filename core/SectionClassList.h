#pragma once

#include <array>
#include <string_view>

namespace tarvello {

// The texts of the section-class list of channel and I-beam.
class SectionClassList
{
public:
    static constexpr int Count = 4;
    static const std::array<std::string_view, Count> &texts();
    static constexpr std::string_view General = "一般型号";
};

} // namespace tarvello
