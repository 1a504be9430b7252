#include "FontMeasure.h"

#include <QPainter>
#include <QRectF>
#include <QString>

#include <cmath>

namespace {

// Surrogates, controls and marks combine with their neighbours: the whole text is shaped.
bool needsShaping(QChar character)
{
    return character.isSurrogate() || character.unicode() < 0x20 || character.isMark();
}

// Characters that a glyph run may place one after the other as they come: left to right,
// of scripts without contextual forms, and printed (no format or separator characters).
bool placesAlone(QChar character)
{
    switch (character.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
        return false;
    default:
        break;
    }
    switch (character.category()) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    switch (character.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

} // namespace

FontMeasure::FontMeasure(const QFont &font, QPaintDevice *device)
    : m_font(font)
    , m_metrics(font, device)
    , m_face(QRawFont::fromFont(QFont(font, device)))
    , m_lineHeight(m_metrics.height())
    , m_ascent(m_metrics.ascent())
    , m_batch(m_face)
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
        if (needsShaping(character))
            return m_metrics.horizontalAdvance(text);
        sum += charGlyph(character).advance;
    }
    return sum;
}

const FontMeasure::CharGlyph &FontMeasure::charGlyph(QChar character) const
{
    if (character.unicode() < m_asciiGlyphs.size()) {
        CharGlyph &glyph = m_asciiGlyphs[character.unicode()];
        if (glyph.advance < 0)
            glyph = measured(character);
        return glyph;
    }
    auto found = m_glyphs.find(character.unicode());
    if (found == m_glyphs.end())
        found = m_glyphs.insert(character.unicode(), measured(character));
    return *found;
}

FontMeasure::CharGlyph FontMeasure::measured(QChar character) const
{
    quint32 glyph = 0;
    int count = 1;
    if (!placesAlone(character) || !m_face.glyphIndexesForChars(&character, 1, &glyph, &count))
        glyph = 0;
    return {m_metrics.horizontalAdvance(character), glyph};
}

// Gathers a one-line text from its baseline's start, each glyph at the device's nearest whole
// pixel across (at most half a pixel off, and whole-pixel steps write shorter PDF; the baseline
// stays as it is, so lines read back as before); false (nothing gathered) where a character
// needs shaping or a face other than the font's own.
bool FontMeasure::gather(const QString &text, const QPointF &baseline)
{
    const std::size_t start = m_batch.size();
    qreal x = baseline.x();
    for (const QChar character : text) {
        const CharGlyph &glyph = charGlyph(character);
        if (glyph.glyph == 0 || needsShaping(character)) {
            m_batch.truncate(start);
            return false;
        }
        m_batch.add(glyph.glyph, QPointF(std::round(x), baseline.y()));
        x += glyph.advance;
    }
    return true;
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
                       Qt::Alignment alignment)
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
    const QPointF baseline(x, top + m_ascent);
    if (!gather(text, baseline))
        painter.drawText(baseline, text);
}
