#pragma once

#include <string>

namespace tarvello {

// Files AtomicFile left beside a target when its process was killed before it could remove
// them (".NAME.PID-N.tmp"). A later write to the same target removes those whose process is
// gone; a live process's file, or any other name, is never touched.
class LeftoverTemporaries
{
public:
    static void remove(const std::string &folder, const std::string &targetName);
    // The process that wrote a temporary of the target's naming; 0 for any other name.
    static long writerOf(const std::string &fileName, const std::string &targetName);
};

} // namespace tarvello
