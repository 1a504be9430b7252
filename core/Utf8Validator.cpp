#include "Utf8Validator.h"

#include <cstdint>
#include <cstring>

namespace tarvello {

std::size_t Utf8Validator::firstBad(const unsigned char *data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size) {
        if (m_need == 0) {
            // Eight ASCII bytes at a time, none of them NUL.
            if (i + 8 <= size) {
                std::uint64_t word;
                std::memcpy(&word, data + i, 8);
                const std::uint64_t highBits = word & 0x8080808080808080ull;
                const std::uint64_t zeroBytes =
                    (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
                if ((highBits | zeroBytes) == 0) {
                    i += 8;
                    continue;
                }
            }
            if (!lead(data[i]))
                return i;
        } else {
            if (data[i] < m_low || data[i] > m_high)
                return i;
            --m_need;
            m_low = 0x80;
            m_high = 0xBF;
        }
        ++i;
    }
    return size;
}

bool Utf8Validator::lead(unsigned char c)
{
    if (c < 0x80)
        return c != 0;
    m_low = 0x80;
    m_high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        m_need = 1;
    else if (c == 0xE0)
        m_need = 2, m_low = 0xA0;
    else if (c == 0xED)
        m_need = 2, m_high = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF)
        m_need = 2;
    else if (c == 0xF0)
        m_need = 3, m_low = 0x90;
    else if (c == 0xF4)
        m_need = 3, m_high = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3)
        m_need = 3;
    else
        return false;
    return true;
}

} // namespace tarvello
