#pragma once

// The shape catalogue's texts as the window shows them, so tests take their expected captions
// from the catalogue instead of typing them again.

#include <QString>

#include <optional>
#include <string_view>

inline QString fromCatalogue(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Empty where the shape has no such caption.
inline QString fromCatalogue(const std::optional<std::string_view> &text)
{
    return text ? fromCatalogue(*text) : QString();
}
