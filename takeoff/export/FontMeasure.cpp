#include "FontMeasure.h"

#include <QPainter>
#include <QRectF>
#include <QString>

FontMeasure::FontMeasure(const QFont &font, QPaintDevice *device)
    : m_font(font)
    , m_metrics(font, device)
    , m_lineHeight(m_metrics.height())
    , m_ascent(m_metrics.ascent())
{
}

QTextOption FontMeasure::wrapping(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

bool FontMeasure::fitsOneLine(const QString &text, qreal width, qreal *advance) const
{
    if (text.contains(QLatin1Char('\n')))
        return false;
    *advance = this->advance(text);
    return *advance <= width;
}

qreal FontMeasure::advance(const QString &text) const
{
    qreal sum = 0;
    for (const QChar character : text) {
        // Surrogates, controls and marks combine with their neighbours: shape the whole text.
        if (character.isSurrogate() || character.unicode() < 0x20 || character.isMark())
            return m_metrics.horizontalAdvance(text);
        const auto found = m_advances.constFind(character.unicode());
        if (found != m_advances.constEnd()) {
            sum += *found;
            continue;
        }
        const qreal width = m_metrics.horizontalAdvance(character);
        m_advances.insert(character.unicode(), width);
        sum += width;
    }
    return sum;
}

qreal FontMeasure::height(QPainter &painter, const QString &text, qreal width) const
{
    qreal advance = 0;
    if (fitsOneLine(text, width, &advance))
        return m_lineHeight;
    painter.setFont(m_font);
    return painter.boundingRect(QRectF(0, 0, width, 1e9), text, wrapping(Qt::AlignLeft)).height();
}

void FontMeasure::draw(QPainter &painter, const QRectF &box, const QString &text,
                       Qt::Alignment alignment) const
{
    if (text.isEmpty())
        return;
    qreal advance = 0;
    if (!fitsOneLine(text, box.width(), &advance)) {
        painter.drawText(box, text, wrapping(alignment | Qt::AlignVCenter));
        return;
    }
    qreal x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() - advance;
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - advance) / 2;
    const qreal top = box.top() + (box.height() - m_lineHeight) / 2;
    painter.drawText(QPointF(x, top + m_ascent), text);
}
