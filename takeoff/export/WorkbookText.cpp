#include "WorkbookText.h"

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "_x0041_" and the like: what a reader would decode.
bool isEscapeAt(std::string_view text, std::size_t at)
{
    if (text.size() - at < 7 || text[at] != '_' || (text[at + 1] != 'x' && text[at + 1] != 'X') ||
        text[at + 6] != '_')
        return false;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        if (!isHexDigit(text[i]))
            return false;
    }
    return true;
}

void appendEscape(std::string &out, unsigned code)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += Digits[(code >> shift) & 0xFu];
    out += '_';
}

} // namespace

void WorkbookText::assignEscaped(std::string &out, std::string_view text)
{
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            appendEscape(out, c);
        } else if (c == 0xEF && text.substr(i + 1, 1) == "\xBF" && i + 2 < text.size() &&
                   (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            appendEscape(out, text[i + 2] == '\xBE' ? 0xFFFEu : 0xFFFFu);
            i += 2;
        } else if (c == '_' && isEscapeAt(text, i)) {
            appendEscape(out, '_');
            // The rest of the escape is plain text now: "x0041_" follows.
        } else {
            out += static_cast<char>(c);
        }
    }
}
