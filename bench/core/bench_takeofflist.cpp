// The take-off list's core: evaluating lines, reading, writing and converting list files, and
// the memory a loaded list holds. BM_ConvertList and BM_MinimalCsvLoop run over the same bytes
// in memory, BM_ConvertFile and BM_MinimalCsvLoopFile file to file, so each pair compares
// directly (the batch goal: converting ≤ 2× the minimal loop).

#include "AtomicFile.h"
#include "LineEvaluator.h"
#include "ListFileReader.h"
#include "ListFileWriter.h"
#include "TakeoffList.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tarvello::LineEvaluator;
using tarvello::LineFigures;
using tarvello::ListFileProblem;
using tarvello::ListFileReader;
using tarvello::ListFileWriter;
using tarvello::TakeoffField;
using tarvello::TakeoffLine;

// Typed fields of lines as a trader's list holds them: 截面 … 单价, 备注.
constexpr std::array<std::array<const char *, 12>, 8> SampleLines{{
    {"圆钢", "304", "", "", "50", "", "", "6", "20", "", "25", ""},
    {"钢板", "316L", "", "", "1.5", "10", "", "2", "3", "", "31.5", "切割"},
    {"无缝钢管", "304", "", "", "57", "3.5", "", "5.8", "7", "", "32.8", ""},
    {"槽钢", "304", "", "c", "100", "5.3", "48", "12", "1", "", "", ""},
    {"等边角钢", "201", "", "", "40", "4", "", "6", "120", "", "14.2", "库存"},
    {"圆钢", "304", "", "", "50", "", "", "", "2", "500", "25", ""},
    {"方管/矩形管", "304", "", "", "50", "2", "30", "6", "40", "", "", "客户自提"},
    {"钢板", "2205", "7.80", "", "1.5", "10", "", "2", "1", "", "45", ""},
}};

TakeoffLine sampleLine(std::size_t index)
{
    TakeoffLine line;
    const auto &fields = SampleLines[index % SampleLines.size()];
    // The columns before 规格, then those between it and 计价单位, then 备注.
    using F = TakeoffField;
    static constexpr std::array<F, 12> order{
        F::Shape,      F::Grade,  F::Density, F::SectionClass, F::Dimension1, F::Dimension2,
        F::Dimension3, F::Length, F::Pieces,  F::TargetWeight, F::UnitPrice,  F::Remark};
    for (std::size_t i = 0; i < fields.size(); ++i)
        line.setField(order[i], fields[i]);
    return line;
}

const std::string &sampleFile(std::size_t lines)
{
    static std::vector<std::pair<std::size_t, std::string>> cache;
    for (const auto &[count, bytes] : cache) {
        if (count == lines)
            return bytes;
    }
    std::string bytes;
    ListFileWriter writer(
        [&bytes](const char *data, std::size_t size) {
            bytes.append(data, size);
            return true;
        },
        {});
    std::array<TakeoffLine, SampleLines.size()> typed;
    std::array<LineFigures, SampleLines.size()> figures;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        typed[i] = sampleLine(i);
        figures[i] = LineEvaluator::evaluate(typed[i]);
    }
    for (std::size_t i = 0; i < lines; ++i)
        writer.writeLine(typed[i % typed.size()], figures[i % typed.size()]);
    writer.finish();
    cache.emplace_back(lines, std::move(bytes));
    return cache.back().second;
}

void BM_EvaluateLine(benchmark::State &state)
{
    std::array<TakeoffLine, SampleLines.size()> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = sampleLine(i);
    std::size_t i = 0;
    for (auto _ : state) {
        LineFigures figures = LineEvaluator::evaluate(lines[i++ % lines.size()]);
        benchmark::DoNotOptimize(figures);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateLine);

void BM_ReadList(benchmark::State &state)
{
    const std::string &bytes = sampleFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> extras;
        long long lines = 0;
        ListFileReader::readBytes(
            bytes, extras, [&lines](long long, TakeoffLine &&, const LineFigures &) { ++lines; },
            [](const ListFileProblem &) {});
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadList)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_WriteList(benchmark::State &state)
{
    tarvello::TakeoffList list;
    for (long long i = 0; i < state.range(0); ++i)
        list.append(sampleLine(static_cast<std::size_t>(i)));
    std::string out;
    for (auto _ : state) {
        out.clear();
        ListFileWriter::writeList(list, [&out](const char *data, std::size_t size) {
            out.append(data, size);
            return true;
        });
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(out.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteList)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Read, evaluate and write, streaming, the batch conversion's work without process and disk.
void BM_ConvertList(benchmark::State &state)
{
    const std::string &bytes = sampleFile(static_cast<std::size_t>(state.range(0)));
    std::string out;
    out.reserve(bytes.size() + (1 << 20));
    for (auto _ : state) {
        out.clear();
        std::vector<std::string> extras;
        ListFileWriter writer(
            [&out](const char *data, std::size_t size) {
                out.append(data, size);
                return true;
            },
            {});
        ListFileReader::readBytes(
            bytes, extras,
            [&writer](long long, TakeoffLine &&line, const LineFigures &figures) {
                writer.writeLine(line, figures);
            },
            [](const ListFileProblem &) {});
        writer.finish();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes.size()));
}
BENCHMARK(BM_ConvertList)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The yardstick: split each line at commas, from_chars the numbers, one multiply, write the
// line with four %.4f figures.
void minimalCsvLoop(std::string_view bytes, std::string &out)
{
    char buffer[4096];
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        std::array<double, 16> numbers{};
        std::size_t field = 0;
        for (std::size_t from = 0; from <= line.size() && field < numbers.size(); ++field) {
            const std::size_t comma = std::min(line.find(',', from), line.size());
            std::from_chars(line.data() + from, line.data() + comma, numbers[field]);
            from = comma + 1;
        }
        const double weight = numbers[4] * numbers[7];
        const int size = std::snprintf(buffer, sizeof buffer, "%.*s,%.4f,%.4f,%.4f,%.4f\n",
                                       static_cast<int>(line.size()), line.data(), weight, weight,
                                       weight, weight);
        out.append(buffer, static_cast<std::size_t>(size));
    }
}

void BM_MinimalCsvLoop(benchmark::State &state)
{
    const std::string &bytes = sampleFile(static_cast<std::size_t>(state.range(0)));
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto _ : state) {
        out.clear();
        minimalCsvLoop(bytes, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes.size()));
}
BENCHMARK(BM_MinimalCsvLoop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A folder for the file benchmarks, with the sample list written into it.
class BenchFolder
{
public:
    explicit BenchFolder(std::size_t lines)
    {
        char pattern[] = "/tmp/bench_takeofflist_XXXXXX";
        if (mkdtemp(pattern))
            m_path = pattern;
        const std::string &bytes = sampleFile(lines);
        if (std::FILE *file = std::fopen(input().c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    ~BenchFolder()
    {
        std::remove(input().c_str());
        std::remove(output().c_str());
        ::rmdir(m_path.c_str());
    }
    bool ok() const { return !m_path.empty(); }
    std::string input() const { return m_path + "/in.csv"; }
    std::string output() const { return m_path + "/out.csv"; }

private:
    std::string m_path;
};

// File to file as the batch conversion does it: streamed, written aside, fsynced, renamed.
void BM_ConvertFile(benchmark::State &state)
{
    BenchFolder folder(static_cast<std::size_t>(state.range(0)));
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        tarvello::AtomicFile file(folder.output());
        file.open();
        ListFileWriter writer(
            [&file](const char *data, std::size_t size) { return file.write(data, size); }, {});
        std::vector<std::string> extras;
        const bool read = ListFileReader::readFile(
            folder.input(), extras,
            [&writer](long long, TakeoffLine &&line, const LineFigures &figures) {
                writer.writeLine(line, figures);
            },
            [](const ListFileProblem &) {});
        if (!read || !writer.finish() || !file.commit())
            state.SkipWithError("conversion failed");
    }
}
BENCHMARK(BM_ConvertFile)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick file to file: read whole, the minimal loop, one plain write (no fsync).
void BM_MinimalCsvLoopFile(benchmark::State &state)
{
    BenchFolder folder(static_cast<std::size_t>(state.range(0)));
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        std::string bytes;
        if (std::FILE *in = std::fopen(folder.input().c_str(), "rb")) {
            char block[1 << 16];
            for (std::size_t got; (got = std::fread(block, 1, sizeof block, in)) > 0;)
                bytes.append(block, got);
            std::fclose(in);
        }
        std::string out;
        minimalCsvLoop(bytes, out);
        if (std::FILE *file = std::fopen(folder.output().c_str(), "wb")) {
            std::fwrite(out.data(), 1, out.size(), file);
            std::fclose(file);
        }
    }
}
BENCHMARK(BM_MinimalCsvLoopFile)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving through the atomic file: buffered blocks, fsync and rename included.
void BM_SaveList(benchmark::State &state)
{
    tarvello::TakeoffList list;
    for (long long i = 0; i < state.range(0); ++i)
        list.append(sampleLine(static_cast<std::size_t>(i)));
    char folder[] = "/tmp/bench_takeofflist_XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/清单.csv";
    for (auto _ : state) {
        std::string error;
        if (!ListFileWriter::save(path, list, error))
            state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
    ::rmdir(folder);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveList)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Heap a loaded list holds per line, beside the file's own bytes per line (goal: ≤ 3×).
void BM_LoadedListMemory(benchmark::State &state)
{
    const auto lines = static_cast<std::size_t>(state.range(0));
    const std::string &bytes = sampleFile(lines);
    double heapPerLine = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        tarvello::TakeoffList list;
        std::vector<std::string> extras;
        ListFileReader::readBytes(
            bytes, extras,
            [&list](long long, TakeoffLine &&line, const LineFigures &figures) {
                list.append(std::move(line), figures);
            },
            [](const ListFileProblem &) {});
        heapPerLine =
            static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(lines);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["fileBytesPerLine"] =
        static_cast<double>(bytes.size()) / static_cast<double>(lines);
    state.counters["heapBytesPerLine"] = heapPerLine;
    state.counters["heapToFile"] =
        heapPerLine * static_cast<double>(lines) / static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadedListMemory)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
