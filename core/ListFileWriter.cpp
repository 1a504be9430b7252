#include "ListFileWriter.h"

#include "AtomicFile.h"
#include "SpreadsheetText.h"
#include "TakeoffList.h"

#include <cstring>
#include <utility>

namespace tarvello {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::size_t BlockSize = 1 << 20;

bool needsQuotes(std::string_view text)
{
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

ListFileWriter::ListFileWriter(ByteSink sink, const std::vector<std::string> &extraColumns)
    : m_sink(std::move(sink))
    , m_extraCount(extraColumns.size())
{
    m_buffer.reserve(BlockSize + 4096);
    m_buffer += Bom;
    for (int i = 0; i < TakeoffColumns::Count; ++i) {
        if (i > 0)
            m_buffer += ',';
        writeField(TakeoffColumns::headers()[static_cast<std::size_t>(i)]);
    }
    for (const std::string &name : extraColumns) {
        m_buffer += ',';
        writeField(name);
    }
    m_buffer += "\r\n";
}

ListFileWriter::~ListFileWriter() = default;

void ListFileWriter::writeField(std::string_view text)
{
    const bool guard = SpreadsheetText::needsGuard(text);
    if (!needsQuotes(text)) {
        m_buffer += guard ? "'" : "";
        m_buffer += text;
        return;
    }
    m_buffer += guard ? "\"'" : "\"";
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        m_buffer.append(text.data(), quote + 1);
        m_buffer += '"';
        text.remove_prefix(quote + 1);
    }
    m_buffer += text;
    m_buffer += '"';
}

void ListFileWriter::writeLine(const TakeoffLine &line, const LineFigures &figures)
{
    if (line.isBlank() || m_failed)
        return;
    const auto typed = line.typedFields();
    for (int i = 0; i < TakeoffColumns::Count; ++i) {
        if (i > 0)
            m_buffer += ',';
        // Figures are plain digits: no quoting needed.
        if (!figures.appendFigure(m_buffer, static_cast<TakeoffField>(i)) &&
            i < TakeoffColumns::TypedCount)
            writeField(typed[static_cast<std::size_t>(i)]);
    }
    line.extras(m_extras);
    for (std::size_t i = 0; i < m_extraCount; ++i) {
        m_buffer += ',';
        writeField(i < m_extras.size() ? m_extras[i] : std::string_view());
    }
    m_buffer += "\r\n";
    flushIfFull();
}

void ListFileWriter::flushIfFull()
{
    if (m_buffer.size() >= BlockSize)
        finish();
}

bool ListFileWriter::finish()
{
    if (!m_failed && !m_buffer.empty())
        m_failed = !m_sink(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    return !m_failed;
}

bool ListFileWriter::writeList(const TakeoffList &list, const ByteSink &sink)
{
    ListFileWriter writer(sink, list.extraColumns());
    for (int row = 0; row < list.size(); ++row)
        writer.writeLine(list.line(row), list.figures(row));
    return writer.finish();
}

std::string ListFileWriter::bytesOf(const TakeoffList &list)
{
    std::string bytes;
    writeList(list, [&bytes](const char *data, std::size_t size) {
        bytes.append(data, size);
        return true;
    });
    return bytes;
}

bool ListFileWriter::save(const std::string &path, const TakeoffList &list, std::string &error)
{
    AtomicFile file(path);
    if (!file.open()) {
        error = file.error();
        return false;
    }
    const bool written = writeList(
        list, [&file](const char *data, std::size_t size) { return file.write(data, size); });
    if (!written || !file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}

} // namespace tarvello
