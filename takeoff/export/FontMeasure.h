#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextOption>

class QPainter;
class QPaintDevice;
class QRectF;
class QString;

// A font of the quote with its one metrics object on the device, so that measuring thousands of
// cells creates no metrics of its own: a text that fits on one line is measured and drawn on its
// baseline directly; only a wrapping text goes through the painter's text layout. A line's
// advance is the sum of its characters' advances, each measured once: the faces asked for
// apply no kerning (measured: the sums equal the shaped advances), so the figures need not be
// shaped twice more for their width; where a face kerns, a right-aligned figure moves by the
// pair's fraction of a point.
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
    // height() measured it. The painter's font must be this one.
    void draw(QPainter &painter, const QRectF &box, const QString &text,
              Qt::Alignment alignment) const;

    static QTextOption wrapping(Qt::Alignment alignment);

private:
    bool fitsOneLine(const QString &text, qreal width, qreal *advance) const;
    qreal advance(const QString &text) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    qreal m_lineHeight;
    qreal m_ascent;
    mutable QHash<char16_t, qreal> m_advances;
};
