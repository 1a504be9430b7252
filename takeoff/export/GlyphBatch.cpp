#include "GlyphBatch.h"

#include <QGlyphRun>
#include <QList>
#include <QPainter>

void GlyphBatch::add(quint32 glyph, const QPointF &position)
{
    m_glyphs.push_back(glyph);
    m_positions.push_back(position);
}

void GlyphBatch::truncate(std::size_t count)
{
    m_glyphs.resize(count);
    m_positions.resize(count);
}

void GlyphBatch::flush(QPainter &painter)
{
    if (m_glyphs.empty())
        return;
    QGlyphRun run;
    run.setRawFont(m_font);
    run.setGlyphIndexes(QList<quint32>(m_glyphs.begin(), m_glyphs.end()));
    run.setPositions(QList<QPointF>(m_positions.begin(), m_positions.end()));
    painter.drawGlyphRun(QPointF(0, 0), run);
    m_glyphs.clear();
    m_positions.clear();
}
