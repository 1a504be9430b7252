// Watches one start of a program from the outside, on the current X display (no window
// manager): when its window of the given size is mapped, when that window's pixels last
// changed (the page drawn and settled), and the peak of the summed resident memory of the
// program and every process it started (the browser engine's helpers included).
//
// usage: tarvello_whole_program_probe [--page] [--size WxH|any] [--frame out.ppm] -- program...
//   --page   wait for the window's pixels to stay unchanged for 1.5 s (else stop 0.5 s after
//            the map); --size any takes the first ordinary window mapped, whatever its size;
//            --frame writes the last frame seen.
// Prints one line: mapped_ms <t> settled_ms <t> peak_rss_kib <n> frame <hash>.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <dirent.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double SettleMs = 1500;
constexpr double WindowOnlyMs = 500;
constexpr double TimeoutMs = 20000;
constexpr double GrabEveryMs = 4;
constexpr double MemoryEveryMs = 20;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool g_xError = false;
int ignoreXError(Display *, XErrorEvent *)
{
    g_xError = true;
    return 0;
}

// pid -> parent pid, for every process there is.
std::map<pid_t, pid_t> parents()
{
    std::map<pid_t, pid_t> result;
    DIR *proc = opendir("/proc");
    if (!proc)
        return result;
    while (dirent *entry = readdir(proc)) {
        const pid_t pid = pid_t(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2)
            result[pid] = pid_t(ppid);
    }
    closedir(proc);
    return result;
}

std::vector<pid_t> processTree(pid_t root)
{
    const auto parentOf = parents();
    std::vector<pid_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto &[pid, ppid] : parentOf)
            if (ppid == tree[i])
                tree.push_back(pid);
    return tree;
}

long residentKib(const std::vector<pid_t> &tree)
{
    static const long pageKib = sysconf(_SC_PAGESIZE) / 1024;
    long total = 0;
    for (const pid_t pid : tree) {
        std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
        long size = 0;
        long resident = 0;
        if (statm >> size >> resident)
            total += resident * pageKib;
    }
    return total;
}

// Reads a window's pixels through shared memory, so that looking costs the server little.
class WindowGrabber
{
public:
    WindowGrabber(Display *display, Window window, int width, int height)
        : m_display(display)
        , m_window(window)
    {
        const int screen = DefaultScreen(display);
        m_image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  unsigned(DefaultDepth(display, screen)), ZPixmap, nullptr, &m_shm,
                                  unsigned(width), unsigned(height));
        m_shm.shmid =
            shmget(IPC_PRIVATE, std::size_t(m_image->bytes_per_line) * height, IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char *>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(display, &m_shm);
        XSync(display, False);
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
    }
    ~WindowGrabber()
    {
        XShmDetach(m_display, &m_shm);
        m_image->data = nullptr;
        XDestroyImage(m_image);
        shmdt(m_shm.shmaddr);
    }

    // A hash of the window's pixels, or 0 when they could not be read.
    std::uint64_t grab()
    {
        g_xError = false;
        if (!XShmGetImage(m_display, m_window, m_image, 0, 0, AllPlanes))
            return 0;
        XSync(m_display, False);
        if (g_xError)
            return 0;
        std::uint64_t hash = 1469598103934665603ull;
        const auto *words = reinterpret_cast<const std::uint64_t *>(m_image->data);
        const std::size_t count = std::size_t(m_image->bytes_per_line) * m_image->height / 8;
        for (std::size_t i = 0; i < count; ++i)
            hash = (hash ^ words[i]) * 1099511628211ull;
        return hash ? hash : 1;
    }

    void writePpm(const char *path) const
    {
        std::FILE *out = std::fopen(path, "wb");
        if (!out)
            return;
        std::fprintf(out, "P6\n%d %d\n255\n", m_image->width, m_image->height);
        for (int y = 0; y < m_image->height; ++y)
            for (int x = 0; x < m_image->width; ++x) {
                const unsigned long pixel = XGetPixel(m_image, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                              static_cast<unsigned char>(pixel >> 8),
                                              static_cast<unsigned char>(pixel)};
                std::fwrite(rgb, 1, 3, out);
            }
        std::fclose(out);
    }

private:
    Display *m_display;
    Window m_window;
    XShmSegmentInfo m_shm{};
    XImage *m_image = nullptr;
};

void endTree(pid_t child)
{
    for (const int sig : {SIGTERM, SIGKILL}) {
        const auto tree = processTree(child);
        kill(-child, sig);
        for (const pid_t pid : tree)
            kill(pid, sig);
        for (int i = 0; i < 300; ++i) {
            if (waitpid(child, nullptr, WNOHANG) == child)
                return;
            usleep(10000);
        }
    }
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    bool page = false;
    int width = 696;
    int height = 521;
    bool anySize = false;
    const char *framePath = nullptr;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--page")
            page = true;
        else if (arg == "--size" && first + 1 < argc) {
            const std::string size = argv[++first];
            anySize = size == "any";
            if (!anySize)
                std::sscanf(size.c_str(), "%dx%d", &width, &height);
        } else if (arg == "--frame" && first + 1 < argc)
            framePath = argv[++first];
        else if (arg == "--") {
            ++first;
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--page] [--size WxH|any] [--frame f.ppm] -- program...\n",
                     argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "needs an X display with MIT-SHM\n");
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    setpgid(child, child);

    Window window = 0;
    WindowGrabber *grabber = nullptr;
    double mapped = -1;
    double lastChange = -1;
    std::uint64_t lastHash = 0;
    long peakKib = 0;
    double lastGrab = 0;
    double lastMemory = 0;
    bool exited = false;
    bool settled = false;
    for (;;) {
        const double now = nowMs();
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || window || event.xmap.override_redirect)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) &&
                (anySize || (attributes.width == width && attributes.height == height))) {
                width = attributes.width;
                height = attributes.height;
                window = event.xmap.window;
                mapped = nowMs() - start;
                grabber = new WindowGrabber(display, window, width, height);
            }
        }
        if (grabber && now - lastGrab >= GrabEveryMs) {
            lastGrab = now;
            const std::uint64_t hash = grabber->grab();
            if (hash && hash != lastHash) {
                lastHash = hash;
                lastChange = now - start;
            }
        }
        if (now - lastMemory >= MemoryEveryMs) {
            lastMemory = now;
            const long kib = residentKib(processTree(child));
            peakKib = kib > peakKib ? kib : peakKib;
        }
        const double elapsed = now - start;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            exited = true;
            break;
        }
        if (mapped >= 0 && !page && elapsed > mapped + WindowOnlyMs)
            break;
        if (mapped >= 0 && page && lastChange >= 0 && elapsed > lastChange + SettleMs) {
            settled = true;
            break;
        }
        if (elapsed > TimeoutMs)
            break;
        usleep(1000);
    }

    if (grabber && framePath)
        grabber->writePpm(framePath);
    delete grabber;
    if (!exited)
        endTree(child);
    XCloseDisplay(display);

    std::printf("mapped_ms %.1f settled_ms %.1f peak_rss_kib %ld frame %016llx\n", mapped,
                settled ? lastChange : -1.0, peakKib, static_cast<unsigned long long>(lastHash));
    if (exited) {
        std::fprintf(stderr, "the program ended by itself\n");
        return 1;
    }
    return mapped >= 0 ? 0 : 1;
}
