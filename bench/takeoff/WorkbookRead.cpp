// A workbook read by the workbook reader as the list tool will (the sheet's texts kept), or
// with --csv a list file read by the list reader, nothing else done with the lines.
// Usage: tarvello_workbook_read BOOK | --csv LIST.csv

#include "ListFileReader.h"
#include "WorkbookReader.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--csv") == 0) {
        std::vector<std::string> extraColumns;
        long long lines = 0;
        const bool read = tarvello::ListFileReader::readFile(
            argv[2], extraColumns,
            [&lines](long long, tarvello::TakeoffLine &&, const tarvello::LineFigures &) {
                ++lines;
            },
            [](const tarvello::ListFileProblem &) {});
        std::printf("%lld lines\n", lines);
        return read ? 0 : 1;
    }
    if (argc != 2)
        return 2;
    const SheetOrRefusal reading = WorkbookReader().read(QString::fromLocal8Bit(argv[1]));
    if (const auto *refusal = std::get_if<WorkbookRefusal>(&reading)) {
        std::fprintf(stderr, "%s\n", refusal->message.toUtf8().constData());
        return 1;
    }
    std::printf("%zu rows\n", std::get<WorkbookSheet>(reading).rows.size());
    return 0;
}
