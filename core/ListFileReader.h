#pragma once

#include "ListFileProblem.h"
#include "TakeoffLine.h"

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace tarvello {

// Reads a list file as a stream (libcsv): UTF-8 with or without a BOM, or GB18030; LF or CRLF;
// columns in any order, known by the name before their unit, unknown ones kept as extras.
// Each record reaches onLine with its physical line number as soon as it is read; stored
// figures that differ from the recomputed ones, and the file's own faults, reach onProblem.
// Errors of a line's values are not the reader's: evaluate the line (LineEvaluator).
class ListFileReader
{
public:
    using LineSink = std::function<void(long long physicalLine, TakeoffLine &&line)>;
    using ProblemSink = std::function<void(const ListFileProblem &problem)>;

    // Returns false when the file is not a readable list (no header, broken quoting, not
    // text); a Fatal problem says why. extraColumns receives the unknown columns' names
    // before the first line.
    static bool read(std::istream &in, std::vector<std::string> &extraColumns,
                     const LineSink &onLine, const ProblemSink &onProblem);
};

} // namespace tarvello
