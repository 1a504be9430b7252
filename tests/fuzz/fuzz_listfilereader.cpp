// libFuzzer target: the list file reader on arbitrary bytes.
// Whatever the bytes, reading ends with lines or a fatal problem, never a crash or a hang. Line
// numbers rise and stay within the file. A readable file, written and read again, gives the same
// lines, the same figures and no warning but the lines' own, and writing those again gives the
// same bytes.

#include "ListFileReader.h"
#include "ListFileWriter.h"
#include "TakeoffList.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tarvello::LineFigures;
using tarvello::ListFileProblem;
using tarvello::ListFileReader;
using tarvello::ListFileWriter;
using tarvello::TakeoffLine;
using tarvello::TakeoffList;

struct Reading
{
    bool ok = false;
    TakeoffList list;
    std::vector<long long> lineNumbers;
    std::vector<ListFileProblem> problems;
};

Reading read(std::string_view bytes)
{
    Reading reading;
    std::vector<std::string> extraColumns;
    reading.ok = ListFileReader::readBytes(
        bytes, extraColumns,
        [&reading](long long number, TakeoffLine &&line, const LineFigures &figures) {
            reading.lineNumbers.push_back(number);
            reading.list.append(std::move(line), figures);
        },
        [&reading](const ListFileProblem &problem) { reading.problems.push_back(problem); });
    reading.list.setExtraColumns(std::move(extraColumns));
    return reading;
}

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_listfilereader: %s\n", what);
        __builtin_trap();
    }
}

bool sameFigures(const LineFigures &a, const LineFigures &b)
{
    return a.state == b.state && a.error == b.error && a.errorField == b.errorField &&
           a.unitWeight == b.unitWeight && a.pieceWeight == b.pieceWeight && a.pieces == b.pieces &&
           a.lengthMillimetres == b.lengthMillimetres && a.amount() == b.amount() &&
           a.totalWeight() == b.totalWeight() && a.weighedWeight == b.weighedWeight &&
           a.priceUnit == b.priceUnit && a.warning == b.warning;
}

// 长度, 件数 and 目标重量 written together read back with 长度 computed where it is the length
// those pieces need, which a line with 件数 computed may also be: the same figures, the other
// of the two marked computed.
bool sameQuantities(const LineFigures &a, const LineFigures &b)
{
    using Q = LineFigures::Quantities;
    return a.quantities == b.quantities ||
           (a.quantities == Q::PiecesFromTarget && b.quantities == Q::LengthFromTarget);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const Reading first = read(bytes);

    long long breaks = 0;
    for (char c : bytes)
        breaks += c == '\n' || c == '\r';
    long long previous = 0;
    for (long long number : first.lineNumbers) {
        require(number > previous && number <= breaks + 1, "line numbers rise within the file");
        previous = number;
    }
    for (int i = 0; i < first.list.size(); ++i)
        require(!first.list.line(i).isBlank(), "blank lines are not delivered");
    bool fatal = false;
    for (const ListFileProblem &problem : first.problems) {
        require(problem.line >= 0 && problem.line <= breaks + 1, "problem lines within the file");
        require(!problem.reason.empty(), "every problem has a reason");
        fatal = fatal || problem.kind == ListFileProblem::Kind::Fatal;
    }
    require(first.ok != fatal, "a fatal problem exactly when the file is unreadable");
    if (!first.ok)
        return 0;

    const std::string bytesWritten = ListFileWriter::bytesOf(first.list);
    const Reading second = read(bytesWritten);
    require(second.ok, "what was written reads back");
    require(second.list.extraColumns() == first.list.extraColumns(), "extra columns round trip");
    require(second.list.size() == first.list.size(), "every line round trips");
    long long lineWarnings = 0;
    for (int i = 0; i < first.list.size(); ++i) {
        const LineFigures &before = first.list.figures(i);
        const LineFigures &after = second.list.figures(i);
        require(sameQuantities(before, after), "computed quantities round trip");
        require(second.list.line(i) == first.list.line(i) || before.quantities != after.quantities,
                "lines round trip as typed");
        require(sameFigures(after, before), "figures round trip");
        lineWarnings += after.hasWarning();
    }
    for (const ListFileProblem &problem : second.problems)
        lineWarnings -= problem.kind == ListFileProblem::Kind::Warning;
    require(lineWarnings == 0, "written figures raise no warning but the lines' own");
    require(ListFileWriter::bytesOf(second.list) == bytesWritten,
            "writing again gives the same bytes");
    return 0;
}
