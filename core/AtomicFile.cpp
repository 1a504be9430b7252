#include "AtomicFile.h"

#include "InterruptCleanup.h"
#include "LeftoverTemporaries.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarvello {

namespace {

// The system's reason in Chinese for the failures a user can act on, else its own words.
std::string systemReason(int error)
{
    switch (error) {
    case ENOSPC:
        return "磁盘空间不足";
    case EDQUOT:
        return "超出磁盘配额";
    case EACCES:
    case EPERM:
        return "没有写入权限";
    case EROFS:
        return "磁盘或文件夹是只读的";
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    case EISDIR:
        return "目标是一个文件夹";
    case EIO:
        return "读写错误";
    default:
        return std::strerror(error);
    }
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is replaced where it points, so saving keeps the link.
std::string resolvedTarget(const std::string &path)
{
    struct stat status;
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        if (char *real = realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return path;
}

// Judged by the owner's write bit, as editors do, so the rule holds for root too, whom the
// system would let write.
bool isReadOnly(const std::string &path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
           (status.st_mode & S_IWUSR) == 0;
}

} // namespace

AtomicFile::AtomicFile(std::string targetPath)
    : m_targetPath(resolvedTarget(targetPath))
{
}

AtomicFile::~AtomicFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_asidePath.empty())
        ::unlink(m_asidePath.c_str());
    InterruptCleanup::withdraw(m_cleanupSlot);
}

std::string AtomicFile::reasonFor(int error)
{
    return systemReason(error);
}

bool AtomicFile::fail(const std::string &what, int error)
{
    m_error = what + "：" + systemReason(error);
    return false;
}

bool AtomicFile::open()
{
    static std::atomic<unsigned> counter{0};
    if (isReadOnly(m_targetPath)) {
        m_error = "文件是只读的：" + m_targetPath;
        return false;
    }
    LeftoverTemporaries::remove(folderOf(m_targetPath), nameOf(m_targetPath));
    const std::string stem = folderOf(m_targetPath) + "/." + nameOf(m_targetPath) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned serial = counter.fetch_add(1) ^ static_cast<unsigned>(std::time(nullptr));
        const std::string candidate =
            stem + std::to_string(::getpid()) + "-" + std::to_string(serial) + ".tmp";
        m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_asidePath = candidate;
            m_cleanupSlot = InterruptCleanup::enrol(candidate);
            break;
        }
        if (errno != EEXIST)
            return fail("无法在目标文件夹中创建文件", errno);
    }
    if (m_fd < 0)
        return fail("无法在目标文件夹中创建文件", EEXIST);
    // Saving over a file keeps its permissions.
    struct stat status;
    if (::stat(m_targetPath.c_str(), &status) == 0)
        ::fchmod(m_fd, status.st_mode & 07777);
    return true;
}

bool AtomicFile::write(const char *data, std::size_t size)
{
    if (m_fd < 0)
        return false;
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail("写入失败", errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return false;
    if (::fsync(m_fd) != 0)
        return fail("写入失败", errno);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return fail("写入失败", errno);
    if (::rename(m_asidePath.c_str(), m_targetPath.c_str()) != 0)
        return fail("无法替换目标文件", errno);
    m_committed = true;
    InterruptCleanup::withdraw(std::exchange(m_cleanupSlot, -1));
    // The rename itself lasts a crash only once the folder is on disk.
    const int folder = ::open(folderOf(m_targetPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace tarvello
