#include "NumberFormat.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using tarvello::NumberFormat;

namespace {

NumberFormat formatFor(int which)
{
    return which == 0 ? NumberFormat() : NumberFormat(",", ".", "-");
}

// Results as the calculator shows them: mostly a few kg, sometimes tons, sometimes negative.
std::vector<double> values()
{
    std::mt19937 random(2024);
    std::lognormal_distribution<double> weight(1.0, 2.5);
    std::vector<double> result(1024);
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = i % 16 == 0 ? -weight(random) : weight(random);
    return result;
}

std::vector<std::string> texts(const NumberFormat &format)
{
    std::vector<std::string> result;
    for (double value : values())
        result.push_back(format.format(value));
    return result;
}

void BM_Format(benchmark::State &state)
{
    const NumberFormat format = formatFor(int(state.range(0)));
    const std::vector<double> input = values();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(format.format(input[i++ & (input.size() - 1)]));
    state.SetItemsProcessed(state.iterations());
}

void BM_Parse(benchmark::State &state)
{
    const NumberFormat format = formatFor(int(state.range(0)));
    const std::vector<std::string> input = texts(format);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(format.parse(input[i++ & (input.size() - 1)]));
    state.SetItemsProcessed(state.iterations());
}

// One recalculation's worth: the unit weight is shown, then read back for the total.
void BM_FormatThenParse(benchmark::State &state)
{
    const NumberFormat format = formatFor(int(state.range(0)));
    const std::vector<double> input = values();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string text = format.format(input[i++ & (input.size() - 1)]);
        benchmark::DoNotOptimize(format.parse(text));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_Format)->ArgName("de")->Arg(0)->Arg(1);
BENCHMARK(BM_Parse)->ArgName("de")->Arg(0)->Arg(1);
BENCHMARK(BM_FormatThenParse)->ArgName("de")->Arg(0)->Arg(1);
