#include "ExportIconEngine.h"

#include <QPainter>
#include <QPainterPath>

ExportIconEngine::ExportIconEngine(const QString &format)
    : m_format(format)
{
}

QIconEngine *ExportIconEngine::clone() const
{
    return new ExportIconEngine(*this);
}

void ExportIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    const bool enabled = mode != QIcon::Disabled;
    const QColor ink = enabled ? QColor(70, 70, 70) : QColor(160, 160, 160);
    const QColor arrow = enabled ? QColor(30, 130, 60) : QColor(170, 170, 170);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Drawn on a 32 × 32 grid.
    const int side = std::min(rect.width(), rect.height());
    painter->translate(rect.x() + (rect.width() - side) / 2.0,
                       rect.y() + (rect.height() - side) / 2.0);
    painter->scale(side / 32.0, side / 32.0);

    QPainterPath page;
    page.moveTo(3, 2);
    page.lineTo(16, 2);
    page.lineTo(22, 8);
    page.lineTo(22, 30);
    page.lineTo(3, 30);
    page.closeSubpath();
    painter->setPen(QPen(ink, 1.6));
    painter->setBrush(Qt::white);
    painter->drawPath(page);
    painter->drawPolyline(QPolygonF({QPointF(16, 2), QPointF(16, 8), QPointF(22, 8)}));
    if (side >= 24 && !m_format.isEmpty()) {
        QFont font = painter->font();
        font.setPixelSize(7);
        font.setBold(true);
        painter->setFont(font);
        painter->drawText(QRectF(3, 9, 16, 9), Qt::AlignCenter, m_format);
    }

    // The arrow out of the page: a shaft from inside the page, a head past its right edge.
    QPainterPath out;
    out.moveTo(11, 19);
    out.lineTo(21, 19);
    out.lineTo(21, 14);
    out.lineTo(30, 22);
    out.lineTo(21, 30);
    out.lineTo(21, 25);
    out.lineTo(11, 25);
    out.closeSubpath();
    painter->setPen(QPen(Qt::white, 1.2));
    painter->setBrush(arrow);
    painter->drawPath(out);
    painter->restore();
}
