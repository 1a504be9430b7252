// Reading a customer's workbook timed as whole processes: a 100,000-line .xlsx through the
// workbook reader against a bare QXmlStreamReader pass over the same sheet XML unpacked, and
// against the list reader on the same lines as CSV; and the reader's peak memory above that of
// reading a header-only workbook, against the size of the unpacked sheet. Runs are interleaved;
// medians of wall time are printed.
// Usage: tarvello_workbook_read_bench [lines=100000] [runs=5] [work folder=$TMPDIR or /tmp]

#include "ProcessTiming.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const Header[] = {"截面",    "牌号", "尺寸1", "尺寸2", "尺寸3",
                              "长度(m)", "件数", "单价",  "备注"};
const char *const Shapes[] = {"圆钢", "扁钢", "钢板"};
const char *const Grades[] = {"304", "316L", "2205"};

// Line i's cells: texts as shared strings, numbers as numbers (some with binary noise, as
// sums typed in a sheet have).
struct LineCells
{
    std::string shape, grade, remark;
    double size1, size2, size3, length, pieces, price;
};

LineCells lineCells(long i)
{
    const int kind = static_cast<int>(i % 3);
    LineCells line{Shapes[kind],
                   Grades[i % 3],
                   "第 " + std::to_string(i % 997) + " 批",
                   kind == 2 ? 1.5 + i % 20 : 20.0 + i % 60,
                   kind == 0   ? 0
                   : kind == 1 ? 5
                               : 1.219,
                   0,
                   6 + (i % 1000) / 1000.0,
                   1.0 + i % 50,
                   0.1 * (i % 7) + 25.2};
    line.size3 = 0;
    return line;
}

bool writeWorkbook(const std::string &path, long lines)
{
    lxw_workbook *workbook = workbook_new(path.c_str());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "订单");
    for (int c = 0; c < 9; ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), Header[c], nullptr);
    for (long i = 0; i < lines; ++i) {
        const auto row = static_cast<lxw_row_t>(i + 1);
        const LineCells line = lineCells(i);
        worksheet_write_string(sheet, row, 0, line.shape.c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, line.grade.c_str(), nullptr);
        worksheet_write_number(sheet, row, 2, line.size1, nullptr);
        if (line.size2 != 0)
            worksheet_write_number(sheet, row, 3, line.size2, nullptr);
        worksheet_write_number(sheet, row, 5, line.length, nullptr);
        worksheet_write_number(sheet, row, 6, line.pieces, nullptr);
        worksheet_write_number(sheet, row, 7, line.price, nullptr);
        worksheet_write_string(sheet, row, 8, line.remark.c_str(), nullptr);
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

bool writeCsv(const std::string &path, long lines)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fputs("截面,牌号,尺寸1,尺寸2,尺寸3,长度(m),件数,单价(元/kg),备注\r\n", file);
    for (long i = 0; i < lines; ++i) {
        const LineCells line = lineCells(i);
        std::fprintf(file, "%s,%s,%.15g,", line.shape.c_str(), line.grade.c_str(), line.size1);
        if (line.size2 != 0)
            std::fprintf(file, "%.15g", line.size2);
        std::fprintf(file, ",,%.15g,%.15g,%.15g,%s\r\n", line.length, line.pieces, line.price,
                     line.remark.c_str());
    }
    return std::fclose(file) == 0;
}

// The files are written in a child: a peak resident size survives fork and exec, so the
// parent must stay small for the children's peaks to be their own.
bool writeFiles(const std::string &workbook, const std::string &empty, const std::string &csv,
                long lines)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
        _exit(writeWorkbook(workbook, lines) && writeWorkbook(empty, 0) && writeCsv(csv, lines)
                  ? 0
                  : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const long lines = argc > 1 ? std::atol(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const char *tmp = std::getenv("TMPDIR");
    std::string folder = (argc > 3 ? argv[3]
                          : tmp    ? tmp
                                   : "/tmp") +
                         std::string("/workbook-XXXXXX");
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string workbook = folder + "/order.xlsx";
    const std::string empty = folder + "/empty.xlsx";
    const std::string csv = folder + "/order.csv";
    const std::string sheet = folder + "/sheet1.xml";
    if (!writeFiles(workbook, empty, csv, lines))
        return 1;
    runTimed({WORKBOOK_LOOP, "--unpack", workbook, "xl/worksheets/sheet1.xml", sheet}, stdout);

    const std::map<std::string, std::vector<std::string>> commands{
        {"1 workbook reader, .xlsx", {WORKBOOK_READ, workbook}},
        {"2 bare QXmlStreamReader pass, unpacked sheet", {WORKBOOK_LOOP, sheet}},
        {"3 list reader, same lines as CSV", {WORKBOOK_READ, "--csv", csv}},
        {"4 workbook reader, header-only .xlsx", {WORKBOOK_READ, empty}},
    };
    std::printf("%ld lines: %.1f MB workbook, %.1f MB unpacked sheet, %.1f MB CSV; %d runs each\n",
                lines, fileSize(workbook) / 1e6, fileSize(sheet) / 1e6, fileSize(csv) / 1e6, runs);
    for (const auto &[name, command] : commands)
        runTimed(command, stdout); // warm-up: the file cache
    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, long> peak;
    for (int i = 0; i < runs; ++i) {
        for (const auto &[name, command] : commands) {
            const ProcessSample sample = runTimed(command, stdout);
            seconds[name].push_back(sample.seconds);
            peak[name] = std::max(peak[name], sample.peakKilobytes);
        }
    }
    for (const auto &[name, command] : commands)
        std::printf("%-48s %8.3f s  peak %7.1f MB\n", name.c_str(), median(seconds[name]),
                    peak[name] / 1024.0);
    const double reader = median(seconds["1 workbook reader, .xlsx"]);
    std::printf("reader / bare XML pass: %.2f (goal <= 1.5)\n",
                reader / median(seconds["2 bare QXmlStreamReader pass, unpacked sheet"]));
    std::printf("reader / CSV list reader: %.2f\n",
                reader / median(seconds["3 list reader, same lines as CSV"]));
    const double above =
        (peak["1 workbook reader, .xlsx"] - peak["4 workbook reader, header-only .xlsx"]) * 1024.0;
    std::printf("reader memory above a header-only workbook / unpacked sheet: %.2f (goal <= 3)\n",
                above / static_cast<double>(fileSize(sheet)));
    return 0;
}
