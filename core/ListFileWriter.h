#pragma once

#include "LineFigures.h"
#include "TakeoffLine.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvello {

class TakeoffList;

// Writes a list file as a stream: UTF-8 with a BOM, CRLF, RFC 4180 quoting only where a field
// needs it, "." decimals, the header, each line with its four figures (empty for bad lines; a
// computed 长度 written with three decimals beside its 目标重量), extra columns last; blank
// lines are left out. A text a spreadsheet would take for a formula goes behind an apostrophe
// (SpreadsheetText). Bytes are buffered and handed to the sink in large blocks.
class ListFileWriter
{
public:
    // Takes a block of bytes; false when it could not be written (the writer then stops).
    using ByteSink = std::function<bool(const char *data, std::size_t size)>;

    ListFileWriter(ByteSink sink, const std::vector<std::string> &extraColumns);
    ~ListFileWriter(); // does not flush: call finish()
    ListFileWriter(const ListFileWriter &) = delete;
    ListFileWriter &operator=(const ListFileWriter &) = delete;

    void writeLine(const TakeoffLine &line, const LineFigures &figures);
    // Hands over what is buffered; false when the sink failed at any point.
    bool finish();
    bool failed() const { return m_failed; }

    // The whole list into sink; false when the sink failed.
    static bool writeList(const TakeoffList &list, const ByteSink &sink);
    // The whole list as a file's bytes.
    static std::string bytesOf(const TakeoffList &list);
    // The whole list, atomically (AtomicFile); false with error set in Chinese, the target
    // untouched.
    static bool save(const std::string &path, const TakeoffList &list, std::string &error);

private:
    void writeField(std::string_view text);
    void flushIfFull();

    ByteSink m_sink;
    std::string m_buffer;
    std::size_t m_extraCount;
    std::vector<std::string_view> m_extras; // the line being written's
    bool m_failed = false;
};

} // namespace tarvello
