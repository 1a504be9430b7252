#include "InterruptCleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace tarvello {

namespace {

constexpr int SlotCount = 8;

struct Slot
{
    std::atomic<int> state{0}; // 0 free, 1 being written, 2 a path to remove
    char path[PATH_MAX]{};
};

Slot *slots()
{
    static Slot all[SlotCount];
    return all;
}

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the flags");

extern "C" void removeAndExit(int signal)
{
    Slot *all = slots();
    for (int i = 0; i < SlotCount; ++i) {
        if (all[i].state.load() == 2)
            ::unlink(all[i].path);
    }
    ::_exit(128 + signal);
}

} // namespace

void InterruptCleanup::install()
{
    slots(); // made before any handler can run
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = removeAndExit;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

int InterruptCleanup::enrol(const std::string &path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    Slot *all = slots();
    for (int i = 0; i < SlotCount; ++i) {
        int free = 0;
        if (!all[i].state.compare_exchange_strong(free, 1))
            continue;
        std::memcpy(all[i].path, path.c_str(), path.size() + 1);
        all[i].state.store(2);
        return i;
    }
    return -1;
}

void InterruptCleanup::withdraw(int slot)
{
    if (slot >= 0 && slot < SlotCount)
        slots()[slot].state.store(0);
}

} // namespace tarvello
