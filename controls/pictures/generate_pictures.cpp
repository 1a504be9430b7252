// Draws the control pictures and the programs' icons into the given folder. Run once after a
// change of the drawing (pictures/generate.sh); the PNG files are committed beside this source.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

enum class Mood { Idle, Hover, Pressed };

struct Palette
{
    QColor top, middle, bottom;
};

const QColor border(0x00, 0x3C, 0x74);
const QColor ring(0x1C, 0x51, 0x80);
const QColor hoverLight(0xFF, 0xF0, 0xCF);
const QColor hoverMain(0xF8, 0xB3, 0x30);
const QColor hoverDark(0xE5, 0x97, 0x00);
const QColor tick(0x21, 0xA1, 0x21);

using Drawing = std::function<void(QPainter &)>;

// Saves one picture at 1x and 2x, drawn in logical units by the same code.
bool save(const QString &folder, const QString &name, QSize size, bool opaque, const Drawing &draw)
{
    for (int scale : {1, 2}) {
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(opaque ? QColor(Qt::white) : QColor(Qt::transparent));
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            draw(painter);
        }
        const QString file = folder + QLatin1Char('/') + name +
                             (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
        // State pictures are 24-bit bitmaps: no alpha channel.
        const QImage out = opaque ? image.convertToFormat(QImage::Format_RGB888) : image;
        if (!out.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

Palette facePalette(bool checked, Mood mood)
{
    if (!checked) {
        if (mood == Mood::Pressed)
            return {QColor(0xCD, 0xCA, 0xC3), QColor(0xE3, 0xE2, 0xDA), QColor(0xEF, 0xEE, 0xEA)};
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0xF4, 0xF3, 0xEE), QColor(0xD6, 0xD0, 0xC5)};
    }
    if (mood == Mood::Pressed)
        return {QColor(0xA9, 0xC2, 0xEA), QColor(0xC4, 0xD6, 0xF2), QColor(0xD9, 0xE5, 0xF8)};
    return {QColor(0xF6, 0xF9, 0xFF), QColor(0xE1, 0xEB, 0xFB), QColor(0xBE, 0xD2, 0xF2)};
}

QLinearGradient vertical(const QRectF &r, const Palette &p)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, p.top);
    g.setColorAt(0.55, p.middle);
    g.setColorAt(1.0, p.bottom);
    return g;
}

// The orange hot-tracking rim of the XP style: light at the top, deep at the bottom.
QLinearGradient hoverRim(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, hoverLight);
    g.setColorAt(0.45, hoverMain);
    g.setColorAt(1.0, hoverDark);
    return g;
}

void drawTick(QPainter &painter, const QRectF &box)
{
    QPainterPath path;
    path.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
    path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.76);
    path.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.24);
    QPen pen(tick, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// The sunken face of the check box and the option circle: darker while pressed.
QLinearGradient glyphFill(const QRectF &box, Mood mood)
{
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    if (mood == Mood::Pressed) {
        fill.setColorAt(0.0, QColor(0xB0, 0xB0, 0xA7));
        fill.setColorAt(1.0, QColor(0xE3, 0xE1, 0xD5));
    } else {
        fill.setColorAt(0.0, QColor(0xDC, 0xDC, 0xD7));
        fill.setColorAt(1.0, QColor(0xFF, 0xFF, 0xFF));
    }
    return fill;
}

// The small check box at the command button's left end, and the initial glyph.
void drawCheckBox(QPainter &painter, const QRectF &box, bool checked, Mood mood)
{
    const QLinearGradient fill = glyphFill(box, mood);
    painter.setPen(QPen(ring, 1.0));
    painter.setBrush(fill);
    painter.drawRect(box);
    if (mood == Mood::Hover) {
        painter.setPen(QPen(QBrush(hoverRim(box)), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(1.0, 1.0, -1.0, -1.0));
    }
    if (checked)
        drawTick(painter, box.adjusted(1.0, 1.0, -1.0, -1.0));
}

void drawCommandFace(QPainter &painter, bool checked, Mood mood)
{
    const QRectF outer(0.5, 0.5, 132.0, 20.0);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(vertical(outer, facePalette(checked, mood)));
    painter.drawRoundedRect(outer, 3.0, 3.0);
    if (mood == Mood::Hover) {
        painter.setPen(QPen(QBrush(hoverRim(outer)), 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 2.0, 2.0);
    } else if (mood == Mood::Idle) {
        // A faint bevel: light along the top, shaded along the bottom.
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
        painter.drawLine(QPointF(3.0, 1.5), QPointF(130.0, 1.5));
        painter.setPen(QPen(QColor(0, 0, 0, checked ? 28 : 36), 1.0));
        painter.drawLine(QPointF(3.0, 19.5), QPointF(130.0, 19.5));
    } else {
        painter.setPen(QPen(QColor(0, 0, 0, 40), 1.0));
        painter.drawLine(QPointF(3.0, 1.5), QPointF(130.0, 1.5));
    }
    drawCheckBox(painter, QRectF(3.5, 5.5, 9.0, 9.0), checked, mood);
}

void drawOptionFace(QPainter &painter, bool checked, Mood mood)
{
    const QRectF circle(1.5, 2.5, 12.0, 12.0);
    const QLinearGradient fill = glyphFill(circle, mood);
    painter.setPen(QPen(ring, 1.0));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    if (mood == Mood::Hover) {
        painter.setPen(QPen(QBrush(hoverRim(circle)), 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(1.4, 1.4, -1.4, -1.4));
    }
    if (checked) {
        const QPointF centre = circle.center();
        QRadialGradient dot(centre - QPointF(0.8, 0.8), 3.2);
        dot.setColorAt(0.0, QColor(0x9B, 0xF0, 0x8E));
        dot.setColorAt(0.6, QColor(0x3C, 0xC0, 0x3A));
        dot.setColorAt(1.0, tick);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        painter.drawEllipse(centre, 2.8, 2.8);
    }
}

void drawGlyph(QPainter &painter)
{
    drawCheckBox(painter, QRectF(0.5, 0.5, 12.0, 12.0), false, Mood::Idle);
}

const QColor outline(0x23, 0x30, 0x3E);

// The steel-blue rounded tile both program icons stand on.
void drawTile(QPainter &painter)
{
    const QRectF tile(2.0, 2.0, 60.0, 60.0);
    QLinearGradient blue(tile.topLeft(), tile.bottomRight());
    blue.setColorAt(0.0, QColor(0x6E, 0x93, 0xBD));
    blue.setColorAt(0.5, QColor(0x3A, 0x5F, 0x8A));
    blue.setColorAt(1.0, QColor(0x1F, 0x37, 0x56));
    painter.setPen(QPen(QColor(0x16, 0x28, 0x40), 1.5));
    painter.setBrush(blue);
    painter.drawRoundedRect(tile, 11.0, 11.0);
}

// Polished stainless: bright and dull bands along the diagonal from `from` to `to`.
QLinearGradient polishedSteel(QPointF from, QPointF to)
{
    QLinearGradient steel(from, to);
    steel.setColorAt(0.0, QColor(0xFA, 0xFC, 0xFE));
    steel.setColorAt(0.3, QColor(0xB7, 0xC3, 0xCF));
    steel.setColorAt(0.5, QColor(0xEE, 0xF2, 0xF6));
    steel.setColorAt(0.75, QColor(0x8E, 0x9D, 0xAD));
    steel.setColorAt(1.0, QColor(0xD5, 0xDD, 0xE5));
    return steel;
}

// The calculator's icon: a polished stainless I-beam section on the tile.
void drawIcon(QPainter &painter, qreal size)
{
    painter.scale(size / 64.0, size / 64.0);
    drawTile(painter);

    QPainterPath beam;
    beam.setFillRule(Qt::WindingFill);
    beam.addRoundedRect(QRectF(13.0, 12.0, 38.0, 9.0), 1.5, 1.5);
    beam.addRoundedRect(QRectF(13.0, 43.0, 38.0, 9.0), 1.5, 1.5);
    beam.addRect(QRectF(27.5, 19.0, 9.0, 26.0));
    beam = beam.simplified();
    painter.setPen(QPen(outline, 1.4));
    painter.setBrush(polishedSteel(QPointF(13.0, 12.0), QPointF(51.0, 52.0)));
    painter.drawPath(beam);

    // Highlight along the top flange.
    painter.setPen(QPen(QColor(255, 255, 255, 190), 1.0));
    painter.drawLine(QPointF(15.0, 13.8), QPointF(49.0, 13.8));
}

// The list tool's icon: a polished stainless sheet ruled as a list, on the same tile.
void drawTakeoffIcon(QPainter &painter, qreal size)
{
    painter.scale(size / 64.0, size / 64.0);
    drawTile(painter);

    // The sheet with its top right corner folded over.
    const qreal left = 14.0, top = 9.0, right = 50.0, bottom = 55.0, fold = 10.0;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    painter.setPen(QPen(outline, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(polishedSteel(QPointF(left, top), QPointF(right, bottom)));
    painter.drawPath(sheet);

    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    corner.closeSubpath();
    painter.setBrush(QColor(0x9A, 0xA8, 0xB6));
    painter.drawPath(corner);

    // Header row, ruled lines with one column rule, and the double rule above the total.
    const QColor rule(0x4A, 0x5B, 0x6D);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3A, 0x5F, 0x8A));
    painter.drawRect(QRectF(18.0, 21.0, 28.0, 5.0));
    painter.setPen(QPen(rule, 1.6, Qt::SolidLine, Qt::FlatCap));
    for (qreal y : {30.5, 35.5, 40.5})
        painter.drawLine(QPointF(18.0, y), QPointF(46.0, y));
    painter.drawLine(QPointF(27.0, 26.0), QPointF(27.0, 43.0));
    painter.setPen(QPen(rule, 1.2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(30.0, 45.0), QPointF(46.0, 45.0));
    painter.drawLine(QPointF(30.0, 47.2), QPointF(46.0, 47.2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline);
    painter.drawRect(QRectF(36.0, 49.0, 10.0, 2.6));
}

bool saveIcon(const QString &folder, const QString &name, void (*draw)(QPainter &, qreal))
{
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter, size);
        }
        ok &= image.save(folder + QStringLiteral("/icon/%1-%2.png").arg(name).arg(size), "PNG");
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder + QStringLiteral("/icon"));

    struct State
    {
        const char *suffix;
        bool checked;
        Mood mood;
    };
    const State states[] = {
        {"none", false, Mood::Idle},        {"over", false, Mood::Hover},
        {"down", false, Mood::Pressed},     {"checked", true, Mood::Idle},
        {"checkedover", true, Mood::Hover}, {"checkeddown", true, Mood::Pressed}};
    bool ok = true;
    for (const State &s : states) {
        const QString suffix = QString::fromLatin1(s.suffix);
        ok &= save(folder, QStringLiteral("mycmd_") + suffix, QSize(133, 21), true,
                   [&s](QPainter &p) { drawCommandFace(p, s.checked, s.mood); });
        ok &= save(folder, QStringLiteral("xpoption_") + suffix, QSize(16, 26), true,
                   [&s](QPainter &p) { drawOptionFace(p, s.checked, s.mood); });
    }
    ok &= save(folder, QStringLiteral("glyph"), QSize(13, 13), true, drawGlyph);

    ok &= saveIcon(folder, QStringLiteral("tarvello"), drawIcon);
    ok &= saveIcon(folder, QStringLiteral("tarvello-takeoff"), drawTakeoffIcon);
    return ok ? 0 : 1;
}
