// Draws the shell's pictures (the four toolbar pictures and the About window's product picture)
// at 1x and 2x into the folder given as the argument. The PNGs it writes are kept in the
// repository; run it again after changing a drawing.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>
#include <iostream>

namespace {

using Drawing = std::function<void(QPainter &)>;

// A pocket calculator: grey body, green display, a 3 x 3 key pad and a red key.
void drawCalculator(QPainter &p)
{
    QLinearGradient body(0, 2, 0, 22);
    body.setColorAt(0, QColor(120, 134, 156));
    body.setColorAt(1, QColor(66, 78, 98));
    p.setPen(QPen(QColor(44, 52, 66), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(4.5, 1.5, 15, 21), 2, 2);
    QLinearGradient display(0, 4, 0, 8);
    display.setColorAt(0, QColor(214, 236, 196));
    display.setColorAt(1, QColor(168, 204, 150));
    p.setPen(QPen(QColor(40, 60, 40), 0.6));
    p.setBrush(display);
    p.drawRect(QRectF(6.5, 3.5, 11, 4.5));
    p.setPen(QPen(QColor(40, 60, 40), 0.8));
    p.drawLine(QPointF(12, 5), QPointF(16, 5));
    p.drawLine(QPointF(14, 6.5), QPointF(16, 6.5));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool last = row == 2 && col == 2;
            p.setBrush(last ? QColor(232, 92, 64) : QColor(236, 240, 246));
            p.drawRoundedRect(QRectF(6.5 + col * 4, 10 + row * 4, 3, 3), 0.6, 0.6);
        }
    }
}

// A two-column table with an exchange arrow: grades set side by side.
void drawComparison(QPainter &p)
{
    p.setPen(QPen(QColor(70, 90, 130), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 21, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 140, 214));
    p.drawRect(QRectF(2, 3, 20, 4));
    p.setPen(QPen(QColor(150, 170, 200), 1));
    p.drawLine(QPointF(12, 7), QPointF(12, 19.5));
    for (int y = 11; y <= 19; y += 4)
        p.drawLine(QPointF(2, y - 0.5), QPointF(22, y - 0.5));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    for (int y = 9; y <= 17; y += 4) {
        p.drawLine(QPointF(4, y), QPointF(9, y));
        p.drawLine(QPointF(14, y), QPointF(20, y));
    }
    p.setPen(QPen(QColor(218, 120, 20), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath two;
    two.moveTo(5, 20);
    two.lineTo(19, 20);
    two.moveTo(16, 17.5);
    two.lineTo(19, 20);
    two.lineTo(16, 22.5);
    two.moveTo(8, 17.5);
    two.lineTo(5, 20);
    two.lineTo(8, 22.5);
    p.drawPath(two);
}

// A laboratory flask, half full: the chemical composition.
void drawFlask(QPainter &p)
{
    QPainterPath glass;
    glass.moveTo(9.5, 2.5);
    glass.lineTo(14.5, 2.5);
    glass.lineTo(14.5, 9);
    glass.lineTo(20.5, 19.5);
    glass.quadTo(21.5, 21.5, 19, 21.5);
    glass.lineTo(5, 21.5);
    glass.quadTo(2.5, 21.5, 3.5, 19.5);
    glass.lineTo(9.5, 9);
    glass.closeSubpath();

    QPainterPath liquid;
    liquid.moveTo(6.8, 14);
    liquid.lineTo(17.2, 14);
    liquid.lineTo(20.5, 19.5);
    liquid.quadTo(21.5, 21.5, 19, 21.5);
    liquid.lineTo(5, 21.5);
    liquid.quadTo(2.5, 21.5, 3.5, 19.5);
    liquid.closeSubpath();

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 244, 252));
    p.drawPath(glass);
    QLinearGradient fill(0, 14, 0, 22);
    fill.setColorAt(0, QColor(96, 200, 120));
    fill.setColorAt(1, QColor(30, 140, 70));
    p.setBrush(fill);
    p.drawPath(liquid);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(10, 17.5), 1.2, 1.2);
    p.drawEllipse(QPointF(13.5, 19), 0.8, 0.8);
    p.setPen(QPen(QColor(50, 70, 100), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
    p.drawLine(QPointF(8.5, 2.5), QPointF(15.5, 2.5));
}

// A blue disc with a white "i".
void drawInfo(QPainter &p)
{
    QRadialGradient disc(QPointF(9, 8), 14);
    disc.setColorAt(0, QColor(120, 178, 250));
    disc.setColorAt(1, QColor(24, 84, 190));
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(disc);
    p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(10.4, 5, 3.2, 3.2));
    QPainterPath stem;
    stem.moveTo(9.5, 10);
    stem.lineTo(13.5, 10);
    stem.lineTo(13.5, 17);
    stem.lineTo(15, 17);
    stem.lineTo(15, 19);
    stem.lineTo(9, 19);
    stem.lineTo(9, 17);
    stem.lineTo(10.5, 17);
    stem.lineTo(10.5, 12);
    stem.lineTo(9.5, 12);
    stem.closeSubpath();
    p.drawPath(stem);
}

QLinearGradient steel(qreal left, qreal right)
{
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0.0, QColor(112, 120, 132));
    g.setColorAt(0.25, QColor(236, 240, 245));
    g.setColorAt(0.45, QColor(178, 186, 196));
    g.setColorAt(0.7, QColor(138, 146, 158));
    g.setColorAt(0.9, QColor(212, 218, 226));
    g.setColorAt(1.0, QColor(96, 104, 116));
    return g;
}

// A standing round bar: a cylinder with a lit end face.
void drawRoundBar(QPainter &p, qreal left, qreal top, qreal width, qreal bottom)
{
    const qreal rim = width * 0.28;
    QPainterPath side;
    side.moveTo(left, top);
    side.lineTo(left, bottom);
    side.arcTo(QRectF(left, bottom - rim / 2, width, rim), 180, 180);
    side.lineTo(left + width, top);
    side.closeSubpath();
    p.setPen(QPen(QColor(80, 88, 100), 0.8));
    p.setBrush(steel(left, left + width));
    p.drawPath(side);
    QLinearGradient face(left, top - rim / 2, left + width, top + rim / 2);
    face.setColorAt(0, QColor(250, 252, 255));
    face.setColorAt(1, QColor(160, 168, 180));
    p.setBrush(face);
    p.drawEllipse(QRectF(left, top - rim / 2, width, rim));
}

// A standing tube: a round bar with a dark bore.
void drawTube(QPainter &p, qreal left, qreal top, qreal width, qreal bottom)
{
    drawRoundBar(p, left, top, width, bottom);
    const qreal rim = width * 0.28;
    const qreal wall = width * 0.18;
    QLinearGradient bore(left, top, left + width, top);
    bore.setColorAt(0, QColor(40, 44, 52));
    bore.setColorAt(1, QColor(110, 116, 126));
    p.setBrush(bore);
    p.drawEllipse(
        QRectF(left + wall, top - rim / 2 + wall * 0.28, width - 2 * wall, rim - 2 * wall * 0.28));
}

// A standing square bar, seen from a corner above.
void drawSquareBar(QPainter &p, qreal left, qreal top, qreal width, qreal bottom)
{
    const qreal half = width / 2;
    const qreal drop = width * 0.22;
    QPolygonF leftFace{QPointF(left, top), QPointF(left + half, top + drop),
                       QPointF(left + half, bottom + drop), QPointF(left, bottom)};
    QPolygonF rightFace{QPointF(left + half, top + drop), QPointF(left + width, top),
                        QPointF(left + width, bottom), QPointF(left + half, bottom + drop)};
    QPolygonF topFace{QPointF(left, top), QPointF(left + half, top - drop),
                      QPointF(left + width, top), QPointF(left + half, top + drop)};
    p.setPen(QPen(QColor(80, 88, 100), 0.8));
    QLinearGradient lit(left, 0, left + half, 0);
    lit.setColorAt(0, QColor(226, 232, 240));
    lit.setColorAt(1, QColor(176, 184, 196));
    p.setBrush(lit);
    p.drawPolygon(leftFace);
    QLinearGradient shade(left + half, 0, left + width, 0);
    shade.setColorAt(0, QColor(128, 136, 148));
    shade.setColorAt(1, QColor(96, 104, 116));
    p.setBrush(shade);
    p.drawPolygon(rightFace);
    p.setBrush(QColor(244, 247, 251));
    p.drawPolygon(topFace);
}

// The product picture: stainless stock standing side by side (tube, square bar, round bar)
// over a stack of plates.
void drawProduct(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, 137);
    sky.setColorAt(0, QColor(236, 242, 252));
    sky.setColorAt(1, QColor(190, 206, 232));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(QRectF(0, 0, 72, 137));

    drawTube(p, 4, 22, 22, 100);
    drawSquareBar(p, 27, 38, 18, 104);
    drawRoundBar(p, 47, 12, 20, 98);

    for (int i = 0; i < 3; ++i) {
        const qreal y = 124 - i * 7;
        const qreal inset = i * 3;
        QPolygonF plate{QPointF(3 + inset, y), QPointF(14 + inset, y - 6),
                        QPointF(69 - inset, y - 6), QPointF(62 - inset, y)};
        p.setPen(QPen(QColor(80, 88, 100), 0.8));
        QLinearGradient sheen(0, y - 6, 72, y);
        sheen.setColorAt(0, QColor(246, 248, 252));
        sheen.setColorAt(0.5, QColor(170, 178, 190));
        sheen.setColorAt(1, QColor(224, 230, 238));
        p.setBrush(sheen);
        p.drawPolygon(plate);
        p.setBrush(QColor(118, 126, 138));
        p.drawRect(QRectF(3 + inset, y, 59 - 2 * inset, 3));
        p.drawPolygon(QPolygonF{QPointF(62 - inset, y), QPointF(69 - inset, y - 6),
                                QPointF(69 - inset, y - 3), QPointF(62 - inset, y + 3)});
    }
}

bool write(const QString &folder, const QString &name, const QSize &size, const Drawing &draw)
{
    for (int scale : {1, 2}) {
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            draw(painter);
        }
        const QString file = QDir(folder).filePath(scale == 1 ? name + ".png" : name + "@2x.png");
        if (!image.save(file)) {
            std::cerr << "cannot write " << file.toStdString() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: tarvello_draw_shell_pictures <folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QSize picture(24, 24);
    const bool ok = write(folder, "cmdCal", picture, drawCalculator) &&
                    write(folder, "cmdCRT", picture, drawComparison) &&
                    write(folder, "cmdTable", picture, drawFlask) &&
                    write(folder, "cmdAbout", picture, drawInfo) &&
                    write(folder, "Image1", QSize(72, 137), drawProduct);
    return ok ? 0 : 1;
}
