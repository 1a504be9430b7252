#pragma once

#include <string>

namespace tarvello {

// Writes a file aside (same folder), fsyncs it and renames it over the target only on commit,
// so a crash or a full disk never leaves a half-written file and a failed write leaves an
// existing target untouched. Destroyed uncommitted, it removes the file aside.
class AtomicFile
{
public:
    explicit AtomicFile(std::string targetPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open();                  // false with error() set
    int descriptor() const;       // the file aside, for writers that take a descriptor
    const std::string &asidePath() const { return m_asidePath; }
    bool write(const char *data, std::size_t size);
    bool commit();                // flush, fsync, rename, fsync the folder
    const std::string &error() const { return m_error; } // in Chinese, with the system's reason

private:
    std::string m_targetPath;
    std::string m_asidePath;
    std::string m_error;
    int m_fd = -1;
    bool m_committed = false;
};

} // namespace tarvello
