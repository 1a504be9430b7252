#pragma once

#include "RolledSection.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// The standard designations of hot-rolled channel (槽钢) and I-beam (工字钢) of GB/T 706-2016,
// every size of the standard's tables, in the standard's order.
class SectionDesignations
{
public:
    // The rows for Channel or IBeam; empty for any other shape.
    static const std::vector<RolledSection> &sections(int shape);

    // The row of a size ("25", "12.6"; compared as numbers, so "25.0" is 25) and a class letter
    // ("a", "b", "c"; empty for a size written without one); nullptr where the table has none.
    static const RolledSection *lookup(int shape, std::string_view size, std::string_view letter);

    // The class letters the table has for a size, in order ("ab" for channel 14); empty where
    // the size is not in the table or has no letter.
    static std::string lettersOf(int shape, std::string_view size);

    // How the trade writes the designation: "[25a", "[10", "I20a".
    static std::string designation(const RolledSection &section);
};

} // namespace tarvello
