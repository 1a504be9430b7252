// Yardstick for the batch conversion to Excel: a bare libxlsxwriter loop (constant-memory mode)
// writing the same cells as the export, from the export's own CSV (which holds the figures),
// both sheets interleaved line by line. 清单: every field that reads as a number as a number,
// every other non-empty field as a string. 报价单: per line 序号, 截面, 牌号, 规格, 长度, 件数,
// 单重 as values, 单件重, 总重, 金额 and 计价重量 as formulas with their results, 单价, 计价单位
// and 备注. Columns are found by their names in the CSV's header. Usage: tarvello_takeoff_xlsx_loop
// CONVERTED.csv OUT.xlsx

#include <xlsxwriter.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Fields
{
    std::vector<char *> begin;
    std::vector<char *> end;
    std::size_t size() const { return begin.size(); }
    bool empty(std::size_t i) const { return i >= size() || begin[i] == end[i]; }
};

void split(char *line, char *end, Fields &fields)
{
    fields.begin.clear();
    fields.end.clear();
    for (char *field = line; field <= end;) {
        char *comma = static_cast<char *>(std::memchr(field, ',', end - field));
        char *fieldEnd = comma ? comma : end;
        *fieldEnd = '\0';
        fields.begin.push_back(field);
        fields.end.push_back(fieldEnd);
        field = fieldEnd + 1;
    }
}

bool number(const Fields &fields, std::size_t i, double &value)
{
    if (fields.empty(i))
        return false;
    const auto result = std::from_chars(fields.begin[i], fields.end[i], value);
    return result.ec == std::errc() && result.ptr == fields.end[i];
}

// The CSV's columns the quote sheet takes, by name.
struct Columns
{
    std::size_t shape = 0, grade = 1, density = 2, size = SIZE_MAX, first = 4, second = 5,
                third = 6, length = 7, pieces = 8, price = 10, remark = 11, unitWeight = 12,
                pieceWeight = 13, totalWeight = 14, amount = 15;
};

Columns columnsOf(const Fields &header)
{
    Columns columns;
    const std::pair<const char *, std::size_t *> names[] = {
        {"截面", &columns.shape},         {"牌号", &columns.grade},
        {"密度", &columns.density},       {"规格", &columns.size},
        {"尺寸1", &columns.first},        {"尺寸2", &columns.second},
        {"尺寸3", &columns.third},        {"长度", &columns.length},
        {"件数", &columns.pieces},        {"单价", &columns.price},
        {"备注", &columns.remark},        {"单重", &columns.unitWeight},
        {"单件重", &columns.pieceWeight}, {"总重", &columns.totalWeight},
        {"金额", &columns.amount}};
    for (std::size_t i = 0; i < header.size(); ++i) {
        for (const auto &[name, column] : names) {
            const std::size_t length = std::strlen(name);
            if (std::strncmp(header.begin[i], name, length) == 0 &&
                (header.begin[i][length] == '\0' || header.begin[i][length] == '('))
                *column = i;
        }
    }
    return columns;
}

void writeList(lxw_worksheet *sheet, lxw_row_t row, const Fields &fields)
{
    for (std::size_t column = 0; column < fields.size(); ++column) {
        double value = 0;
        if (number(fields, column, value))
            worksheet_write_number(sheet, row, column, value, nullptr);
        else if (!fields.empty(column))
            worksheet_write_string(sheet, row, column, fields.begin[column], nullptr);
    }
}

void formula(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const char *pattern,
             double result)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, row + 1, row + 1);
    worksheet_write_formula_num(sheet, row, column, text, nullptr, result);
}

void writeQuote(lxw_worksheet *sheet, lxw_row_t row, long line, const Fields &f, const Columns &c,
                std::string &text)
{
    worksheet_write_number(sheet, row, 0, static_cast<double>(line), nullptr);
    worksheet_write_string(sheet, row, 1, f.begin[c.shape], nullptr);
    text.assign(f.begin[c.grade]);
    if (!f.empty(c.density))
        text.append(" (").append(f.begin[c.density]).append(" g/cm³)");
    worksheet_write_string(sheet, row, 2, text.c_str(), nullptr);
    if (c.size != SIZE_MAX && !f.empty(c.size)) {
        worksheet_write_string(sheet, row, 3, f.begin[c.size], nullptr);
    } else {
        text.assign(f.begin[c.first]);
        for (std::size_t dimension : {c.second, c.third})
            if (!f.empty(dimension))
                text.append("×").append(f.begin[dimension]);
        worksheet_write_string(sheet, row, 3, text.c_str(), nullptr);
    }
    double value = 0;
    if (number(f, c.length, value))
        worksheet_write_number(sheet, row, 5, value, nullptr);
    if (number(f, c.pieces, value))
        worksheet_write_number(sheet, row, 6, value, nullptr);
    if (number(f, c.unitWeight, value))
        worksheet_write_number(sheet, row, 7, value, nullptr);
    if (number(f, c.pieceWeight, value))
        formula(sheet, row, 8, "=ROUND(H%u*F%u,4)", value);
    double total = 0;
    number(f, c.totalWeight, total);
    formula(sheet, row, 9, "=ROUND(I%u*G%u,4)", total);
    if (number(f, c.price, value)) {
        worksheet_write_number(sheet, row, 11, value, nullptr);
        worksheet_write_string(sheet, row, 12, "元/kg", nullptr);
        number(f, c.amount, value);
        formula(sheet, row, 13, "=ROUND(J%u*L%u,2)", value);
    }
    if (!f.empty(c.remark))
        worksheet_write_string(sheet, row, 14, f.begin[c.remark], nullptr);
    formula(sheet, row, 15, "=J%u", total);
}

} // namespace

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
    lxw_worksheet *quote = workbook_add_worksheet(workbook, "报价单");
    lxw_worksheet *list = workbook_add_worksheet(workbook, "清单");
    worksheet_write_string(quote, 0, 0, "报价单", nullptr);
    char *line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    lxw_row_t row = 0;
    constexpr lxw_row_t QuoteHeader = 2;
    Fields fields;
    Columns columns;
    std::string text;
    while ((length = getline(&line, &capacity, in)) > 0) {
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
            line[--length] = '\0';
        char *start =
            row == 0 && length >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0 ? line + 3 : line;
        split(start, line + length, fields);
        writeList(list, row, fields);
        if (row == 0) {
            columns = columnsOf(fields);
            writeList(quote, QuoteHeader, fields);
        } else {
            writeQuote(quote, QuoteHeader + row, row, fields, columns, text);
        }
        ++row;
    }
    std::free(line);
    std::fclose(in);
    return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}
