#pragma once

#include <QIconEngine>

// The mark beside a line's number when it is not in error: three grey dots for a line still
// being typed, or nothing at all, the room it takes kept so that the line numbers do not move
// sideways as a line changes state.
class LineMarkIconEngine : public QIconEngine
{
public:
    enum class Mark { None, Unfinished };

    explicit LineMarkIconEngine(Mark mark);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

private:
    Mark m_mark;
};
