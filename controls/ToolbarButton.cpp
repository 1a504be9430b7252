#include "ToolbarButton.h"

#include "OleColor.h"
#include "ToolbarButtonAccessible.h"
#include "UiFont.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int pictureSide = 24;
constexpr int pictureInset = 4;

const QColor rimColour(0x00, 0x3C, 0x74);
// &H006BCBFF& under the mouse and &H00F0D1B5& with the focus, each with a light top and a deep
// bottom shade as the XP style draws its rims.
const QColor hotTop(0xFF, 0xF0, 0xCF), hotSides(0xFF, 0xCB, 0x6B), hotBottom(0xE5, 0x97, 0x00);
const QColor hotInnerTop(0xFF, 0xF7, 0xE4), hotInnerSides(0xFF, 0xDB, 0x8C),
    hotInnerBottom(0xF8, 0xB3, 0x30);
const QColor focusTop(0xCE, 0xE7, 0xFF), focusSides(0xB5, 0xD1, 0xF0),
    focusBottom(0x69, 0x82, 0xEE);
const QColor focusInnerTop(0xE4, 0xF0, 0xFF), focusInnerSides(0xCA, 0xDF, 0xF6),
    focusInnerBottom(0x96, 0xAC, 0xF2);

} // namespace

ToolbarButton::ToolbarButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_captionColor(OleColor::ButtonText)
    , m_backColor(OleColor::ButtonFace)
{
    ToolbarButtonAccessible::install();
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(UiFont::song(9));
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(); });
    m_pointerWatch.setInterval(50);
    connect(&m_pointerWatch, &QTimer::timeout, this, [this] {
        if (!pointerInside()) {
            m_pointerWatch.stop();
            setHot(false);
        }
    });
    updateShape();
}

ToolbarButton::Shape ToolbarButton::shape() const
{
    return m_shape;
}

void ToolbarButton::setShape(Shape shape)
{
    if (m_shape == shape)
        return;
    m_shape = shape;
    updateShape();
    update();
}

void ToolbarButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    updateGeometry();
    update();
}

QPixmap ToolbarButton::picture() const
{
    return m_picture;
}

void ToolbarButton::setCaptionColor(qint32 oleColor)
{
    if (m_captionColor == oleColor)
        return;
    m_captionColor = oleColor;
    update();
}

void ToolbarButton::setBackColor(qint32 oleColor)
{
    if (m_backColor == oleColor)
        return;
    m_backColor = oleColor;
    update();
}

QVector<ToolbarButton::Span> ToolbarButton::spans(int inset) const
{
    const int w = width();
    const int h = height();
    const double run = slantRun();
    const bool leftSlanted = m_shape != Shape::RightSlanted;
    const bool rightSlanted = m_shape != Shape::LeftSlanted;
    QVector<Span> rows(std::max(h, 0));
    if (h <= 0 || w <= 0)
        return rows;
    // A pixel belongs to the button when its centre lies inside the outline; a slanted left
    // end runs from the top-left corner down to one run to the right, a slanted right end
    // from one run left of the top-right corner down to the bottom-right corner.
    for (int y = 0; y < h; ++y) {
        const double along = run * (y + 0.5) / h;
        Span &span = rows[y];
        span.left = leftSlanted ? int(std::ceil(along - 0.5)) : 0;
        span.right = rightSlanted ? int(std::ceil(w - run + along - 0.5)) : w;
        span.left = std::clamp(span.left, 0, w);
        span.right = std::clamp(span.right, 0, w);
    }
    if (inset == 0)
        return rows;
    QVector<Span> eroded(h);
    for (int y = 0; y < h; ++y) {
        if (y < inset || y >= h - inset)
            continue;
        Span span{0, w};
        for (int d = -inset; d <= inset; ++d) {
            span.left = std::max(span.left, rows[y + d].left + inset);
            span.right = std::min(span.right, rows[y + d].right - inset);
        }
        eroded[y] = span;
    }
    return eroded;
}

QRegion ToolbarButton::shapeRegion() const
{
    QRegion region;
    const QVector<Span> rows = spans();
    for (int y = 0; y < rows.size(); ++y) {
        if (!rows[y].isEmpty())
            region += QRect(rows[y].left, y, rows[y].right - rows[y].left, 1);
    }
    return region;
}

void ToolbarButton::updateShape()
{
    // The mask routes clicks in the cut-away corners to whatever lies underneath, such as the
    // overlapping neighbour, and lets the parent show through there.
    const QRegion region = shapeRegion();
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
}

bool ToolbarButton::hitButton(const QPoint &pos) const
{
    const QVector<Span> rows = spans();
    if (pos.y() < 0 || pos.y() >= rows.size())
        return false;
    const Span &span = rows[pos.y()];
    return pos.x() >= span.left && pos.x() < span.right;
}

int ToolbarButton::faceLeft() const
{
    if (m_shape == Shape::RightSlanted)
        return 0;
    // Where the left end is slanted the face begins two thirds along the slant, plus 3 pixels.
    return int(std::lround(2.0 * slantRun() / 3.0)) + 3;
}

QRect ToolbarButton::pictureRect() const
{
    return QRect(faceLeft() + pictureInset, (height() - pictureSide) / 2, pictureSide, pictureSide);
}

QRect ToolbarButton::captionRect() const
{
    const int left = m_picture.isNull() ? faceLeft() + pictureInset : pictureRect().right() + 1;
    const int area = std::max(width() - left, 0);
    // Trailing spaces are part of the caption, so the visible characters sit left of centre.
    const int advance = fontMetrics().horizontalAdvance(text());
    return QRect(left + (area - advance) / 2, 0, advance, height());
}

QSize ToolbarButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int h = std::max(pictureSide + 2 * pictureInset + 1, metrics.height() + 10);
    return QSize(pictureInset + pictureSide + metrics.horizontalAdvance(text()) + 2 * (h + 1), h);
}

QColor ToolbarButton::resolved(qint32 oleColor, QPalette::ColorRole fallback) const
{
    if (const std::optional<QColor> colour = OleColor::toQColor(oleColor, palette()))
        return *colour;
    return palette().color(fallback);
}

void ToolbarButton::paintRing(QPainter &painter, int inset, const QColor &top, const QColor &sides,
                              const QColor &bottom) const
{
    const QVector<Span> outer = spans(inset);
    const QVector<Span> inner = spans(inset + 1);
    const int firstRow = inset;
    const int lastRow = height() - 1 - inset;
    for (int y = firstRow; y <= lastRow; ++y) {
        const Span &o = outer[y];
        if (o.isEmpty())
            continue;
        const Span &i = inner[y];
        if (y == firstRow || y == lastRow || i.isEmpty()) {
            painter.fillRect(QRect(o.left, y, o.right - o.left, 1), y == lastRow ? bottom : top);
            continue;
        }
        if (i.left > o.left)
            painter.fillRect(QRect(o.left, y, i.left - o.left, 1), sides);
        if (o.right > i.right)
            painter.fillRect(QRect(i.right, y, o.right - i.right, 1), sides);
    }
}

void ToolbarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor face = resolved(m_backColor, QPalette::Button);
    if (isDown())
        face = face.darker(112);
    const QVector<Span> rows = spans(1);
    for (int y = 0; y < rows.size(); ++y) {
        if (!rows[y].isEmpty())
            painter.fillRect(QRect(rows[y].left, y, rows[y].right - rows[y].left, 1), face);
    }
    paintRing(painter, 0, rimColour, rimColour, rimColour);
    if (isEnabled() && !isDown() && m_hot) {
        paintRing(painter, 1, hotTop, hotSides, hotBottom);
        paintRing(painter, 2, hotInnerTop, hotInnerSides, hotInnerBottom);
    } else if (hasFocus()) {
        paintRing(painter, 1, focusTop, focusSides, focusBottom);
        paintRing(painter, 2, focusInnerTop, focusInnerSides, focusInnerBottom);
    }

    if (!m_picture.isNull())
        painter.drawPixmap(pictureRect(), m_picture);

    QColor caption = resolved(m_captionColor, QPalette::ButtonText);
    if (!isEnabled())
        caption = palette().color(QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(caption);
    painter.setFont(font());
    QRect textBox = captionRect();
    if (isDown())
        textBox.translate(1, 1);
    painter.drawText(
        textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text());
}

void ToolbarButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    updateShape();
}

bool ToolbarButton::event(QEvent *event)
{
    if (event->type() == QEvent::WindowUnblocked)
        followPointer();
    return QAbstractButton::event(event);
}

void ToolbarButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    setHot(true);
}

void ToolbarButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_pointerWatch.stop();
    setHot(false);
}

// No enter or leave reaches a window while a modal one blocks it, and once it takes input again
// Qt may not send the leave either: the rim follows the pointer itself until it has left.
void ToolbarButton::followPointer()
{
    const bool inside = pointerInside();
    setHot(inside);
    if (inside)
        m_pointerWatch.start();
}

bool ToolbarButton::pointerInside() const
{
    return isVisible() && hitButton(mapFromGlobal(QCursor::pos()));
}

void ToolbarButton::setHot(bool hot)
{
    if (hot == m_hot)
        return;
    m_hot = hot;
    update();
}
