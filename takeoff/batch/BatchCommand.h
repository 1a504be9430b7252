#pragma once

#include "CommandLine.h"
#include "XlsxExport.h"

#include <ostream>

// The batch export: reads the list file as a stream, checks every line, and writes the output
// only when the whole list is good. CSV and Excel stream line by line (the list is never held);
// the PDF quote holds it once, for its pagination. Needs no display and, but for the PDF, no
// Qt application. Data flow: ListFileReader (each line evaluated) → ProblemReport (errors,
// warnings) and the format's writer → AtomicFile.
class BatchCommand
{
public:
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

    // Exports what an Export command line asks for; problems and warnings go to errors. A list
    // of more than sheetLines lines is refused for Excel (a sheet's limit unless given).
    static int run(const CommandLine &command, std::ostream &errors,
                   long long sheetLines = XlsxExport::MaxLines);
};
