#include "Gb18030Decoder.h"

#include <cerrno>
#include <iconv.h>

namespace tarvello {

namespace {

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

} // namespace

Gb18030Decoder::Gb18030Decoder()
    : m_converter(iconv_open("UTF-8", "GB18030"))
{
}

Gb18030Decoder::~Gb18030Decoder()
{
    if (m_converter != NoConverter)
        iconv_close(static_cast<iconv_t>(m_converter));
}

bool Gb18030Decoder::decode(std::string_view block, std::string &out)
{
    if (m_converter == NoConverter)
        return false;
    std::string joined;
    if (!m_carry.empty()) {
        joined = m_carry;
        joined.append(block.data(), block.size());
        block = joined;
        m_carry.clear();
    }
    char *in = const_cast<char *>(block.data());
    std::size_t inLeft = block.size();
    while (inLeft > 0) {
        // A GB18030 character takes at most one and a half times its bytes in UTF-8 (two
        // bytes become at most three, four at most four): twice the input and a few bytes
        // spare hold the whole block in one call.
        const std::size_t start = out.size();
        out.resize(start + inLeft * 2 + 8);
        char *to = out.data() + start;
        std::size_t toLeft = out.size() - start;
        const std::size_t result =
            iconv(static_cast<iconv_t>(m_converter), &in, &inLeft, &to, &toLeft);
        const int error = errno;
        out.resize(out.size() - toLeft);
        if (result != static_cast<std::size_t>(-1))
            break;
        if (error == EINVAL) {
            m_carry.assign(in, inLeft);
            break;
        }
        if (error != E2BIG)
            return false;
    }
    return true;
}

} // namespace tarvello
