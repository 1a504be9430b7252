// libFuzzer target: WeightEngine::UnitWeight and TotalWeight on arbitrary shapes, grades,
// dimensions, lengths and class texts.
//
// Input layout (little-endian, missing bytes read as zero):
//   0..3 shape (int32)   4..7 grade (int32)   8 regional format index
//   9..16 first   17..24 second   25..32 third   33..40 length (doubles)
//   41.. section class text (any bytes)
//
// Checked: no crash and no undefined behaviour; the result equals the defined formula evaluated
// left to right; the grade factor goes by index range (grade g equals grade 0 times the factor
// of g, 1 outside 0..13); shapes outside 0..11 give 0; TotalWeight is the parsed shown text
// (0 when it is not a number) times the length.

#include "NumberFormat.h"
#include "WeightEngine.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tarvello::NumberFormat;
using tarvello::WeightEngine;

struct Input
{
    std::int32_t shape = 0;
    std::int32_t grade = 0;
    std::uint8_t formatIndex = 0;
    double first = 0;
    double second = 0;
    double third = 0;
    double length = 0;
    std::string sectionClass;
};

Input decode(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t fixed[41] = {};
    std::memcpy(fixed, data, size < sizeof fixed ? size : sizeof fixed);
    Input in;
    std::memcpy(&in.shape, fixed, 4);
    std::memcpy(&in.grade, fixed + 4, 4);
    in.formatIndex = fixed[8];
    std::memcpy(&in.first, fixed + 9, 8);
    std::memcpy(&in.second, fixed + 17, 8);
    std::memcpy(&in.third, fixed + 25, 8);
    std::memcpy(&in.length, fixed + 33, 8);
    if (size > sizeof fixed)
        in.sectionClass.assign(reinterpret_cast<const char *>(data) + sizeof fixed,
                               size - sizeof fixed);
    return in;
}

[[noreturn]] void fail(const char *what, const Input &in, int shape, int grade, double got,
                       double expected)
{
    std::fprintf(stderr,
                 "fuzz_weightengine: %s\n  shape %d grade %d first %a second %a third %a "
                 "length %a class (%zu bytes) \"%s\"\n  got %a (%.17g), expected %a (%.17g)\n",
                 what, shape, grade, in.first, in.second, in.third, in.length,
                 in.sectionClass.size(), in.sectionClass.c_str(), got, got, expected, expected);
    __builtin_trap();
}

bool sameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

const std::vector<NumberFormat> &formats()
{
    static const std::vector<NumberFormat> all{
        NumberFormat(".", ",", "-"),
        NumberFormat(",", ".", "-"),
        NumberFormat(".", "'", "-"),
        NumberFormat(",", "\xC2\xA0", "-"),
        NumberFormat(",", "\xE2\x80\xAF", "-"),
        NumberFormat(".", ",", "\xE2\x88\x92"),
        NumberFormat(",", "", "-"),
    };
    return all;
}

double gradeFactor(int grade)
{
    if (grade >= 6 && grade <= 10)
        return 1.0063;
    if (grade >= 11 && grade <= 13)
        return 0.9773;
    return 1;
}

// Section coefficient: the class is compared untrimmed and exactly; blank or unknown gives 0.
double coefficient(int shape, std::string_view sectionClass)
{
    if (sectionClass.find_first_not_of(' ') == std::string_view::npos)
        return 0;
    const bool channel = shape == tarvello::Channel;
    if (sectionClass == "一般型号" || sectionClass == "a")
        return channel ? 3.26 : 3.34;
    if (sectionClass == "b")
        return channel ? 2.44 : 2.65;
    if (sectionClass == "c")
        return channel ? 2.24 : 2.26;
    return 0;
}

// The defined weights per metre before the grade factor, each evaluated left to right. The
// fuzz build disables floating-point contraction, as the core's own build does.
double baseWeight(int shape, double a, double d, double b, std::string_view sectionClass)
{
    switch (shape) {
    case 0:
        return 0.00623 * a * a;
    case 1:
        return 0.00793 * a * a;
    case 2:
        return 0.0068674 * a * a;
    case 3:
        return 0.006569 * a * a;
    case 4:
        return 0.00793 * a * d;
    case 5:
        return (a + a - d) * 0.00793 * d;
    case 6:
        return (a + b - d) * 0.00793 * d;
    case 7:
        return (a - d) * 0.02491 * d;
    case 8:
    case 9:
        return ((b - d) * coefficient(shape, sectionClass) + a) * 0.00793 * d;
    case 10:
        return 0.00793 * a * d * 1000;
    case 11:
        return (2 * a + 2 * b - 4 * d) * 0.00793 * d;
    default:
        return 0;
    }
}

void checkUnitWeight(const Input &in, int shape, int grade)
{
    const double got =
        WeightEngine::UnitWeight(shape, in.first, in.second, in.third, in.sectionClass, grade);
    const double expected =
        baseWeight(shape, in.first, in.second, in.third, in.sectionClass) * gradeFactor(grade);
    if (!sameNumber(got, expected))
        fail("UnitWeight differs from the defined formula", in, shape, grade, got, expected);

    const double plain =
        WeightEngine::UnitWeight(shape, in.first, in.second, in.third, in.sectionClass, 0);
    if (!sameNumber(got, plain * gradeFactor(grade)))
        fail("grade factor not applied by index range", in, shape, grade, got,
             plain * gradeFactor(grade));

    if ((shape < 0 || shape > 11) && got != 0)
        fail("a shape outside 0..11 does not give 0", in, shape, grade, got, 0);

    // The class text only matters for channel and I-beam.
    if (shape != tarvello::Channel && shape != tarvello::IBeam) {
        const double general =
            WeightEngine::UnitWeight(shape, in.first, in.second, in.third, "一般型号", grade);
        if (!sameNumber(got, general))
            fail("the section class changes a shape that does not use it", in, shape, grade, got,
                 general);
    }
}

void checkTotalWeight(const Input &in, std::string_view shown, const NumberFormat &format)
{
    const double got = WeightEngine::TotalWeight(shown, in.length, format);
    const double expected = format.parse(shown).value_or(0.0) * in.length;
    if (!sameNumber(got, expected))
        fail("TotalWeight differs from parsed text times length", in, -1, -1, got, expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Input in = decode(data, size);

    // The shape and grade as given, every shape and grade of the lists, and their neighbours
    // and the int extremes.
    const int shapes[] = {in.shape, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, INT_MIN, INT_MAX};
    const int grades[] = {in.grade, -1, 0, 5, 6, 10, 11, 13, 14, INT_MIN, INT_MAX};
    for (int shape : shapes) {
        for (int grade : grades)
            checkUnitWeight(in, shape, grade);
    }

    const NumberFormat &format = formats()[in.formatIndex % formats().size()];
    const double unit = WeightEngine::UnitWeight(in.shape, in.first, in.second, in.third,
                                                 in.sectionClass, in.grade);
    const std::string shown = format.format(unit);
    checkTotalWeight(in, shown, format);
    checkTotalWeight(in, in.sectionClass, format);
    checkTotalWeight(in, "", format);

    // What the calculator shows as the total is formatted in turn; it must parse back.
    const double total = WeightEngine::TotalWeight(shown, in.length, format);
    const std::string totalShown = format.format(total);
    if (!format.parse(totalShown) || format.format(*format.parse(totalShown)) != totalShown)
        fail("a formatted total does not parse back", in, in.shape, in.grade, total, total);
    return 0;
}
