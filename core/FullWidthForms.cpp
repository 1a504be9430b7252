#include "FullWidthForms.h"

namespace tarvello {

namespace {

constexpr std::string_view IdeographicSpace = "\xE3\x80\x80"; // U+3000

} // namespace

std::string FullWidthForms::asAscii(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Three UTF-8 bytes EF BC 81 .. EF BD 9E.
        if (c == 0xEF && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            const unsigned code = ((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 2;
                continue;
            }
        }
        if (text.substr(i, IdeographicSpace.size()) == IdeographicSpace) {
            out += ' ';
            i += IdeographicSpace.size() - 1;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace tarvello
