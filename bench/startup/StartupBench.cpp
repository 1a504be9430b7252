// Times a program's start from the outside, as a user sees it: from starting the process to
// its window being on screen (mapped and painted), and to its start page being asked for.
// Runs the program and the bare yardstick windows in turn, several times, on the current X
// display, and prints medians. Usage: tarvello_startup_bench [runs]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The X server's view of other processes' windows.
class Screen
{
public:
    Screen()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_pid = atom("_NET_WM_PID");
    }
    ~Screen() { xcb_disconnect(m_connection); }

    bool ok() const { return !xcb_connection_has_error(m_connection); }

    std::optional<xcb_window_t> mappedWindowOf(qint64 pid)
    {
        std::optional<xcb_window_t> found;
        auto *tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (!tree)
            return found;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            auto *attributes = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (viewable && ownerOf(children[i]) == pid)
                found = children[i];
        }
        std::free(tree);
        return found;
    }

    // Whether the window shows white at (x, y): painted, since a new window starts black.
    bool whiteAt(xcb_window_t window, int x, int y)
    {
        auto *image = xcb_get_image_reply(m_connection,
                                          xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                                        window, int16_t(x), int16_t(y), 1, 1, ~0u),
                                          nullptr);
        if (!image)
            return false;
        const uint8_t *pixel = xcb_get_image_data(image);
        const bool white = xcb_get_image_data_length(image) >= 3 && pixel[0] > 240 &&
                           pixel[1] > 240 && pixel[2] > 240;
        std::free(image);
        return white;
    }

    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    qint64 ownerOf(xcb_window_t window)
    {
        auto *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_pid, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        qint64 pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<const uint32_t *>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pid = 0;
};

// Answers every request (sent to it as the HTTP proxy) with a small page, noting the first.
class PageServer
{
public:
    PageServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().startsWith("GET"))
                        return;
                    if (m_firstRequest < 0)
                        m_firstRequest = m_clock->elapsed();
                    const QByteArray body = "<html><body>start</body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                  "Connection: close\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString proxy() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    void restart(const QElapsedTimer *clock)
    {
        m_clock = clock;
        m_firstRequest = -1;
    }
    qint64 firstRequest() const { return m_firstRequest; }

private:
    QTcpServer m_server;
    const QElapsedTimer *m_clock = nullptr;
    qint64 m_firstRequest = -1;
};

struct Candidate
{
    const char *name;
    QString program;
    QStringList environment; // added to the bench's own
    bool loadsPage;
    std::vector<double> onScreen;
    std::vector<double> pageAsked;
};

struct Run
{
    double onScreen = -1;
    double pageAsked = -1;
};

Run measure(Screen &screen, PageServer &server, const Candidate &candidate,
            const QString &runtimeDirectory)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QUICK_BACKEND", "QT_XCB_GL_INTEGRATION"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("http_proxy"), server.proxy());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
    for (const QString &setting : candidate.environment)
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QElapsedTimer clock;
    server.restart(&clock);
    clock.start();
    process.start(candidate.program, {});
    if (!process.waitForStarted())
        return {};

    Run run;
    std::optional<xcb_window_t> window;
    while (clock.elapsed() < 20000) {
        QCoreApplication::processEvents();
        if (!window)
            window = screen.mappedWindowOf(process.processId());
        if (window && run.onScreen < 0 && screen.whiteAt(*window, 600, 5))
            run.onScreen = clock.nsecsElapsed() / 1e6;
        if (server.firstRequest() >= 0)
            run.pageAsked = double(server.firstRequest());
        const bool done = run.onScreen >= 0 && (!candidate.loadsPage || run.pageAsked >= 0);
        if (done)
            break;
        QThread::usleep(500);
    }
    // Let the program settle before asking it to close, as a user would.
    QThread::msleep(300);
    if (window)
        screen.requestClose(*window);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    Screen screen;
    if (!screen.ok()) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PageServer server;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList software{QStringLiteral("QT_XCB_GL_INTEGRATION=none"),
                               QStringLiteral("QT_QUICK_BACKEND=software")};
    std::vector<Candidate> candidates{
        {"tarvello (as shipped)", QStringLiteral(TARVELLO_EXECUTABLE), {}, true, {}, {}},
        {"tarvello, OpenGL kept",
         QStringLiteral(TARVELLO_EXECUTABLE),
         {QStringLiteral("QT_XCB_GL_INTEGRATION=xcb_glx")},
         true,
         {},
         {}},
        {"bare window, engine linked", QStringLiteral(BARE_ENGINE_WINDOW), {}, false, {}, {}},
        {"bare window, engine linked, software",
         QStringLiteral(BARE_ENGINE_WINDOW),
         software,
         false,
         {},
         {}},
        {"bare window, no engine", QStringLiteral(BARE_WINDOW), {}, false, {}, {}},
    };
    // Warm the file cache once so the first candidate is not penalised.
    for (Candidate &candidate : candidates)
        measure(screen, server, candidate, runtime.path());
    for (int i = 0; i < runs; ++i) {
        for (Candidate &candidate : candidates) {
            const Run run = measure(screen, server, candidate, runtime.path());
            if (run.onScreen >= 0)
                candidate.onScreen.push_back(run.onScreen);
            if (run.pageAsked >= 0)
                candidate.pageAsked.push_back(run.pageAsked);
        }
    }

    std::printf("%-40s %14s %14s   (median of %d runs, ms from process start)\n", "program",
                "on screen", "page asked", runs);
    for (const Candidate &candidate : candidates) {
        std::printf("%-40s %14.1f", candidate.name, median(candidate.onScreen));
        if (candidate.loadsPage)
            std::printf(" %14.1f", median(candidate.pageAsked));
        std::printf("\n");
    }
    const double shipped = median(candidates[0].onScreen);
    const double yardstick = median(candidates[2].onScreen);
    std::printf("\nmain window on screen / bare engine-linked window: %.2f (goal <= 1.5)\n",
                shipped / yardstick);
    return 0;
}
