#pragma once

#include "QuoteDetails.h"
#include "TakeoffList.h"

#include <string>

// Writes a list's 报价单 as a PDF file, atomically: an existing file is replaced only by a
// complete one. Needs a QGuiApplication (the offscreen platform will do).
class PdfExport
{
public:
    // A quote of more lines is no quote (and its pages would take minutes and gigabytes).
    static constexpr long long MaxLines = 50000;
    // Why a list with that many lines is refused, pointing to the workbook.
    static std::string tooManyLines(long long lines);

    // False with error set (in Chinese, with the system's reason) when the list has more than
    // MaxLines lines or the file could not be written.
    static bool write(const std::string &path, const tarvello::TakeoffList &list,
                      const QuoteDetails &details, std::string &error);
};
