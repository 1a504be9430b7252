#include "UiFont.h"

#include <QStringList>

namespace {

// Song-style faces first, then the sans CJK faces most Linux desktops carry.
QStringList cjkFamilies()
{
    return {QStringLiteral("SimSun"),
            QStringLiteral("宋体"),
            QStringLiteral("NSimSun"),
            QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Source Han Serif SC"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Source Han Sans SC"),
            QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("WenQuanYi Micro Hei")};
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
    return fontFrom(cjkFamilies(), pointSize);
}

QFont UiFont::verdana(qreal pointSize)
{
    // DejaVu Sans descends from Bitstream Vera, drawn by Verdana's designer: the closest look.
    QStringList families{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                         QStringLiteral("Bitstream Vera Sans")};
    families += cjkFamilies();
    return fontFrom(families, pointSize);
}
