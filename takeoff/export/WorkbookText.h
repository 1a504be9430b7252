#pragma once

#include <string>
#include <string_view>

// A cell's text as a workbook's XML can hold it. XML has no place for U+FFFE, U+FFFF and the C0
// controls but tab, line feed and carriage return; they are written with the _xHHHH_ escape
// that Excel uses and spreadsheets decode, so nothing is lost. A text that itself holds such an
// escape has its underscore escaped (_x005F_), so it is read back as written. libxlsxwriter
// escapes the carriage return itself and leaves the rest to us.
class WorkbookText
{
public:
    static void assignEscaped(std::string &out, std::string_view text);
};
