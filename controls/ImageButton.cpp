#include "ImageButton.h"

#include "ImageButtonAccessible.h"
#include "PropertyStore.h"

#include <QCursor>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

const QString defaultCaption = QStringLiteral("XP Check Box");
const QString initialCaption = QStringLiteral("XP Option Button");
constexpr int hoverInterval = 50;

const char *const faceFileSuffixes[] = {"_none",    "_over",        "_down",
                                        "_checked", "_checkedover", "_checkeddown"};

} // namespace

ImageButton::ImageButton(QWidget *parent)
    : UserControl(parent)
    , m_label1(new QLabel(this))
    , m_cursor([] { return QCursor::pos(); })
{
    m_pictures[int(Face::Glyph)] = loadPicture(QStringLiteral(":/controls/glyph"));

    // The whole control reacts alike wherever the cursor is on it, caption included.
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label1->setTextFormat(Qt::PlainText);
    m_label1->setText(initialCaption);
    m_label1->adjustSize();
    setAccessibleName(initialCaption);

    m_timer1.setParent(this);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(hoverInterval);
    connect(&m_timer1, &QTimer::timeout, this, [this] { onTimer1(); });

    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    ImageButtonAccessible::install();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageButton::Picture ImageButton::loadPicture(const QString &path)
{
    Picture result;
    const QString normal = path + QStringLiteral(".png");
    const QString doubled = path + QStringLiteral("@2x.png");
    // Loaded by name, the pictures come from Qt's pixmap cache after the first control, where
    // QIcon::addFile would decode them again for every control made.
    QPixmap picture;
    if (picture.load(normal)) {
        result.size = picture.size();
        result.icon.addPixmap(picture);
    }
    QPixmap sharper; // "@2x" sets its device pixel ratio to 2
    if (sharper.load(doubled))
        result.icon.addPixmap(sharper);
    return result;
}

void ImageButton::usePictures(const QString &stem, Face heightSource)
{
    for (int i = 0; i < 6; ++i)
        m_pictures[i] = loadPicture(stem + QLatin1String(faceFileSuffixes[i]));
    m_heightSource = heightSource;
    setFixedHeight(snapHeight());
}

const ImageButton::Picture &ImageButton::picture(Face face) const
{
    return m_pictures[int(face)];
}

QPixmap ImageButton::facePicture(Face face, qreal devicePixelRatio) const
{
    const Picture &entry = picture(face);
    return entry.icon.pixmap(entry.size, devicePixelRatio);
}

void ImageButton::setCursorReader(CursorReader reader)
{
    m_cursor = std::move(reader);
}

QString ImageButton::Caption() const
{
    return m_label1->text();
}

void ImageButton::setCaption(const QString &New_Caption)
{
    m_label1->setText(New_Caption);
    captionChanged();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void ImageButton::setEnabledProperty(bool New_Enabled)
{
    setEnabled(New_Enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
    m_label1->setEnabled(isEnabled());
}

void ImageButton::setValue(bool New_Value)
{
    m_value = New_Value;
    emit PropertyChanged(QStringLiteral("Value"));
    showIdle();
}

QFont ImageButton::Font() const
{
    return m_label1->font();
}

void ImageButton::setFontProperty(const QFont &New_Font)
{
    m_label1->setFont(New_Font);
    captionChanged();
    emit PropertyChanged(QStringLiteral("Font"));
}

void ImageButton::applyDefaults()
{
    m_value = false;
}

void ImageButton::applyStored(const PropertyStore &store)
{
    m_label1->setText(store.read(QStringLiteral("Caption"), defaultCaption).toString());
    captionChanged();
    setEnabled(store.read(QStringLiteral("Enabled"), true).toBool());
    m_value = store.read(QStringLiteral("Value"), false).toBool();
    m_label1->setFont(store.read(QStringLiteral("Font"), ambientFont()).value<QFont>());
    captionChanged();
    showIdle();
    m_label1->setEnabled(isEnabled());
}

void ImageButton::storeInto(PropertyStore &store) const
{
    store.write(QStringLiteral("Caption"), Caption(), defaultCaption);
    store.write(QStringLiteral("Enabled"), Enabled(), true);
    store.write(QStringLiteral("Value"), m_value, false);
    store.write(QStringLiteral("Font"), Font(), ambientFont());
}

void ImageButton::captionChanged()
{
    m_label1->adjustSize();
    setAccessibleName(m_label1->text());
    update();
}

void ImageButton::showFace(Face face)
{
    if (m_face == face)
        return;
    m_face = face;
    update();
}

void ImageButton::showIdle()
{
    showFace(m_value ? Face::Checked : Face::None);
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    showFace(m_value ? Face::CheckedDown : Face::Down);
    event->accept();
}

void ImageButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_pressed)
        return;
    showFace(m_value ? Face::CheckedOver : Face::Over);
    m_lastMove = m_cursor();
    m_timer1.start();
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    completeClick();
}

void ImageButton::completeClick()
{
    m_value = !m_value;
    m_pressed = false;
    // A handler may close the window and take this control with it.
    QPointer<ImageButton> self(this);
    emit ValueChanged(m_value);
    if (self)
        showIdle();
}

void ImageButton::onTimer1()
{
    if (m_pressed)
        return;
    m_tickPosition = m_cursor();
    if (m_tickPosition == m_lastMove)
        return;
    showIdle();
    m_timer1.stop();
}

void ImageButton::focusInEvent(QFocusEvent *event)
{
    m_focusShown = true;
    update();
    UserControl::focusInEvent(event);
}

void ImageButton::focusOutEvent(QFocusEvent *event)
{
    m_focusShown = false;
    update();
    UserControl::focusOutEvent(event);
}

int ImageButton::snapHeight() const
{
    return picture(m_heightSource).size.height();
}

void ImageButton::resizeEvent(QResizeEvent *event)
{
    UserControl::resizeEvent(event);
    const int wanted = snapHeight();
    if (wanted > 0 && height() != wanted)
        resize(width(), wanted);
}

void ImageButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    UserControl::changeEvent(event);
}

QRect ImageButton::focusRect() const
{
    // Two twips outside the caption: less than a pixel, so one pixel out on every side.
    return m_label1->geometry().adjusted(-1, -1, 1, 1);
}

void ImageButton::drawFocusRect(QPainter &painter) const
{
    const QRect r = focusRect();
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Every other pixel of the outline, each inverting what lies under it.
    auto dot = [&painter](int x, int y, int &phase) {
        if (phase++ % 2 == 0)
            painter.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    int phase = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        dot(x, r.top(), phase);
    for (int y = r.top() + 1; y <= r.bottom(); ++y)
        dot(r.right(), y, phase);
    for (int x = r.right() - 1; x >= r.left(); --x)
        dot(x, r.bottom(), phase);
    for (int y = r.bottom() - 1; y > r.top(); --y)
        dot(r.left(), y, phase);
    painter.restore();
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const Picture &entry = picture(m_face);
    painter.drawPixmap(QRect(QPoint(0, 0), entry.size),
                       entry.icon.pixmap(entry.size, devicePixelRatioF()));
    if (m_focusShown)
        drawFocusRect(painter);
}
