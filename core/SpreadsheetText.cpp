#include "SpreadsheetText.h"

namespace tarvello {

namespace {

constexpr char Apostrophe = '\'';

bool startsDangerously(std::string_view text)
{
    if (text.empty())
        return false;
    switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case Apostrophe:
        return true;
    default:
        return false;
    }
}

} // namespace

bool SpreadsheetText::isCanonicalNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

bool SpreadsheetText::needsGuard(std::string_view text)
{
    return startsDangerously(text) && !isCanonicalNumber(text);
}

void SpreadsheetText::appendGuarded(std::string &out, std::string_view text)
{
    if (needsGuard(text))
        out += Apostrophe;
    out += text;
}

std::string SpreadsheetText::guarded(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 1);
    appendGuarded(out, text);
    return out;
}

std::string_view SpreadsheetText::unguarded(std::string_view text)
{
    if (text.size() >= 2 && text.front() == Apostrophe && startsDangerously(text.substr(1)))
        text.remove_prefix(1);
    return text;
}

} // namespace tarvello
