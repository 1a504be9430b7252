#include "WindowCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

bool platformPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool isFramed(const QWidget &window)
{
    return window.frameGeometry().size() != window.size();
}

} // namespace

void WindowCentring::attach(QWidget *window, Over over)
{
    if (!platformPlacesWindows())
        window->installEventFilter(new WindowCentring(window, over));
}

WindowCentring::WindowCentring(QWidget *window, Over over)
    : QObject(window)
    , m_window(window)
    , m_over(over)
{
}

bool WindowCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
        centre();
        // A window manager frames the window before it maps it, so by its first exposure the
        // frame is known (or there is none).
        m_awaitingFrame = !isFramed(*m_window);
        if (m_awaitingFrame && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
    } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose &&
               m_awaitingFrame) {
        m_awaitingFrame = false;
        m_window->windowHandle()->removeEventFilter(this);
        if (isFramed(*m_window))
            centre();
    }
    return false;
}

void WindowCentring::centre()
{
    const QWidget *owner = m_window->parentWidget() ? m_window->parentWidget()->window() : nullptr;
    QRect frame = m_window->frameGeometry();
    if (m_over == Over::Owner && owner && owner->isVisible()) {
        frame.moveCenter(owner->frameGeometry().center());
    } else if (const QScreen *screen = m_window->screen()) {
        frame.moveCenter(screen->availableGeometry().center());
    } else {
        return;
    }
    // Placed by its client area: under X11, Qt's placement by the frame's corner misses by the
    // frame's size once the window manager has framed the window.
    const QPoint client = frame.topLeft() + (m_window->geometry().topLeft() - m_window->pos());
    if (client != m_window->geometry().topLeft())
        m_window->setGeometry(QRect(client, m_window->size()));
}
