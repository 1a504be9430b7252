#include "TakeoffLine.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tarvello {

namespace {

std::size_t readLength(std::string_view data, std::size_t &at)
{
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(data[at++]);
        length |= static_cast<std::size_t>(byte & 0x7Fu) << shift;
        if ((byte & 0x80u) == 0)
            return length;
    }
}

int slotOf(TakeoffField field)
{
    return static_cast<int>(field);
}

} // namespace

TakeoffLine::TakeoffLine(const TakeoffLine &other)
{
    assign(other.bytes());
}

TakeoffLine &TakeoffLine::operator=(const TakeoffLine &other)
{
    if (this != &other)
        assign(other.bytes());
    return *this;
}

std::string_view TakeoffLine::bytes() const
{
    if (!m_data)
        return {};
    std::uint32_t size;
    std::memcpy(&size, m_data.get(), sizeof size);
    return {m_data.get() + sizeof size, size};
}

void TakeoffLine::assign(std::string_view bytes)
{
    if (bytes.empty()) {
        m_data.reset();
        return;
    }
    const auto size = static_cast<std::uint32_t>(bytes.size());
    auto data = std::make_unique<char[]>(sizeof size + bytes.size());
    std::memcpy(data.get(), &size, sizeof size);
    std::memcpy(data.get() + sizeof size, bytes.data(), bytes.size());
    m_data = std::move(data);
}

void TakeoffLine::appendSlot(std::string &data, std::string_view text)
{
    std::size_t length = text.size();
    while (length >= 0x80) {
        data += static_cast<char>((length & 0x7Fu) | 0x80u);
        length >>= 7;
    }
    data += static_cast<char>(length);
    data.append(text.data(), text.size());
}

bool TakeoffLine::isBlank() const
{
    const std::string_view data = bytes();
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t length = readLength(data, at);
        for (char c : data.substr(at, length)) {
            if (c != ' ' && c != '\t')
                return false;
        }
        at += length;
    }
    return true;
}

std::string_view TakeoffLine::slot(int index) const
{
    const std::string_view data = bytes();
    std::size_t at = 0;
    for (int i = 0; at < data.size(); ++i) {
        const std::size_t length = readLength(data, at);
        if (i == index)
            return data.substr(at, length);
        at += length;
    }
    return {};
}

void TakeoffLine::setSlot(int index, std::string_view text)
{
    if (index < 0 || slot(index) == text)
        return;
    std::vector<std::string_view> slots;
    const std::string_view data = bytes();
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t length = readLength(data, at);
        slots.push_back(data.substr(at, length));
        at += length;
    }
    const auto position = static_cast<std::size_t>(index);
    if (slots.size() <= position)
        slots.resize(position + 1);
    slots[position] = text;
    while (!slots.empty() && slots.back().empty())
        slots.pop_back();

    std::string rebuilt;
    rebuilt.reserve(data.size() + text.size() + static_cast<std::size_t>(index) + 4);
    for (std::string_view each : slots)
        appendSlot(rebuilt, each);
    assign(rebuilt);
}

std::array<std::string_view, TakeoffColumns::TypedCount> TakeoffLine::typedFields() const
{
    std::array<std::string_view, TakeoffColumns::TypedCount> fields{};
    const std::string_view data = bytes();
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields.size() && at < data.size(); ++i) {
        const std::size_t length = readLength(data, at);
        fields[i] = data.substr(at, length);
        at += length;
    }
    return fields;
}

std::string_view TakeoffLine::field(TakeoffField field) const
{
    return TakeoffColumns::isComputed(field) ? std::string_view() : slot(slotOf(field));
}

void TakeoffLine::setField(TakeoffField field, std::string_view text)
{
    if (!TakeoffColumns::isComputed(field))
        setSlot(slotOf(field), text);
}

std::string_view TakeoffLine::extra(int index) const
{
    return index < 0 ? std::string_view() : slot(TakeoffColumns::TypedCount + index);
}

void TakeoffLine::setExtra(int index, std::string_view text)
{
    if (index >= 0)
        setSlot(TakeoffColumns::TypedCount + index, text);
}

int TakeoffLine::extraCount() const
{
    const std::string_view data = bytes();
    int slots = 0;
    for (std::size_t at = 0; at < data.size(); ++slots) {
        const std::size_t length = readLength(data, at);
        at += length;
    }
    return slots > TakeoffColumns::TypedCount ? slots - TakeoffColumns::TypedCount : 0;
}

void TakeoffLine::extras(std::vector<std::string_view> &out) const
{
    out.clear();
    const std::string_view data = bytes();
    std::size_t at = 0;
    for (int i = 0; at < data.size(); ++i) {
        const std::size_t length = readLength(data, at);
        if (i >= TakeoffColumns::TypedCount)
            out.push_back(data.substr(at, length));
        at += length;
    }
}

} // namespace tarvello
