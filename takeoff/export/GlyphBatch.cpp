#include "GlyphBatch.h"

#include <QGlyphRun>
#include <QPainter>

void GlyphBatch::add(quint32 glyph, const QPointF &position)
{
    m_glyphs.append(glyph);
    m_positions.append(position);
}

void GlyphBatch::flush(QPainter &painter)
{
    if (m_glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(m_font);
    run.setGlyphIndexes(m_glyphs);
    run.setPositions(m_positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
    m_glyphs.clear();
    m_positions.clear();
}
