#include "GradeList.h"

namespace tarvello {

const std::array<std::string_view, GradeList::Count> &GradeList::texts()
{
    // Not sorted: the grade factors belong to the index ranges 0-5, 6-10 and 11-13.
    static constexpr std::array<std::string_view, Count> texts{
        "304",  "304L", "321", "201", "202", "301", "316",
        "316L", "317",  "309", "310", "410", "420", "430",
    };
    return texts;
}

} // namespace tarvello
