#include "SectionClassList.h"

namespace tarvello {

const std::array<std::string_view, SectionClassList::Count> &SectionClassList::texts()
{
    static constexpr std::array<std::string_view, Count> texts{General, "a", "b", "c"};
    return texts;
}

} // namespace tarvello
