#include "SizeTokens.h"

#include "FullWidthForms.h"

namespace tarvello {

namespace {

using Prefix = SizeTokens::Prefix;

struct PrefixSpelling
{
    std::string_view text;
    Prefix prefix;
};

// Longer spellings first, so 槽钢 is not read as 槽 followed by 钢.
constexpr std::array<PrefixSpelling, 23> PrefixSpellings{{
    {"工字钢", Prefix::IBeam},
    {"槽钢", Prefix::Channel},
    {"六角钢", Prefix::Hexagon},
    {"八角钢", Prefix::Octagon},
    {"六角", Prefix::Hexagon},
    {"八角", Prefix::Octagon},
    {"\xCE\xA6", Prefix::Round},
    {"\xCF\x86", Prefix::Round},
    {"\xCF\x95", Prefix::Round},
    {"\xC3\x98", Prefix::Round},
    {"\xC3\xB8", Prefix::Round},
    {"\xE2\x96\xA1", Prefix::Square},
    {"\xE2\x88\xA0", Prefix::Angle},
    {"L", Prefix::Angle},
    {"[", Prefix::Channel},
    {"槽", Prefix::Channel},
    {"I", Prefix::IBeam},
    {"工", Prefix::IBeam},
    {"\xCE\xB4", Prefix::PlateThickness},
    {"t=", Prefix::PlateThickness},
    {"-", Prefix::Flat},
    {"\xE2\x80\x94", Prefix::Flat},
    {"S", Prefix::AcrossFlats},
}};

constexpr std::string_view Times = "\xC3\x97"; // ×
constexpr int MaxDigits = 9;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The first byte is compared on its own: most places start no prefix at all.
bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return at < text.size() && text[at] == prefix[0] && text.substr(at, prefix.size()) == prefix;
}

std::size_t blanksSkipped(std::string_view text, std::size_t at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    return at;
}

// A final "mm" (or 毫米) says the whole text is in millimetres, as it is anyway.
std::string_view withoutFinalMillimetres(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    for (std::string_view unit :
         {std::string_view("mm"), std::string_view("MM"), std::string_view("毫米")}) {
        if (text.size() > unit.size() && text.substr(text.size() - unit.size()) == unit) {
            text.remove_suffix(unit.size());
            break;
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::size_t separatorAt(std::string_view text, std::size_t at)
{
    if (startsWith(text, at, Times))
        return Times.size();
    if (at < text.size() && (text[at] == 'x' || text[at] == 'X' || text[at] == '*'))
        return 1;
    return 0;
}

bool isLengthMark(std::string_view text, std::size_t at)
{
    return startsWith(text, at, "L=") || startsWith(text, at, "l=");
}

// Digits, an optional point and digits; the value in nanos when it has at most nine digits on
// either side of the point that matter.
std::size_t readNumber(std::string_view text, std::size_t at, SizeTokens::Number &number)
{
    const std::size_t begin = at;
    std::int64_t integer = 0;
    int integerDigits = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        if (integer > 0 || text[at] != '0')
            ++integerDigits;
        integer = integer * 10 + (text[at] - '0');
        if (integerDigits > MaxDigits)
            return 0;
    }
    std::int64_t fraction = 0;
    std::int64_t place = 1'000'000'000;
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at) {
            place /= 10;
            if (place == 0 && text[at] != '0')
                return 0;
            fraction += (text[at] - '0') * place;
        }
    }
    const std::string_view digits = text.substr(begin, at - begin);
    if (digits.find_first_of("0123456789") == std::string_view::npos)
        return 0;
    number.digits = digits;
    number.nanos = integer * 1'000'000'000 + fraction;
    return at - begin;
}

// What is written right after a number: a unit, a # or a class letter.
std::size_t readSuffix(std::string_view text, std::size_t at, SizeTokens::Number &number)
{
    // Most numbers end at a separator: only m, M, #, a class letter, 毫 or 米 start a suffix.
    if (at >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    const bool mayStart = lead == 'm' || lead == 'M' || lead == '#' || lead == 0xE6 ||
                          lead == 0xE7 || ((lead | 0x20) >= 'a' && (lead | 0x20) <= 'c');
    if (!mayStart)
        return 0;
    for (std::string_view unit :
         {std::string_view("mm"), std::string_view("MM"), std::string_view("毫米")}) {
        if (startsWith(text, at, unit))
            return unit.size();
    }
    for (std::string_view unit :
         {std::string_view("m"), std::string_view("M"), std::string_view("米")}) {
        if (startsWith(text, at, unit)) {
            number.metres = true;
            return unit.size();
        }
    }
    if (startsWith(text, at, "#")) {
        number.hash = true;
        return 1;
    }
    if (at < text.size()) {
        const char c = static_cast<char>(text[at] | 0x20);
        const char next = at + 1 < text.size() ? text[at + 1] : ' ';
        const bool alone = !isAsciiLetter(next) || next == 'x' || next == 'X';
        if ((c == 'a' || c == 'b' || c == 'c') && alone) {
            number.letter = c;
            return 1;
        }
    }
    return 0;
}

} // namespace

bool SizeTokens::scan(std::string_view text)
{
    m_folded = FullWidthForms::asAscii(text);
    m_prefix = Prefix::None;
    m_prefixText = {};
    m_count = 0;
    const std::string_view whole = withoutFinalMillimetres(m_folded);
    std::size_t at = blanksSkipped(whole, 0);
    at = blanksSkipped(whole, readPrefix(at));
    if (m_prefix == Prefix::PlateThickness && startsWith(whole, at, "="))
        at = blanksSkipped(whole, at + 1);
    return scanNumbers(at);
}

std::size_t SizeTokens::readPrefix(std::size_t at)
{
    const std::string_view text(m_folded);
    // A bare number has no prefix.
    if (at >= text.size() || isDigit(text[at]) || text[at] == '.' || isLengthMark(text, at))
        return at;
    for (const PrefixSpelling &spelling : PrefixSpellings) {
        if (startsWith(text, at, spelling.text)) {
            m_prefix = spelling.prefix;
            m_prefixText = text.substr(at, spelling.text.size());
            return at + spelling.text.size();
        }
    }
    return at;
}

bool SizeTokens::scanNumbers(std::size_t at)
{
    const std::string_view text = withoutFinalMillimetres(m_folded);
    while (true) {
        if (m_count == MaxNumbers)
            return false;
        Number number;
        if (isLengthMark(text, at)) {
            number.lengthMarked = true;
            at = blanksSkipped(text, at + 2);
        }
        const std::size_t digits = readNumber(text, at, number);
        if (digits == 0)
            return false;
        at += digits;
        const std::size_t suffix = readSuffix(text, at, number);
        at = blanksSkipped(text, at + suffix);
        m_numbers[m_count++] = number;
        if (at == text.size())
            return true;
        if (const std::size_t separator = separatorAt(text, at)) {
            at = blanksSkipped(text, at + separator);
            continue;
        }
        // "250×78×7 a", "Φ50×6 m": a letter or unit after a blank, ending the text.
        if (suffix == 0 && at + readSuffix(text, at, m_numbers[m_count - 1]) == text.size())
            return true;
        if (!isLengthMark(text, at))
            return false;
    }
}

} // namespace tarvello
