#pragma once

#include "AtomicFile.h"

#include <streambuf>
#include <vector>

// A stream buffer over an AtomicFile, so the list file's stream writer can write aside. Output
// is gathered in large blocks; a failed write makes every later one fail (the stream goes bad).
class AtomicFileBuffer : public std::streambuf
{
public:
    explicit AtomicFileBuffer(tarvello::AtomicFile &file, std::size_t bufferSize = 1 << 20);
    ~AtomicFileBuffer() override;

    bool failed() const { return m_failed; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *data, std::streamsize size) override;
    int sync() override;

private:
    bool flushBuffer();

    tarvello::AtomicFile &m_file;
    std::vector<char> m_buffer;
    bool m_failed = false;
};
