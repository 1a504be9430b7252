#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvello {

// GB18030 (what Excel writes as CSV on Chinese Windows) to UTF-8, block by block: a character
// split between two blocks is completed by the next one. Uses the C library's iconv.
class Gb18030Decoder
{
public:
    Gb18030Decoder();
    ~Gb18030Decoder();
    Gb18030Decoder(const Gb18030Decoder &) = delete;
    Gb18030Decoder &operator=(const Gb18030Decoder &) = delete;

    // Appends the UTF-8 of block to out; false at bytes that are not GB18030 (what decoded
    // before them is in out).
    bool decode(std::string_view block, std::string &out);
    // False when the input ended inside a character.
    bool finish() const { return m_carry.empty(); }

private:
    void *m_converter;
    std::string m_carry; // the start of a character the block ended in
};

} // namespace tarvello
