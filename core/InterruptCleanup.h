#pragma once

#include <string>

namespace tarvello {

// The files a program is writing aside (AtomicFile), removed when SIGTERM, SIGINT or SIGHUP
// stops it; the program then exits with 128 + the signal, as a shell reports a killed one. A
// signal handler can reach nothing but static storage, so the paths live in a few fixed
// buffers, each published to the handler by one lock-free flag once written: the one place
// the program keeps state outside its objects.
class InterruptCleanup
{
public:
    // Once, at the start of the program.
    static void install();
    // The file is removed if a signal comes; returns its slot, or -1 when every slot is taken
    // or the path is too long (the file then stays, as before).
    static int enrol(const std::string &path);
    static void withdraw(int slot);
};

} // namespace tarvello
