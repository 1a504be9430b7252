#pragma once

#include <string>

// What a libxlsxwriter error code means, in Chinese, for the user (the library's own texts are
// English).
class XlsxFailure
{
public:
    // systemError: errno right after the failing call, for the file-system failures.
    static std::string reason(int error, int systemError);
};
