#pragma once

#include "TakeoffLine.h"

#include <string>
#include <string_view>

namespace tarvello {

// Builds a line slot by slot without reallocating per field: the reader's hot path.
class TakeoffLineBuilder
{
public:
    void clear();
    void append(std::string_view text); // the next slot
    TakeoffLine take();                 // the line, sized exactly; the builder is cleared

private:
    std::string m_data;
    std::size_t m_usedEnd = 0; // end of the last non-empty slot
};

} // namespace tarvello
