#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QTimer>
#include <QVector>

// The slanted-tab toolbar button: XP-like face, orange rim under the mouse, blue rim with focus,
// a 24 x 24 picture at the face's left end and the caption centred right of it.
class ToolbarButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Shape { RightSlanted, BothSlanted, LeftSlanted };
    Q_ENUM(Shape)

    explicit ToolbarButton(QWidget *parent = nullptr);

    Shape shape() const;
    void setShape(Shape shape);
    // Caption: QAbstractButton::setText (trailing spaces count). Picture: setPicture.
    void setPicture(const QPixmap &picture);
    QPixmap picture() const;
    // 0x00BBGGRR values; high bit = system colour.
    void setCaptionColor(qint32 oleColor);
    void setBackColor(qint32 oleColor);

    // The pixels the button covers: the box minus its slanted corners.
    QRegion shapeRegion() const;
    // Where the picture and the caption go, in the button's coordinates.
    QRect pictureRect() const;
    QRect captionRect() const;
    // The horizontal run of a slanted end: the height plus one pixel.
    int slantRun() const { return height() + 1; }
    QSize sizeHint() const override;

signals:
    void Click();

protected:
    bool event(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Span
    {
        int left = 0;
        int right = 0; // exclusive
        bool isEmpty() const { return right <= left; }
    };
    // The covered pixels of every row, eroded by `inset` pixels on every side.
    QVector<Span> spans(int inset = 0) const;
    int faceLeft() const;
    void updateShape();
    void paintRing(QPainter &painter, int inset, const QColor &top, const QColor &sides,
                   const QColor &bottom) const;
    QColor resolved(qint32 oleColor, QPalette::ColorRole fallback) const;
    void followPointer();
    bool pointerInside() const;
    void setHot(bool hot);

    Shape m_shape = Shape::RightSlanted;
    QPixmap m_picture;
    qint32 m_captionColor;
    qint32 m_backColor;
    // The orange rim is shown: the pointer is over the button.
    bool m_hot = false;
    QTimer m_pointerWatch;
};
