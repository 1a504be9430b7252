#pragma once

#include "TakeoffField.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// One line of a take-off list as typed: the twelve typed fields and the texts of any extra
// (unknown) columns, all UTF-8, numbers in canonical notation ("." decimals, no grouping) or as
// typed when they did not parse. Packed into one buffer, since a list holds a million of them.
class TakeoffLine
{
public:
    std::string_view field(TakeoffField field) const; // a computed field reads as ""
    void setField(TakeoffField field, std::string_view text);

    // Extra columns by index in the list's extra-column names; missing ones read as "".
    std::string_view extra(int index) const;
    void setExtra(int index, std::string_view text);
    int extraCount() const;

    // Nothing typed in any field (extra columns included): such a line counts for nothing.
    bool isBlank() const;

    friend bool operator==(const TakeoffLine &a, const TakeoffLine &b);

private:
    std::string m_text;              // all fields, back to back
    std::vector<std::uint32_t> m_ends; // end offset of each field in m_text
};

} // namespace tarvello
