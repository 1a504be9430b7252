#include "LineAmount.h"
#include "PriceUnit.h"
#include "QuoteTotals.h"
#include "SubtotalGroups.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using tarvello::LineAmount;
using tarvello::PricedLine;
using tarvello::PriceUnit;
using tarvello::QuoteTotals;
using tarvello::SubtotalGroups;

namespace {

struct Sample
{
    std::string unit;
    std::string grade;
    std::string shape;
    PricedLine line;
    std::int64_t lengthMillimetres;
    std::int64_t unitPrice;
};

// Lines as a batch streams them: mostly per kg or tonne, some per piece or metre, a few
// weighed, over a few dozen grades and the twelve shapes.
std::vector<Sample> samples()
{
    const std::vector<std::string> units{"", "元/吨", "元/kg", "元/支", "元/米", "元/t"};
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    std::vector<Sample> result(4096);
    for (Sample &sample : result) {
        sample.unit = units[static_cast<std::size_t>(pick(random)) % units.size()];
        sample.grade = "G" + std::to_string(pick(random) % 40);
        sample.shape = "S" + std::to_string(pick(random) % 12);
        sample.line.pieces = 1 + pick(random) % 100;
        sample.line.totalWeight = 10'000 + pick(random) * 100;
        if (pick(random) % 8 == 0)
            sample.line.weighedWeight = sample.line.totalWeight + pick(random) % 1000;
        sample.lengthMillimetres = 1000 + pick(random) % 11000;
        sample.unitPrice = 100'000 + pick(random) * 10;
    }
    return result;
}

void BM_PriceAndTotal(benchmark::State &state)
{
    const std::vector<Sample> input = samples();
    QuoteTotals totals;
    std::size_t i = 0;
    for (auto _ : state) {
        const Sample &sample = input[i++ & (input.size() - 1)];
        const auto unit = PriceUnit::parse(sample.unit);
        PricedLine line = sample.line;
        line.amount = LineAmount::compute(unit.value, line.pricingWeight(), line.pieces,
                                          sample.lengthMillimetres, sample.unitPrice)
                          .value;
        totals.add(line);
    }
    benchmark::DoNotOptimize(totals.total());
    state.SetItemsProcessed(state.iterations());
}

void BM_SubtotalAdd(benchmark::State &state)
{
    const std::vector<Sample> input = samples();
    SubtotalGroups groups(static_cast<SubtotalGroups::Key>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Sample &sample = input[i++ & (input.size() - 1)];
        groups.add(sample.grade, sample.shape, sample.line);
    }
    benchmark::DoNotOptimize(groups.tooManyGroups());
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_PriceAndTotal);
BENCHMARK(BM_SubtotalAdd)
    ->Arg(static_cast<int>(SubtotalGroups::Key::Grade))
    ->Arg(static_cast<int>(SubtotalGroups::Key::GradeAndShape));
