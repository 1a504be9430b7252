#pragma once

#include "TakeoffColumns.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

// One line of a take-off list as typed: the twelve typed fields and the texts of any extra
// (unknown) columns, all UTF-8, numbers in canonical notation ("." decimals, no grouping) or as
// typed when they did not parse. A list holds a million of them, so all fields live in one
// buffer, each a length then its bytes, trailing empty fields left out: a blank line holds
// nothing, a typical one about as many bytes as its text in the file.
class TakeoffLine
{
public:
    TakeoffLine() = default;
    TakeoffLine(const TakeoffLine &other);
    TakeoffLine(TakeoffLine &&other) noexcept = default;
    TakeoffLine &operator=(const TakeoffLine &other);
    TakeoffLine &operator=(TakeoffLine &&other) noexcept = default;

    std::string_view field(TakeoffField field) const; // a computed field reads as ""
    // All twelve typed fields in column order, in one pass over the buffer.
    std::array<std::string_view, TakeoffColumns::TypedCount> typedFields() const;
    void setField(TakeoffField field, std::string_view text);

    // Extra columns by index in the list's extra-column names; missing ones read as "".
    std::string_view extra(int index) const;
    void setExtra(int index, std::string_view text);
    int extraCount() const; // up to the last non-empty extra column
    // Every extra column up to the last non-empty one, in one pass over the buffer (extra(i)
    // walks it from the start for each column).
    void extras(std::vector<std::string_view> &out) const;

    // Nothing but blanks in any field (extra columns included): such a line counts for nothing.
    bool isBlank() const;

    // Typed fields then extras by position: 0..11 the typed fields, 12.. the extras.
    std::string_view slot(int index) const;
    void setSlot(int index, std::string_view text);

    friend bool operator==(const TakeoffLine &a, const TakeoffLine &b)
    {
        return a.bytes() == b.bytes();
    }
    friend bool operator!=(const TakeoffLine &a, const TakeoffLine &b) { return !(a == b); }

private:
    friend class TakeoffLineBuilder;
    static void appendSlot(std::string &data, std::string_view text);
    std::string_view bytes() const;
    void assign(std::string_view bytes);

    // One allocation, sized exactly: the byte count, then per slot its length (LEB128) and
    // bytes. None for a blank line.
    std::unique_ptr<char[]> m_data;
};

} // namespace tarvello
