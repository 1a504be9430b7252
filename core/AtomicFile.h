#pragma once

#include <cstddef>
#include <string>

namespace tarvello {

// Writes a file aside (same folder), fsyncs it and renames it over the target only on commit,
// so a crash or a full disk never leaves a half-written file and a failed write leaves an
// existing target untouched. Destroyed uncommitted, it removes the file aside. A target that is
// a symbolic link is replaced where the link points; an existing target's permissions are kept.
// A read-only target (no write bit for its owner) is refused, whatever its folder allows. The
// file aside is removed if a signal stops the program (InterruptCleanup), and leftovers of
// killed writers beside the target go first (LeftoverTemporaries).
// Unbuffered: writers hand it large blocks.
class AtomicFile
{
public:
    explicit AtomicFile(std::string targetPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open(); // false with error() set; "文件是只读的：PATH" for a read-only target
    int descriptor() const { return m_fd; } // the file aside, for writers that take one
    const std::string &asidePath() const { return m_asidePath; }
    bool write(const char *data, std::size_t size); // false with error() set
    bool commit(); // fsync, rename, fsync the folder; false with error() set
    const std::string &error() const { return m_error; } // in Chinese, with the system's reason
    // The system's reason for an errno value, in Chinese where a user can act on it.
    static std::string reasonFor(int error);

private:
    bool fail(const std::string &what, int error);

    std::string m_targetPath;
    std::string m_asidePath;
    std::string m_error;
    int m_fd = -1;
    int m_cleanupSlot = -1; // InterruptCleanup's, while the file aside exists
    bool m_committed = false;
};

} // namespace tarvello
