#pragma once

// Timing programs as whole processes for the benchmarks that run them side by side: one run's
// wall time and peak resident size, and the median of several.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

struct ProcessSample
{
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs command (its program's full path first) with the stream silenced (stdout or stderr)
// sent to /dev/null, and exits the benchmark if it fails.
inline ProcessSample runTimed(const std::vector<std::string> &command, std::FILE *silenced)
{
    std::fflush(stdout); // or the child prints what is still buffered
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char *> argv;
        for (const std::string &argument : command)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", silenced);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed (status %d): %s\n", status, command[0].c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline long fileSize(const std::string &path)
{
    struct stat status
    {
    };
    return stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : 0;
}
