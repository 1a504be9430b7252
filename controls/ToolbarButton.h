#pragma once

#include <QAbstractButton>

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

signals:
    void Click();
};
