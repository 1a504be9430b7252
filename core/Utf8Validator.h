#pragma once

#include <cstddef>

namespace tarvello {

// Checks UTF-8 block by block; a character may straddle two blocks.
class Utf8Validator
{
public:
    // Index of the first byte that is not UTF-8 text (a NUL counts as not text), or size.
    std::size_t firstBad(const unsigned char *data, std::size_t size);
    // No character left unfinished.
    bool complete() const { return m_need == 0; }

private:
    bool lead(unsigned char c);

    int m_need = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
};

} // namespace tarvello
