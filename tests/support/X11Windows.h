#pragma once

#include <QRect>
#include <QString>

#include <QList>
#include <cstdint>

struct xcb_connection_t;

// Another process's top-level windows on the X server, seen and handled as a window manager
// or a user would: found by title and process, asked to close by WM_DELETE_WINDOW.
class X11Windows
{
public:
    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows &) = delete;
    X11Windows &operator=(const X11Windows &) = delete;

    bool connected() const { return m_connection != nullptr; }
    // The mapped top-level windows of process pid.
    QList<uint32_t> windowsOf(qint64 pid);
    QString title(uint32_t window);
    // Its place on the screen.
    QRect geometry(uint32_t window);
    // What the title bar's close button sends.
    void requestClose(uint32_t window);

private:
    uint32_t atom(const char *name);
    QByteArray property(uint32_t window, uint32_t name, uint32_t type);

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
};
