#include "ProgressBar.h"

#include "OleColor.h"
#include "PropertyStore.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

constexpr qint32 defaultOrientation = 1;
constexpr qint32 defaultSteps = 100;
constexpr qint32 defaultFromColor = 0x00FFFFFF;
constexpr qint32 defaultToColor = 0x00FF0000;
constexpr qint32 defaultValue = 0;
constexpr qint32 defaultBorderStyle = 5;
constexpr qint32 defaultBorderColor = 0;
constexpr qint32 defaultBackColor = OleColor::ButtonFace;
constexpr int lineCount = 256;

// Windows system colour indices of the 3D edge colours.
constexpr int buttonShadow = 16;
constexpr int buttonHighlight = 20;
constexpr int darkShadow = 21;
constexpr int lightEdge = 22;

// Stored numbers may come as any integer type; colours as unsigned 0x8000000F alike.
qint32 toInt32(const QVariant &value)
{
    return static_cast<qint32>(static_cast<quint32>(value.toLongLong()));
}

// The colour a stored value draws with; an untranslated system colour draws its low bytes.
QColor drawingColour(qint32 value)
{
    if (const std::optional<QColor> colour = OleColor::toQColor(value))
        return *colour;
    const auto bits = static_cast<quint32>(value);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

bool horizontalLines(qint32 orientation)
{
    return orientation == 0 || orientation == 3;
}

// Where line i lies along the axis, in logical units (255 of them span the control).
int linePosition(qint32 orientation, int i)
{
    return (orientation == 0 || orientation == 2) ? 256 - i : i - 1;
}

// Clears the busy flag however the redraw ends.
class BusyGuard
{
public:
    explicit BusyGuard(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~BusyGuard() { m_flag = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

ProgressBar::ProgressBar(QWidget *parent)
    : UserControl(parent)
{
    setDefaults();
    // The whole face comes from the finished image: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

ProgressBar::~ProgressBar()
{
    releaseSurface();
}

void ProgressBar::setDefaults()
{
    m_orientation = defaultOrientation;
    m_backColor = OleColor::translate(defaultBackColor);
    m_steps = defaultSteps;
    m_fromColor = OleColor::translate(defaultFromColor);
    m_toColor = OleColor::translate(defaultToColor);
    m_value = defaultValue;
    m_borderStyle = defaultBorderStyle;
    m_borderColor = OleColor::translate(defaultBorderColor);
}

qint32 ProgressBar::Orientation() const
{
    return m_orientation;
}

void ProgressBar::setOrientation(qint32 value)
{
    m_orientation = value;
    emit PropertyChanged(QStringLiteral("Orientation"));
    redraw();
}

qint32 ProgressBar::BackColor() const
{
    return m_backColor;
}

void ProgressBar::setBackColor(qint32 value)
{
    m_backColor = OleColor::translate(value);
    emit PropertyChanged(QStringLiteral("BackColor"));
    redraw();
}

qint32 ProgressBar::Steps() const
{
    return m_steps;
}

void ProgressBar::setSteps(qint32 value)
{
    m_steps = std::max(value, 0);
    emit PropertyChanged(QStringLiteral("Steps"));
    redraw();
}

qint32 ProgressBar::FromColor() const
{
    return m_fromColor;
}

void ProgressBar::setFromColor(qint32 value)
{
    m_fromColor = OleColor::translate(value);
    emit PropertyChanged(QStringLiteral("FromColor"));
    redraw();
}

qint32 ProgressBar::ToColor() const
{
    return m_toColor;
}

void ProgressBar::setToColor(qint32 value)
{
    m_toColor = OleColor::translate(value);
    emit PropertyChanged(QStringLiteral("ToColor"));
    redraw();
}

qint32 ProgressBar::Value() const
{
    return m_value;
}

void ProgressBar::setValue(qint32 value)
{
    m_value = std::max(std::min(value, m_steps), 0);
    emit PropertyChanged(QStringLiteral("Value"));
    redraw();
}

qint32 ProgressBar::BorderStyle() const
{
    return m_borderStyle;
}

void ProgressBar::setBorderStyle(qint32 value)
{
    m_borderStyle = value;
    emit PropertyChanged(QStringLiteral("BorderStyle"));
    redraw();
}

qint32 ProgressBar::BorderColor() const
{
    return m_borderColor;
}

void ProgressBar::setBorderColor(qint32 value)
{
    m_borderColor = OleColor::translate(value);
    emit PropertyChanged(QStringLiteral("BorderColor"));
    redraw();
}

void ProgressBar::Step(qint32 n)
{
    const qint64 sum = qint64(m_value) + qint64(n);
    if (sum > std::numeric_limits<qint32>::max() || sum < std::numeric_limits<qint32>::min())
        throw std::overflow_error("Overflow");
    setValue(qint32(sum));
}

void ProgressBar::Refresh()
{
    redraw();
}

void ProgressBar::applyDefaults()
{
    setDefaults();
    redrawIgnoringFailure();
}

void ProgressBar::applyStored(const PropertyStore &store)
{
    // Steps and Value as stored: a stored Value above Steps draws full.
    m_steps = toInt32(store.read(QStringLiteral("Steps"), defaultSteps));
    m_fromColor =
        OleColor::translate(toInt32(store.read(QStringLiteral("FromColor"), defaultFromColor)));
    m_toColor = OleColor::translate(toInt32(store.read(QStringLiteral("ToColor"), defaultToColor)));
    m_value = toInt32(store.read(QStringLiteral("Value"), defaultValue));
    m_borderStyle = toInt32(store.read(QStringLiteral("BorderStyle"), defaultBorderStyle));
    m_borderColor =
        OleColor::translate(toInt32(store.read(QStringLiteral("BorderColor"), defaultBorderColor)));
    m_orientation = toInt32(store.read(QStringLiteral("Orientation"), defaultOrientation));
    m_backColor =
        OleColor::translate(toInt32(store.read(QStringLiteral("BackColor"), defaultBackColor)));
    redrawIgnoringFailure();
}

void ProgressBar::storeInto(PropertyStore &store) const
{
    store.write(QStringLiteral("Steps"), m_steps, defaultSteps);
    store.write(QStringLiteral("FromColor"), m_fromColor, defaultFromColor);
    store.write(QStringLiteral("ToColor"), m_toColor, defaultToColor);
    store.write(QStringLiteral("Value"), m_value, defaultValue);
    store.write(QStringLiteral("BorderStyle"), m_borderStyle, defaultBorderStyle);
    store.write(QStringLiteral("BorderColor"), m_borderColor, defaultBorderColor);
    store.write(QStringLiteral("Orientation"), m_orientation, defaultOrientation);
    store.write(QStringLiteral("BackColor"), m_backColor, defaultBackColor);
}

void ProgressBar::drawOverlay(QPainter &) {}

void ProgressBar::releaseSurface()
{
    m_surface = QImage();
}

void ProgressBar::redrawIgnoringFailure()
{
    try {
        redraw();
    } catch (const std::exception &) {
        // Creation, load and resize carry on with the image last shown.
    }
}

void ProgressBar::createSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    if (!m_surface.isNull() && m_surface.size() == device)
        return;
    m_surface = QImage();
    if (device.width() > MaximumSurfaceSide || device.height() > MaximumSurfaceSide)
        throw std::runtime_error(
            "The drawing surface cannot be created: the control is too large.");
    if (device.isEmpty())
        return;
    QImage surface(device, QImage::Format_RGB32);
    if (surface.isNull())
        throw std::runtime_error("The drawing surface cannot be created: out of memory.");
    surface.setDevicePixelRatio(ratio);
    m_surface = surface;
}

void ProgressBar::drawGradient()
{
    const bool horizontal = horizontalLines(m_orientation);
    const int axis = horizontal ? m_surface.height() : m_surface.width();
    const int across = horizontal ? m_surface.width() : m_surface.height();
    const QRgb back = drawingColour(m_backColor).rgb();

    const int b0 = (m_fromColor >> 16) & 255, g0 = (m_fromColor >> 8) & 255, r0 = m_fromColor & 255;
    const int b1 = (m_toColor >> 16) & 255, g1 = (m_toColor >> 8) & 255, r1 = m_toColor & 255;
    const double dB = (b1 - b0) / 255.0, dG = (g1 - g0) / 255.0, dR = (r1 - r0) / 255.0;
    const double ratio = std::max(m_steps, 1) / 255.0;
    // Device pixels per logical unit along the axis: 255 units span the control.
    const double scale = axis / 255.0;

    // The colour of every pixel row (or column) along the axis: that of the last line drawn over
    // it. A line is three logical units wide, centred on its position; a pixel belongs to a line
    // when its centre lies in [position - 1.5, position + 1.5) units.
    std::vector<QRgb> along(size_t(axis), back);
    bool drewAny = false;
    for (int i = 0; i < lineCount; ++i) {
        if (i * ratio > m_value || m_value == 0)
            break;
        const int r = int(std::lround(i * dR + r0)) & 255;
        const int g = int(std::lround(i * dG + g0)) & 255;
        const int b = int(std::lround(i * dB + b0)) & 255;
        const double position = linePosition(m_orientation, i);
        const int first = std::max(0, int(std::ceil((position - 1.5) * scale)));
        const int last = std::min(axis - 1, int(std::ceil((position + 1.5) * scale)) - 1);
        for (int p = first; p <= last; ++p)
            along[size_t(p)] = qRgb(r, g, b);
        drewAny = true;
    }
    if (!drewAny)
        return;

    if (horizontal) {
        for (int y = 0; y < axis; ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_surface.scanLine(y));
            std::fill(line, line + across, along[size_t(y)]);
        }
    } else {
        for (int y = 0; y < across; ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_surface.scanLine(y));
            std::copy(along.begin(), along.end(), line);
        }
    }
}

QColor ProgressBar::systemColour(int index, QPalette::ColorRole fallback) const
{
    if (const std::optional<QColor> colour =
            OleColor::toQColor(qint32(0x80000000u | quint32(index))))
        return *colour;
    return palette().color(fallback);
}

void ProgressBar::drawBorder(QPainter &painter) const
{
    const QRect r(0, 0, width(), height());
    // One ring of an edge: top and left in one colour, bottom and right (with the top-right and
    // bottom-left corners) in the other, as the platform's 3D edges are drawn.
    auto ring = [&painter](const QRect &box, const QColor &topLeft, const QColor &bottomRight) {
        if (box.width() <= 0 || box.height() <= 0)
            return;
        painter.fillRect(QRect(box.left(), box.top(), box.width() - 1, 1), topLeft);
        painter.fillRect(QRect(box.left(), box.top(), 1, box.height() - 1), topLeft);
        painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
        painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
    };
    const QColor highlight = systemColour(buttonHighlight, QPalette::Light);
    const QColor light = systemColour(lightEdge, QPalette::Midlight);
    const QColor shadow = systemColour(buttonShadow, QPalette::Dark);
    const QColor dark = systemColour(darkShadow, QPalette::Shadow);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    switch (m_borderStyle) {
    case 1: // bump: raised outer, sunken inner
        ring(r, light, dark);
        ring(inner, dark, light);
        break;
    case 2: // etched: sunken outer, raised inner
        ring(r, shadow, highlight);
        ring(inner, highlight, shadow);
        break;
    case 3: // raised outer and inner
        ring(r, light, dark);
        ring(inner, highlight, shadow);
        break;
    case 4: { // scSingle
        const QColor frame = drawingColour(m_borderColor);
        ring(r, frame, frame);
        break;
    }
    case 5: // sunken outer and inner
        ring(r, shadow, highlight);
        ring(inner, dark, light);
        break;
    default:
        break;
    }
}

void ProgressBar::redraw()
{
    if (m_busy)
        return;
    BusyGuard busy(m_busy);

    createSurface();
    if (m_surface.isNull()) {
        m_shown = QImage();
        update();
        return;
    }
    m_surface.fill(drawingColour(m_backColor));
    drawGradient();
    {
        QPainter painter(&m_surface);
        drawBorder(painter);
        drawOverlay(painter);
    }
    // The shown image is a copy: it stays when the surface is released.
    m_shown = m_surface.copy();
    m_shown.setDevicePixelRatio(m_surface.devicePixelRatio());
    update();
}

void ProgressBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect shown =
        m_shown.isNull() ? QRect() : QRect(QPoint(0, 0), m_shown.deviceIndependentSize().toSize());
    if (!shown.isEmpty())
        painter.drawImage(QPoint(0, 0), m_shown);
    // Before the first redraw, or beside an image left from a larger failed size.
    const QRegion rest = QRegion(event->rect()) - QRegion(shown);
    for (const QRect &r : rest)
        painter.fillRect(r, drawingColour(m_backColor));
}

void ProgressBar::resizeEvent(QResizeEvent *event)
{
    UserControl::resizeEvent(event);
    releaseSurface();
    redrawIgnoringFailure();
}

void ProgressBar::hideEvent(QHideEvent *event)
{
    releaseSurface();
    UserControl::hideEvent(event);
}
