#include "ClassicFrame.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace {

// The caption stands 6 pixels in from the left edge, with 2 pixels clear on either side.
constexpr int captionLeft = 6;
constexpr int captionClearance = 2;

} // namespace

ClassicFrame::ClassicFrame(const QColor &backColor, QWidget *parent)
    : QGroupBox(parent)
    , m_backColor(backColor)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The caption's text with a trailing space, one line high; the text is centred in it.
QRect ClassicFrame::captionRect(const QStyleOptionGroupBox &option)
{
    const QFontMetrics &metrics = option.fontMetrics;
    const QSize text(metrics.horizontalAdvance(option.text), metrics.height());
    const QSize spaced = metrics.size(Qt::TextShowMnemonic, option.text + QLatin1Char(' '));
    return QRect(QPoint(captionLeft + captionClearance, 0),
                 text.expandedTo(QSize(spaced.width(), metrics.height())));
}

void ClassicFrame::paintEvent(QPaintEvent *)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);

    // The line's top is half a line of text down, so it meets the caption's middle.
    const int top = qRound(option.fontMetrics.height() * 0.5);
    const QRect frame = rect().adjusted(0, top, 0, 0);
    const QRect caption = captionRect(option);
    const QColor line = palette().color(QPalette::Mid);
    if (!option.text.isEmpty()) {
        painter.setClipRegion(QRegion(rect()) -
                              caption.adjusted(-captionClearance, 0, captionClearance, 0));
    }
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), line);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), line);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), line);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), line);
    painter.setClipping(false);

    if (option.text.isEmpty())
        return;
    int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        alignment |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, caption, alignment, option.palette,
                          option.state & QStyle::State_Enabled, option.text, QPalette::WindowText);
}
