#include "LineMarkIconEngine.h"

#include <QPainter>

LineMarkIconEngine::LineMarkIconEngine(Mark mark)
    : m_mark(mark)
{
}

QIconEngine *LineMarkIconEngine::clone() const
{
    return new LineMarkIconEngine(*this);
}

void LineMarkIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    if (m_mark == Mark::None)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(140, 140, 140));
    const qreal radius = std::max<qreal>(1.0, rect.width() / 12.0);
    const qreal step = rect.width() / 4.0;
    for (int dot = 1; dot <= 3; ++dot)
        painter->drawEllipse(QPointF(rect.x() + dot * step, rect.center().y() + 0.5), radius,
                             radius);
    painter->restore();
}
