#pragma once

#include <QPointF>
#include <QRawFont>

#include <vector>

class QPainter;

// The glyphs of one font gathered over a page and painted as a single glyph run. A PDF engine
// pays for each text item it is handed (its own graphics state, colour, font and text object,
// and a shaping pass before that), so a page's hundreds of short cells cost a fraction when
// they arrive as one item; the glyphs keep the positions single calls would have given them.
class GlyphBatch
{
public:
    explicit GlyphBatch(const QRawFont &font)
        : m_font(font)
    {
    }

    std::size_t size() const { return m_glyphs.size(); }
    void add(quint32 glyph, const QPointF &position);
    // Forgets the glyphs added after the first count.
    void truncate(std::size_t count);

    // Paints the gathered glyphs with the painter's pen and forgets them.
    void flush(QPainter &painter);

private:
    QRawFont m_font;
    std::vector<quint32> m_glyphs;
    std::vector<QPointF> m_positions;
};
