#include "GradeList.h"
#include "SectionClassList.h"
#include "WeightEngine.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string_view>
#include <vector>

using tarvello::WeightEngine;

namespace {

struct Input
{
    int shape;
    double first;
    double second;
    double third;
    std::string_view sectionClass;
    int grade;
};

// A mixed stream of every shape, several grades (all three groups and an unknown index) and
// every section class plus an unknown one, in an order the branch predictor cannot learn.
const std::vector<Input> &inputs()
{
    static const std::vector<Input> stream = [] {
        constexpr std::string_view classes[] = {tarvello::SectionClassList::General, "a", "b", "c",
                                                ""};
        constexpr int grades[] = {0, 3, 6, 9, 11, 13, -1};
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> shape(0, 11);
        std::uniform_real_distribution<double> dimension(1.0, 300.0);
        std::uniform_int_distribution<int> pickClass(0, 4);
        std::uniform_int_distribution<int> pickGrade(0, 6);
        std::vector<Input> result(4096);
        for (Input &in : result) {
            in = {shape(random),     dimension(random),          dimension(random),
                  dimension(random), classes[pickClass(random)], grades[pickGrade(random)]};
        }
        return result;
    }();
    return stream;
}

// The same weights written inline, the yardstick for the engine's own call.
inline double inlinedUnitWeight(int shape, double first, double second, double third,
                                std::string_view sectionClass, int grade)
{
    double k = 0;
    if (shape == 8 || shape == 9) {
        const bool channel = shape == 8;
        if (sectionClass.find_first_not_of(' ') != std::string_view::npos) {
            if (sectionClass == "一般型号" || sectionClass == "a")
                k = channel ? 3.26 : 3.34;
            else if (sectionClass == "b")
                k = channel ? 2.44 : 2.65;
            else if (sectionClass == "c")
                k = channel ? 2.24 : 2.26;
        }
    }
    double value;
    switch (shape) {
    case 0:
        value = 0.00623 * first * first;
        break;
    case 1:
        value = 0.00793 * first * first;
        break;
    case 2:
        value = 0.0068674 * first * first;
        break;
    case 3:
        value = 0.006569 * first * first;
        break;
    case 4:
        value = 0.00793 * first * second;
        break;
    case 5:
        value = (first + first - second) * 0.00793 * second;
        break;
    case 6:
        value = (first + third - second) * 0.00793 * second;
        break;
    case 7:
        value = (first - second) * 0.02491 * second;
        break;
    case 8:
    case 9:
        value = ((third - second) * k + first) * 0.00793 * second;
        break;
    case 10:
        value = 0.00793 * first * second * 1000;
        break;
    case 11:
        value = (2 * first + 2 * third - 4 * second) * 0.00793 * second;
        break;
    default:
        value = 0;
    }
    if (grade >= 6 && grade <= 10)
        value *= 1.0063;
    else if (grade >= 11 && grade <= 13)
        value *= 0.9773;
    return value;
}

template<typename Function> void runStream(benchmark::State &state, Function unitWeight)
{
    const std::vector<Input> &stream = inputs();
    const std::size_t mask = stream.size() - 1;
    std::size_t i = 0;
    for (auto _ : state) {
        const Input &in = stream[i++ & mask];
        benchmark::DoNotOptimize(
            unitWeight(in.shape, in.first, in.second, in.third, in.sectionClass, in.grade));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_UnitWeight(benchmark::State &state)
{
    runStream(state, [](int shape, double first, double second, double third,
                        std::string_view sectionClass, int grade) {
        return WeightEngine::UnitWeight(shape, first, second, third, sectionClass, grade);
    });
}

void BM_UnitWeightInlinedBaseline(benchmark::State &state)
{
    runStream(state, [](int shape, double first, double second, double third,
                        std::string_view sectionClass, int grade) {
        return inlinedUnitWeight(shape, first, second, third, sectionClass, grade);
    });
}

} // namespace

BENCHMARK(BM_UnitWeight);
BENCHMARK(BM_UnitWeightInlinedBaseline);
