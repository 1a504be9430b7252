// Yardstick for the batch conversion to Excel: a bare libxlsxwriter loop (constant-memory mode)
// writing the same cells as the export, from the export's own CSV (which holds the figures):
// every field that reads as a number as a number, every other non-empty field as a string.
// Usage: tarvello_takeoff_xlsx_loop CONVERTED.csv OUT.xlsx

#include <xlsxwriter.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    std::FILE *in = std::fopen(argv[1], "rb");
    if (!in)
        return 1;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(argv[2], &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    char *line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    lxw_row_t row = 0;
    while ((length = getline(&line, &capacity, in)) > 0) {
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
            line[--length] = '\0';
        char *field =
            row == 0 && length >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0 ? line + 3 : line;
        char *end = line + length;
        lxw_col_t column = 0;
        while (field <= end) {
            char *comma = static_cast<char *>(std::memchr(field, ',', end - field));
            char *fieldEnd = comma ? comma : end;
            *fieldEnd = '\0';
            double value = 0;
            const auto result = std::from_chars(field, fieldEnd, value);
            if (result.ec == std::errc() && result.ptr == fieldEnd && fieldEnd > field)
                worksheet_write_number(sheet, row, column, value, nullptr);
            else if (fieldEnd > field)
                worksheet_write_string(sheet, row, column, field, nullptr);
            field = fieldEnd + 1;
            ++column;
        }
        ++row;
    }
    std::free(line);
    std::fclose(in);
    return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}
