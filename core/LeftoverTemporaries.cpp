#include "LeftoverTemporaries.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace tarvello {

namespace {

// The digits at the start of text, moved past; false when there are none.
bool takeNumber(std::string_view &text, long &number)
{
    std::size_t digits = 0;
    number = 0;
    while (digits < text.size() && digits < 12 && text[digits] >= '0' && text[digits] <= '9')
        number = number * 10 + (text[digits++] - '0');
    text.remove_prefix(digits);
    return digits > 0;
}

bool processIsGone(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

long LeftoverTemporaries::writerOf(const std::string &fileName, const std::string &targetName)
{
    std::string_view rest(fileName);
    const std::string stem = "." + targetName + ".";
    constexpr std::string_view Suffix = ".tmp";
    if (rest.substr(0, stem.size()) != stem)
        return 0;
    rest.remove_prefix(stem.size());
    long pid = 0;
    long serial = 0;
    if (!takeNumber(rest, pid) || rest.empty() || rest.front() != '-')
        return 0;
    rest.remove_prefix(1);
    if (!takeNumber(rest, serial) || rest != Suffix)
        return 0;
    return pid;
}

void LeftoverTemporaries::remove(const std::string &folder, const std::string &targetName)
{
    DIR *entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    const long self = static_cast<long>(::getpid());
    while (const dirent *entry = ::readdir(entries)) {
        const std::string name(entry->d_name);
        const long pid = writerOf(name, targetName);
        if (pid > 0 && pid != self && processIsGone(pid))
            ::unlinkat(::dirfd(entries), name.c_str(), 0);
    }
    ::closedir(entries);
}

} // namespace tarvello
