#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

// Translation of 32-bit colour values laid out 0x00BBGGRR (red in the low byte). A value with the
// high bit set names a system colour by its Windows index in the low byte; those are resolved
// from the application palette where Qt has a matching role.
class OleColor
{
public:
    // The plain RGB colour, or nothing when a system colour index has no match.
    static std::optional<QColor> toQColor(qint32 value, const QPalette &palette);
    static std::optional<QColor> toQColor(qint32 value);
    // The plain 0x00BBGGRR value; a value whose translation fails comes back unchanged.
    static qint32 translate(qint32 value);
    static qint32 fromQColor(const QColor &colour);

    static constexpr qint32 ButtonFace = qint32(0x8000000F);
    static constexpr qint32 ButtonText = qint32(0x80000012);
};
