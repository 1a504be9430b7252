#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvello {

// The pieces of a 规格 text, before any shape gives them a meaning: its prefix, then up to six
// numbers, each with what is written on it (a unit, an L=, a # or a class letter). Full-width
// forms count as their ASCII ones (＊ is *); blanks may stand around every separator.
class SizeTokens
{
public:
    enum class Prefix : std::uint8_t {
        None,
        Round,          // Φ φ ϕ Ø ø
        Square,         // □
        Angle,          // L ∠
        Channel,        // [ 槽 槽钢
        IBeam,          // I 工 工字钢
        PlateThickness, // δ t=
        Flat,           // - —
        AcrossFlats,    // S
        Hexagon,        // 六角
        Octagon,        // 八角
    };

    struct Number
    {
        std::string_view digits;   // as written: "3.0", "1219"
        std::int64_t nanos = 0;    // the value in units of 10^-9
        bool metres = false;       // m, M or 米 written after it
        bool lengthMarked = false; // L= written before it
        bool hash = false;         // # written after it (10#)
        char letter = 0;           // a class letter written after it: 'a', 'b' or 'c'

        bool isLength() const { return metres || lengthMarked; }
        bool isPlain() const { return !isLength() && !hash && letter == 0; }
    };

    static constexpr std::size_t MaxNumbers = 6;

    SizeTokens() = default;
    SizeTokens(const SizeTokens &) = delete; // the numbers are views into the folded text
    SizeTokens &operator=(const SizeTokens &) = delete;

    // False where the text is no prefix followed by numbers and separators, or a number has
    // more than nine digits before or after the point.
    bool scan(std::string_view text);

    Prefix prefix() const { return m_prefix; }
    std::string_view prefixText() const { return m_prefixText; }
    std::size_t count() const { return m_count; }
    const Number &operator[](std::size_t index) const { return m_numbers[index]; }

private:
    bool scanNumbers(std::size_t at);
    std::size_t readPrefix(std::size_t at);

    std::string m_folded;
    Prefix m_prefix = Prefix::None;
    std::string_view m_prefixText;
    std::array<Number, MaxNumbers> m_numbers;
    std::size_t m_count = 0;
};

} // namespace tarvello
