#include "PriceUnit.h"

#include <array>

namespace tarvello {

namespace {

struct Spelling
{
    std::string_view text; // as compared: no blanks, ASCII slash, lower-case ASCII
    PriceUnit::Kind kind;
};

using Kind = PriceUnit::Kind;

// The first spelling of each kind is its name.
constexpr std::array<Spelling, 12> spellings{{
    {"元/kg", Kind::PerKilogram},
    {"元/公斤", Kind::PerKilogram},
    {"元/千克", Kind::PerKilogram},
    {"元/吨", Kind::PerTonne},
    {"元/t", Kind::PerTonne},
    {"元/件", Kind::PerPiece},
    {"元/支", Kind::PerPiece},
    {"元/根", Kind::PerPiece},
    {"元/张", Kind::PerPiece},
    {"元/块", Kind::PerPiece},
    {"元/米", Kind::PerMetre},
    {"元/m", Kind::PerMetre},
}};

constexpr std::string_view fullWidthSlash = "\xEF\xBC\x8F"; // ／
constexpr std::string_view ideographicSpace = "\xE3\x80\x80";

// The text as the spellings are written: blanks dropped, ／ as /, ASCII letters in lower case.
std::string comparable(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest.substr(0, fullWidthSlash.size()) == fullWidthSlash) {
            result += '/';
            at += fullWidthSlash.size();
        } else if (rest.substr(0, ideographicSpace.size()) == ideographicSpace) {
            at += ideographicSpace.size();
        } else {
            const char c = text[at++];
            if (c == ' ' || c == '\t')
                continue;
            result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return result;
}

} // namespace

Checked<Kind> PriceUnit::parse(std::string_view text)
{
    const std::string typed = comparable(text);
    if (typed.empty())
        return {Kind::PerKilogram};
    for (const Spelling &spelling : spellings) {
        if (typed == spelling.text)
            return {spelling.kind};
    }
    return Checked<Kind>::refused(PricingProblem::UnknownUnit);
}

std::string_view PriceUnit::name(Kind kind)
{
    for (const Spelling &spelling : spellings) {
        if (spelling.kind == kind)
            return spelling.text;
    }
    return {};
}

std::vector<std::string_view> PriceUnit::spellingTexts()
{
    std::vector<std::string_view> texts;
    for (const Spelling &spelling : spellings)
        texts.push_back(spelling.text);
    return texts;
}

std::string PriceUnit::acceptedUnits()
{
    std::string text;
    for (const Spelling &spelling : spellings) {
        if (!text.empty())
            text += "、";
        text += spelling.text;
        if (spelling.kind == Kind::PerKilogram && spelling.text == name(Kind::PerKilogram))
            text += "（或留空）";
    }
    return text;
}

} // namespace tarvello
