#include "AtomicFileBuffer.h"

#include <cstring>

AtomicFileBuffer::AtomicFileBuffer(tarvello::AtomicFile &file, std::size_t bufferSize)
    : m_file(file)
    , m_buffer(bufferSize)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

AtomicFileBuffer::~AtomicFileBuffer() = default;

bool AtomicFileBuffer::flushBuffer()
{
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    if (pending > 0 && !m_failed)
        m_failed = !m_file.write(pbase(), pending);
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return !m_failed;
}

AtomicFileBuffer::int_type AtomicFileBuffer::overflow(int_type c)
{
    if (!flushBuffer())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize AtomicFileBuffer::xsputn(const char *data, std::streamsize size)
{
    const std::size_t length = static_cast<std::size_t>(size);
    if (length <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, length);
        pbump(static_cast<int>(length));
        return size;
    }
    if (!flushBuffer())
        return 0;
    if (length >= m_buffer.size()) {
        m_failed = !m_file.write(data, length);
        return m_failed ? 0 : size;
    }
    std::memcpy(pptr(), data, length);
    pbump(static_cast<int>(length));
    return size;
}

int AtomicFileBuffer::sync()
{
    return flushBuffer() ? 0 : -1;
}
