#pragma once

#include "TakeoffField.h"

#include <string>

namespace tarvello {

// A problem found reading a list file: its physical line (the header is line 1; a record's
// first line after quoted line breaks), the column's header text when it concerns one field,
// and the reason in Chinese.
struct ListFileProblem
{
    enum class Kind { Fatal, Error, Warning };
    Kind kind = Kind::Error;
    long long line = 0;
    std::string column;
    std::string reason;
};

} // namespace tarvello
