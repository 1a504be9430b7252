#pragma once

#include <string>
#include <string_view>

namespace tarvello {

// Text typed with a Chinese input method in full-width mode ("１２×３", "（ＭＭ）") read as its
// ASCII twin, so notations and headings compare as if typed in half-width mode.
class FullWidthForms
{
public:
    // The full-width forms U+FF01..U+FF5E as ASCII, the ideographic space U+3000 as a blank,
    // every other byte as it is.
    static std::string asAscii(std::string_view text);
};

} // namespace tarvello
