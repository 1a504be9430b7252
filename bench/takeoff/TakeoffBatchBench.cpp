// The batch conversion timed as whole processes, side by side in one run: a list of many lines
// to CSV against a minimal C++ loop over the same file, and to Excel against a bare
// libxlsxwriter loop writing the same cells; and the peak memory of the Excel conversion above
// that of converting an empty list. Runs are interleaved; medians of wall time are printed.
// Usage: tarvello_takeoff_batch_bench [lines=1000000] [runs=5] [work folder=$TMPDIR or /tmp]

#include "ProcessTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One shape of each of the twelve, with sizes that exist; the numbers vary per line.
const char *const Lines[] = {
    "圆钢,304,,,%d,,,6.%03d,%d,,25.5,第 %d 批", "方钢,316L,,,%d,,,6,%d,,28.75,",
    "六角钢,304,,,%d,,,3.%03d,%d,,,",           "八角钢,321,,,%d,,,6,%d,,,库存",
    "扁钢,304,,,%d,5,,6.%03d,%d,,22.8,",        "等边角钢,304,,,%d,5,,6,%d,,,",
    "不等边角钢,316,,,%d,6,50,6.%03d,%d,,30,",  "无缝钢管,316L,,,%d,4,,6,%d,,32.5,定尺",
    "槽钢,304,,a,%d,5.3,48,6.%03d,%d,,,",       "工字钢,304,,,%d,7,60,6,%d,,,",
    "钢板,2205,7.80,,1.5,%d,,2.%03d,%d,,35,",   "方管/矩形管,304,,,%d,3,40,6,%d,,26,",
    "圆钢,304,,,%d,,,,%d,500,25,按重量下料",
};

bool writeList(const std::string &path, long lines)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fputs("截面,牌号,密度(g/cm³),型号类别,尺寸1,尺寸2,尺寸3,长度(m),件数,目标重量(kg),"
               "单价(元/kg),备注\r\n",
               file);
    char line[256];
    for (long i = 0; i < lines; ++i) {
        const int kind = static_cast<int>(i % 13);
        const int size = 62 + static_cast<int>(i % 37); // 62..98 mm: every section exists
        const int fraction = static_cast<int>(i % 1000);
        const int pieces = 1 + static_cast<int>(i % 50);
        const char *format = Lines[kind];
        const bool hasFraction = std::strstr(format, ".%03d") != nullptr;
        if (kind == 10) // plate: thickness in mm
            std::snprintf(line, sizeof line, format, 2 + size % 30, fraction, pieces);
        else if (hasFraction && kind == 0)
            std::snprintf(line, sizeof line, format, size, fraction, pieces,
                          static_cast<int>(i % 997));
        else if (hasFraction)
            std::snprintf(line, sizeof line, format, size, fraction, pieces);
        else
            std::snprintf(line, sizeof line, format, size, pieces);
        std::fputs(line, file);
        std::fputs("\r\n", file);
    }
    return std::fclose(file) == 0;
}

using Commands = std::map<std::string, std::vector<std::string>>;

struct Measured
{
    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, long> peak;
};

// The programs' own messages would only clutter the table: their stderr goes nowhere.
Measured measure(const Commands &commands, int runs)
{
    for (const auto &[name, command] : commands)
        runTimed(command,
                 stderr); // warm-up: file cache, and the converted file the xlsx loop reads
    Measured measured;
    for (int i = 0; i < runs; ++i) {
        for (const auto &[name, command] : commands) {
            const ProcessSample sample = runTimed(command, stderr);
            measured.seconds[name].push_back(sample.seconds);
            measured.peak[name] = std::max(measured.peak[name], sample.peakKilobytes);
        }
    }
    return measured;
}

void report(const Commands &commands, Measured &measured, double inputMegabytes)
{
    auto &seconds = measured.seconds;
    auto &peak = measured.peak;
    std::printf("%-40s %12s %14s\n", "program", "median (s)", "peak RSS (MB)");
    for (const auto &[name, command] : commands)
        std::printf("%-40s %12.3f %14.1f\n", name.c_str(), median(seconds[name]),
                    peak[name] / 1024.0);

    const auto ratio = [&](const char *ours, const char *yardstick) {
        return median(seconds[ours]) / median(seconds[yardstick]);
    };
    const auto above = [&](const char *run, const char *emptyRun) {
        return (peak[run] - peak[emptyRun]) / 1024.0;
    };
    std::printf("csv:  %.2f× the loop (goal ≤ 2)\n",
                ratio("1 tarvello-takeoff → csv", "2 csv loop"));
    std::printf("xlsx: %.2f× the loop (goal ≤ 1.5)\n",
                ratio("3 tarvello-takeoff → xlsx", "4 xlsx loop"));
    std::printf("xlsx peak memory above the empty run: %.1f MB = %.3f× the list file "
                "(goal ≤ 3)\n",
                above("3 tarvello-takeoff → xlsx", "5 tarvello-takeoff, empty list → xlsx"),
                above("3 tarvello-takeoff → xlsx", "5 tarvello-takeoff, empty list → xlsx") /
                    inputMegabytes);
    std::printf("csv peak memory above the empty run: %.1f MB = %.3f× the list file\n",
                above("1 tarvello-takeoff → csv", "6 tarvello-takeoff, empty list → csv"),
                above("1 tarvello-takeoff → csv", "6 tarvello-takeoff, empty list → csv") /
                    inputMegabytes);
}

} // namespace

int main(int argc, char *argv[])
{
    const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const char *tmp = std::getenv("TMPDIR");
    std::string folder = (argc > 3 ? argv[3] : tmp ? tmp : "/tmp") + std::string("/takeoff-XXXXXX");
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string input = folder + "/list.csv";
    const std::string empty = folder + "/empty.csv";
    const std::string converted = folder + "/out.csv";
    if (!writeList(input, lines) || !writeList(empty, 0))
        return 1;

    const std::string program = TAKEOFF_PROGRAM;
    const Commands commands{
        {"1 tarvello-takeoff → csv", {program, "--export", converted, input}},
        {"2 csv loop", {CSV_LOOP, input, folder + "/loop.csv"}},
        {"3 tarvello-takeoff → xlsx", {program, "--export", folder + "/out.xlsx", input}},
        {"4 xlsx loop", {XLSX_LOOP, converted, folder + "/loop.xlsx"}},
        {"5 tarvello-takeoff, empty list → xlsx",
         {program, "--export", folder + "/empty.xlsx", empty}},
        {"6 tarvello-takeoff, empty list → csv",
         {program, "--export", folder + "/empty-out.csv", empty}},
    };
    std::printf("%ld lines, %.1f MB list file in %s; %d runs each, interleaved, after a warm-up\n",
                lines, fileSize(input) / 1e6, folder.c_str(), runs);
    Measured measured = measure(commands, runs);
    report(commands, measured, fileSize(input) / 1048576.0);

    for (const char *name : {"list.csv", "empty.csv", "out.csv", "loop.csv", "out.xlsx",
                             "loop.xlsx", "empty.xlsx", "empty-out.csv"})
        std::remove((folder + "/" + name).c_str());
    rmdir(folder.c_str());
    return 0;
}
