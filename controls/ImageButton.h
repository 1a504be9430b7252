#pragma once

#include "UserControl.h"

#include <QIcon>
#include <QPoint>
#include <QTimer>

#include <array>
#include <functional>

class QLabel;

// The picture-drawn two-state button shared by MyCmd and XPOption: six state pictures, a caption
// over the face, a toggle on every completed click and a 50 ms hover-exit timer.
class ImageButton : public UserControl
{
    Q_OBJECT
    Q_CLASSINFO("Caption", "Returns/sets the text displayed in an object's title bar or below an "
                           "object's icon.")
    Q_CLASSINFO("Enabled", "Returns/sets a value that determines whether an object can respond to "
                           "user-generated events.")
    Q_CLASSINFO("Font", "Returns a Font object.")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProperty)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QFont Font READ Font WRITE setFontProperty)
public:
    // The face pictures, in the order of the state table: Value False idle, hover, pressed, then
    // the same for Value True; Glyph is the face a new instance starts with.
    enum class Face { None, Over, Down, Checked, CheckedOver, CheckedDown, Glyph };
    Q_ENUM(Face)

    // Yields the cursor's position in screen pixels; tests put their own in.
    using CursorReader = std::function<QPoint()>;

    QString Caption() const;
    void setCaption(const QString &New_Caption);
    bool Enabled() const { return isEnabled(); }
    // Named apart from QWidget::setEnabled so calls through a QWidget* are not hidden.
    void setEnabledProperty(bool New_Enabled);
    bool Value() const { return m_value; }
    void setValue(bool New_Value);
    QFont Font() const;
    void setFontProperty(const QFont &New_Font);

    Face face() const { return m_face; }
    // The picture a face shows, at the given device pixel ratio.
    QPixmap facePicture(Face face, qreal devicePixelRatio = 1.0) const;
    void setCursorReader(CursorReader reader);
    // What a completed click does: flip Value, raise ValueChanged, show the idle face. Also the
    // press action offered to screen readers.
    void completeClick();

signals:
    // Raised once per completed click, after Value flipped; blnValue is the control's Value.
    void ValueChanged(bool &blnValue);

protected:
    explicit ImageButton(QWidget *parent = nullptr);

    // The resource stem of the six state pictures ("<stem>_none.png" ...) and the picture
    // whose height the control keeps.
    void usePictures(const QString &stem, Face heightSource);
    QLabel *captionLabel() const { return m_label1; }

    void applyDefaults() override;
    void applyStored(const PropertyStore &store) override;
    void storeInto(PropertyStore &store) const override;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    bool m_value = false;

private:
    void showFace(Face face);
    void showIdle();
    void onTimer1();
    void captionChanged();
    QRect focusRect() const;
    void drawFocusRect(QPainter &painter) const;
    int snapHeight() const;

    struct Picture
    {
        QIcon icon;
        QSize size;
    };
    static Picture loadPicture(const QString &path);
    const Picture &picture(Face face) const;

    std::array<Picture, 7> m_pictures;
    Face m_face = Face::Glyph;
    Face m_heightSource = Face::Checked;
    QLabel *m_label1 = nullptr;
    QTimer m_timer1;
    CursorReader m_cursor;
    bool m_pressed = false;
    bool m_focusShown = false;
    QPoint m_lastMove;
    QPoint m_tickPosition;
};
