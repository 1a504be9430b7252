#include "ColumnWidths.h"

#include <algorithm>

namespace {

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// The code point starting at text[i]; i moves past it. A malformed byte counts as one narrow
// character.
char32_t nextCodePoint(std::string_view text, std::size_t &i)
{
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(text[k]);
    };
    const unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 1;
    if (i + static_cast<std::size_t>(length) > text.size())
        length = 1;
    char32_t c = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    for (int k = 1; k < length; ++k)
        c = (c << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    i += static_cast<std::size_t>(length);
    return c;
}

} // namespace

ColumnWidths::ColumnWidths(int columns)
    : m_widest(static_cast<std::size_t>(columns), 0)
{
}

void ColumnWidths::fit(int column, std::string_view utf8Text)
{
    fitWidth(column, displayWidth(utf8Text));
}

void ColumnWidths::fitWidth(int column, int characters)
{
    int &widest = m_widest[static_cast<std::size_t>(column)];
    widest = std::max(widest, characters);
}

double ColumnWidths::width(int column) const
{
    // Room for the cell's margins and the filter button of a header; a long remark is cut at
    // a width that still fits a screen.
    constexpr int Padding = 2;
    constexpr int Narrowest = 6;
    constexpr int Widest = 80;
    const int widest = m_widest[static_cast<std::size_t>(column)] + Padding;
    return std::clamp(widest, Narrowest, Widest);
}

int ColumnWidths::displayWidth(std::string_view utf8Text)
{
    int longest = 0;
    int current = 0;
    for (std::size_t i = 0; i < utf8Text.size();) {
        const char32_t c = nextCodePoint(utf8Text, i);
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
        } else if (c != '\r') {
            current += isWide(c) ? 2 : 1;
        }
    }
    return std::max(longest, current);
}
