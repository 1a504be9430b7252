#pragma once

#include <string_view>
#include <vector>

// Column widths for a sheet without autofit, estimated from what is written: a width in
// characters of the default font, a CJK (wide) character counting two.
class ColumnWidths
{
public:
    explicit ColumnWidths(int columns);

    void fit(int column, std::string_view utf8Text);
    void fitWidth(int column, int characters);
    // In the sheet's width unit: the widest text seen, with a little room, within sane bounds.
    double width(int column) const;

    // Display width of UTF-8 text in character cells: wide East Asian characters count two;
    // of text with line breaks, its longest line.
    static int displayWidth(std::string_view utf8Text);

private:
    std::vector<int> m_widest;
};
