#pragma once

#include <string>

namespace tarvello {

// A problem found reading a list file: its physical line (the header is line 1; a record's
// first line after quoted line breaks; 0 for the file as a whole), the column's name when it
// concerns one field, and the reason in Chinese.
struct ListFileProblem
{
    enum class Kind { Fatal, Error, Warning };
    Kind kind = Kind::Error;
    long long line = 0;
    std::string column;
    std::string reason;
    // The line as the window numbers it (from 1), where the file's rows are not the list's
    // lines one for one (a customer's order with title rows and totals); 0 otherwise.
    long long listLine = 0;

    // One line for a log or stderr, "警告：" before a warning:
    // "第 12 行，尺寸2：尺寸2（壁厚d(mm)）须小于尺寸1（外径(mm)）的一半", or with the list's
    // line "第 7 行（清单第 5 条），规格：…".
    std::string describe() const;
};

} // namespace tarvello
