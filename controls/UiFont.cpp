#include "UiFont.h"

#include <QStringList>

namespace {

QStringList songFamilies()
{
    // AR PL UMing shares SimSun's metrics (half-width Latin, same line height), so captions
    // laid out for SimSun fit their labels; the larger Noto/Source Han faces come after it.
    return {QStringLiteral("SimSun"),
            QStringLiteral("宋体"),
            QStringLiteral("NSimSun"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Source Han Serif SC")};
}

QStringList sansFamilies()
{
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
            QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei")};
}

QFont fontFrom(const QStringList &families, qreal pointSize)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

} // namespace

QFont UiFont::song(qreal pointSize)
{
    // Song-style faces first, then the sans CJK faces most Linux desktops carry.
    return fontFrom(songFamilies() + sansFamilies(), pointSize);
}

QFont UiFont::sans(qreal pointSize)
{
    QFont font = fontFrom(sansFamilies() + songFamilies(), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont UiFont::verdana(qreal pointSize)
{
    // DejaVu Sans descends from Bitstream Vera, drawn by Verdana's designer: the closest look.
    QStringList families{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                         QStringLiteral("Bitstream Vera Sans")};
    // Chinese captions in a sans face too, to match.
    families += sansFamilies() + songFamilies();
    return fontFrom(families, pointSize);
}
