#include "OleColor.h"

#include <QApplication>

namespace {

struct SystemRole
{
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows COLOR_* indices with a counterpart among Qt's palette roles.
constexpr SystemRole systemRoles[] = {
    {4, QPalette::Active, QPalette::Window},           // menu
    {5, QPalette::Active, QPalette::Base},             // window
    {7, QPalette::Active, QPalette::WindowText},       // menu text
    {8, QPalette::Active, QPalette::Text},             // window text
    {13, QPalette::Active, QPalette::Highlight},       // highlight
    {14, QPalette::Active, QPalette::HighlightedText}, // highlight text
    {15, QPalette::Active, QPalette::Button},          // button face
    {16, QPalette::Active, QPalette::Dark},            // button shadow
    {17, QPalette::Disabled, QPalette::Text},          // grey text
    {18, QPalette::Active, QPalette::ButtonText},      // button text
    {20, QPalette::Active, QPalette::Light},           // button highlight
    {21, QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight},        // 3D light
    {23, QPalette::Active, QPalette::ToolTipText},     // info text
    {24, QPalette::Active, QPalette::ToolTipBase},     // info background
    {26, QPalette::Active, QPalette::Link},            // hot-tracked item
    {29, QPalette::Active, QPalette::Highlight},       // menu highlight
    {30, QPalette::Active, QPalette::Window},          // menu bar
};

} // namespace

std::optional<QColor> OleColor::toQColor(qint32 value, const QPalette &palette)
{
    const auto bits = static_cast<quint32>(value);
    if ((bits & 0xFF000000u) == 0)
        return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
    if ((bits & 0xFFFFFF00u) != 0x80000000u)
        return std::nullopt;
    const int index = int(bits & 0xFF);
    for (const SystemRole &entry : systemRoles) {
        if (entry.index == index) {
            QColor colour = palette.color(entry.group, entry.role);
            colour.setAlpha(255);
            return colour;
        }
    }
    return std::nullopt;
}

std::optional<QColor> OleColor::toQColor(qint32 value)
{
    return toQColor(value, QApplication::palette());
}

qint32 OleColor::translate(qint32 value)
{
    if (value >= 0)
        return value;
    const std::optional<QColor> colour = toQColor(value);
    return colour ? fromQColor(*colour) : value;
}

qint32 OleColor::fromQColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return qint32(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}
