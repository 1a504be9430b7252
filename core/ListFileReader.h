#pragma once

#include "LineFigures.h"
#include "ListFileProblem.h"
#include "TakeoffLine.h"

#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvello {

class TakeoffList;

// Reads a list file as a stream (libcsv): UTF-8 with or without a BOM, or GB18030 (as Excel
// saves CSV on Chinese Windows); LF or CRLF; columns in any order, known by the name before
// their unit, unknown ones kept as extras; a text behind the writer's apostrophe comes back
// without it (SpreadsheetText). Each non-blank record is evaluated and reaches
// onLine with its physical line number as soon as it is read. A unit in a header is honoured
// (长度(mm), 目标重量(t), 单价(元/吨) …: TakeoffColumns' header units): numbers arrive in the
// list's own units, and a price unit in the 单价 header fills the 计价单位 of the lines that
// have none. A line whose 长度 or 件数 is the one its 目标重量 gives arrives with that field
// empty, as the computed one. onProblem hears, in file order: each bad line's error
// (Kind::Error, the first field at fault), each stored figure that differs from the
// recomputed one and each line's own warning (Kind::Warning), and what makes the file
// unreadable (Kind::Fatal, after which reading stops; also a header unit not known).
class ListFileReader
{
public:
    using LineSink =
        std::function<void(long long physicalLine, TakeoffLine &&line, const LineFigures &figures)>;
    using ProblemSink = std::function<void(const ListFileProblem &problem)>;
    // The unknown columns' names, once the header is read (also for a header-only file).
    using HeaderSink = std::function<void(const std::vector<std::string> &extraColumns)>;

    // A spreadsheet's own limit: a file with more columns, or with more extra columns than
    // fit beside the list's own, is unreadable.
    static constexpr int MaxColumns = 16384;

    // Each returns false when the file is not a readable list (not found, not text, no
    // header, broken quoting); a Fatal problem says why. extraColumns receives the unknown
    // columns' names before the first line.
    static bool readFile(const std::string &path, std::vector<std::string> &extraColumns,
                         const LineSink &onLine, const ProblemSink &onProblem,
                         const HeaderSink &onHeader = {});
    static bool read(std::istream &in, std::vector<std::string> &extraColumns,
                     const LineSink &onLine, const ProblemSink &onProblem,
                     const HeaderSink &onHeader = {});
    static bool readBytes(std::string_view bytes, std::vector<std::string> &extraColumns,
                          const LineSink &onLine, const ProblemSink &onProblem,
                          const HeaderSink &onHeader = {});

    // The whole file into list (cleared first); on failure list is left empty.
    static bool readList(const std::string &path, TakeoffList &list, const ProblemSink &onProblem);
};

} // namespace tarvello
