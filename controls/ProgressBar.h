#pragma once

#include "UserControl.h"

#include <QImage>

class QPainter;

// The gradient bar, used as gradient panel: a gradient from FromColor to ToColor over BackColor,
// filled Value out of Steps, with an optional border. Colours are 0x00BBGGRR values; a value with
// the high bit set names a system colour. Child widgets lie over its face.
class ProgressBar : public UserControl
{
    Q_OBJECT
    Q_CLASSINFO("BackColor", "Returns/sets the background color used to draw the progress bar.")
    Q_CLASSINFO("BorderStyle",
                "Returns/sets the style of border to be drawn on the progress bar control.")
    Q_CLASSINFO("BorderColor",
                "Returns/sets the color to use when drawing the singe line border around the "
                "progress bar. (Only applies when BorderStyle = scSingle)")
    Q_PROPERTY(qint32 Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(qint32 Steps READ Steps WRITE setSteps)
    Q_PROPERTY(qint32 FromColor READ FromColor WRITE setFromColor)
    Q_PROPERTY(qint32 ToColor READ ToColor WRITE setToColor)
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
    Q_PROPERTY(qint32 BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(qint32 BorderColor READ BorderColor WRITE setBorderColor)
public:
    explicit ProgressBar(QWidget *parent = nullptr);
    ~ProgressBar() override;

    qint32 Orientation() const;
    void setOrientation(qint32 value);
    qint32 BackColor() const;
    void setBackColor(qint32 value);
    qint32 Steps() const;
    void setSteps(qint32 value);
    qint32 FromColor() const;
    void setFromColor(qint32 value);
    qint32 ToColor() const;
    void setToColor(qint32 value);
    qint32 Value() const;
    void setValue(qint32 value);
    qint32 BorderStyle() const;
    void setBorderStyle(qint32 value);
    qint32 BorderColor() const;
    void setBorderColor(qint32 value);

    // Value += n through the Value setter; throws std::overflow_error beyond the 32-bit range.
    void Step(qint32 n);
    // Redraws the face now; throws std::runtime_error when the face cannot be drawn.
    void Refresh();

    // Whether the off-screen surface currently exists (it is released on resize and hide).
    bool hasSurface() const { return !m_surface.isNull(); }
    // The image the control shows, as the last redraw left it.
    QImage shownImage() const { return m_shown; }
    // The largest surface side, in device pixels, the control draws.
    static constexpr int MaximumSurfaceSide = 32767;

protected:
    void applyDefaults() override;
    void applyStored(const PropertyStore &store) override;
    void storeInto(PropertyStore &store) const override;

    // Called once per redraw after the border, before the face is shown; draws nothing here.
    virtual void drawOverlay(QPainter &painter);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setDefaults();
    void redraw();
    void redrawIgnoringFailure();
    void releaseSurface();
    void createSurface();
    void drawGradient();
    void drawBorder(QPainter &painter) const;
    QColor systemColour(int index, QPalette::ColorRole fallback) const;

    qint32 m_orientation = 1;
    qint32 m_backColor = 0;
    qint32 m_steps = 100;
    qint32 m_fromColor = 0x00FFFFFF;
    qint32 m_toColor = 0x00FF0000;
    qint32 m_value = 0;
    qint32 m_borderStyle = 5;
    qint32 m_borderColor = 0;

    bool m_busy = false;
    QImage m_surface;
    QImage m_shown;
};
