// Yardstick for the batch conversion to CSV: the least a program converting such a file does.
// Reads each line, splits it at commas, parses the numbers with std::from_chars, does one
// multiply and writes the line with four %.4f figures appended.
// Usage: tarvello_takeoff_csv_loop IN.csv OUT.csv

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    std::FILE *in = std::fopen(argv[1], "rb");
    std::FILE *out = std::fopen(argv[2], "wb");
    if (!in || !out)
        return 1;
    char *line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    std::vector<double> numbers;
    while ((length = getline(&line, &capacity, in)) > 0) {
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
            line[--length] = '\0';
        numbers.clear();
        const char *field = line;
        const char *end = line + length;
        while (field <= end) {
            const char *comma = static_cast<const char *>(std::memchr(field, ',', end - field));
            const char *fieldEnd = comma ? comma : end;
            double value = 0;
            const auto result = std::from_chars(field, fieldEnd, value);
            if (result.ec == std::errc() && result.ptr == fieldEnd && fieldEnd > field)
                numbers.push_back(value);
            field = fieldEnd + 1;
        }
        const double first = numbers.empty() ? 0 : numbers.front();
        const double second = numbers.size() > 1 ? numbers[1] : 0;
        const double product = first * second;
        std::fprintf(out, "%s,%.4f,%.4f,%.4f,%.4f\r\n", line, first, second, product, product);
    }
    std::free(line);
    std::fclose(in);
    return std::fclose(out) == 0 ? 0 : 1;
}
