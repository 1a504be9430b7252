#pragma once

#include "GlyphBatch.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextOption>

#include <array>

class QPainter;
class QPaintDevice;
class QRectF;
class QString;

// A font of the quote with its one metrics object on the device, so that measuring thousands of
// cells creates no metrics of its own: a text that fits on one line is measured and drawn on its
// baseline directly; only a wrapping text goes through the painter's text layout. A line's
// advance is the sum of its characters' advances, each measured once: the faces asked for
// apply no kerning and no ligatures (measured: the sums equal the shaped advances, the glyphs
// the shaped glyphs), so the figures need not be shaped twice more for their width; where a face
// kerns, a right-aligned figure moves by the pair's fraction of a point.
//
// One-line texts of simple scripts are not drawn at once but gathered as glyphs of the font's
// own face, and painted with flush() as one glyph run: the page's text costs the PDF engine
// one item instead of one per cell.
class FontMeasure
{
public:
    FontMeasure(const QFont &font, QPaintDevice *device);

    const QFont &font() const { return m_font; }
    qreal lineHeight() const { return m_lineHeight; }

    // The height of text in a box of that width: one line where it fits, else wrapped at word
    // boundaries or anywhere (painter is the painter it will be drawn with).
    qreal height(QPainter &painter, const QString &text, qreal width) const;

    // Draws text in box, aligned left, right or centred and vertically centred, wrapping as
    // height() measured it; a one-line text of simple scripts waits for flush(). The painter's
    // font must be this one.
    void draw(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment alignment);

    // Paints the texts gathered since the last flush, with the painter's pen.
    void flush(QPainter &painter) { m_batch.flush(painter); }

    static QTextOption wrapping(Qt::Alignment alignment);

private:
    struct CharGlyph
    {
        qreal advance = -1; // below 0 while not measured
        quint32 glyph = 0;  // in the font's own face; 0 where another face or shaping supplies it
    };

    bool fitsOneLine(const QString &text, qreal width, qreal *advance) const;
    qreal advance(const QString &text) const;
    const CharGlyph &charGlyph(QChar character) const;
    CharGlyph measured(QChar character) const;
    bool gather(const QString &text, const QPointF &baseline);

    QFont m_font;
    QFontMetricsF m_metrics;
    QRawFont m_face;
    qreal m_lineHeight;
    qreal m_ascent;
    // ASCII (most of a quote's figures) in a table, the rest in a hash.
    mutable std::array<CharGlyph, 128> m_asciiGlyphs;
    mutable QHash<char16_t, CharGlyph> m_glyphs;
    GlyphBatch m_batch;
};
