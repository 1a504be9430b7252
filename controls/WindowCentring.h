#pragma once

#include <QObject>

class QWidget;

// Keeps a top-level window centred as the user sees it, frame included: on the available area
// of its screen, or over its owner's window. The window is placed each time it is shown; the
// frame is known only once the window manager has framed it, so it is placed again then. Where
// the platform places windows itself (Wayland), nothing is done.
class WindowCentring : public QObject
{
    Q_OBJECT
public:
    enum class Over { Screen, Owner };

    // Attaches to window (and goes with it).
    static void attach(QWidget *window, Over over);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowCentring(QWidget *window, Over over);
    void centre();

    QWidget *m_window;
    Over m_over;
    bool m_awaitingFrame = false;
};
