#include "CellUnits.h"

#include "DecimalArithmetic.h"

#include <array>

namespace tarvello {

namespace {

struct UnitSuffix
{
    std::string_view spelling;
    OrderUnit unit;
};

// Longer spellings first, so "mm" is not read as "m".
constexpr std::array<UnitSuffix, 6> LengthSuffixes{{
    {"mm", OrderUnit::Millimetres},
    {"MM", OrderUnit::Millimetres},
    {"毫米", OrderUnit::Millimetres},
    {"m", OrderUnit::Metres},
    {"M", OrderUnit::Metres},
    {"米", OrderUnit::Metres},
}};

constexpr std::array<UnitSuffix, 7> WeightSuffixes{{
    {"kg", OrderUnit::Kilograms},
    {"KG", OrderUnit::Kilograms},
    {"公斤", OrderUnit::Kilograms},
    {"千克", OrderUnit::Kilograms},
    {"t", OrderUnit::Tonnes},
    {"T", OrderUnit::Tonnes},
    {"吨", OrderUnit::Tonnes},
}};

constexpr std::array<std::string_view, 5> PieceWords{"件", "支", "根", "张", "块"};
constexpr std::array<std::string_view, 5> RoundPrefixes{"\xCE\xA6", "\xCF\x86", "\xCF\x95",
                                                        "\xC3\x98", "\xC3\xB8"};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every comma stands where a group of three ends, counted from the point.
bool wellGrouped(std::string_view integer)
{
    const std::size_t first = integer.find(',');
    if (first == std::string_view::npos)
        return true;
    if (first == 0 || first > 3)
        return false;
    for (std::size_t at = first; at < integer.size(); at += 4) {
        if (integer[at] != ',' || integer.size() - at < 4)
            return false;
        for (std::size_t digit = at + 1; digit < at + 4; ++digit) {
            if (!isDigit(integer[digit]))
                return false;
        }
    }
    return true;
}

// The number and the unit written after it, of the given suffixes.
template<std::size_t N>
std::optional<std::string> inUnits(std::string_view cell, const std::array<UnitSuffix, N> &suffixes,
                                   OrderUnit bareUnit, OrderUnit target, int shiftToTarget)
{
    std::string_view text = trimmed(cell);
    OrderUnit unit = bareUnit;
    for (const UnitSuffix &suffix : suffixes) {
        if (endsWith(text, suffix.spelling)) {
            unit = suffix.unit;
            text.remove_suffix(suffix.spelling.size());
            break;
        }
    }
    const auto value = CellUnits::number(text);
    if (!value)
        return std::nullopt;
    return unit == target || unit == OrderUnit::None
               ? DecimalArithmetic::canonical(*value)
               : DecimalArithmetic::shifted(*value, shiftToTarget);
}

} // namespace

std::optional<std::string> CellUnits::number(std::string_view cell)
{
    std::string_view text = trimmed(cell);
    std::string_view sign;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        sign = text.substr(0, 1);
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    if (text.find(',', point == std::string_view::npos ? text.size() : point) !=
            std::string_view::npos ||
        !wellGrouped(integer))
        return std::nullopt;
    std::string plain(sign);
    for (char c : text) {
        if (c != ',')
            plain += c;
    }
    return DecimalArithmetic::canonical(plain);
}

std::optional<std::string> CellUnits::lengthMetres(std::string_view cell, OrderUnit bareUnit)
{
    return inUnits(cell, LengthSuffixes, bareUnit, OrderUnit::Metres, -3);
}

std::optional<std::string> CellUnits::plateWidthMetres(std::string_view cell, OrderUnit bareUnit)
{
    return lengthMetres(cell, bareUnit);
}

std::optional<std::string> CellUnits::roundBarDiameter(std::string_view cell)
{
    std::string_view text = trimmed(cell);
    for (std::string_view prefix : RoundPrefixes) {
        if (text.substr(0, prefix.size()) == prefix) {
            text.remove_prefix(prefix.size());
            break;
        }
    }
    for (std::string_view unit : {std::string_view("mm"), std::string_view("毫米")}) {
        if (endsWith(text, unit)) {
            text.remove_suffix(unit.size());
            break;
        }
    }
    return number(text);
}

std::optional<std::string> CellUnits::pieces(std::string_view cell)
{
    std::string_view text = trimmed(cell);
    for (std::string_view word : PieceWords) {
        if (endsWith(text, word)) {
            text.remove_suffix(word.size());
            break;
        }
    }
    return number(text);
}

std::optional<std::string> CellUnits::weightKilograms(std::string_view cell, OrderUnit bareUnit)
{
    return inUnits(cell, WeightSuffixes, bareUnit, OrderUnit::Kilograms, 3);
}

std::optional<std::string> CellUnits::millimetresToMetres(std::string_view millimetres)
{
    return DecimalArithmetic::shifted(millimetres, -3);
}

std::optional<std::string> CellUnits::tonnesToKilograms(std::string_view tonnes)
{
    return DecimalArithmetic::shifted(tonnes, 3);
}

} // namespace tarvello
