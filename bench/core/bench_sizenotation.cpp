#include "SizeNotation.h"
#include "WeightEngine.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string_view>
#include <vector>

using tarvello::SizeNotation;

namespace {

struct Written
{
    std::string_view text;
    std::optional<int> shape;
};

// The forms an order brings, with and without 截面: bars, flats, plates, angles, pipes, tubes,
// designations, lengths in mm and m, and a few refusals.
std::vector<Written> mix()
{
    return {
        {"Φ50*6000", std::nullopt},
        {"Φ57×3.5", std::nullopt},
        {"3.0*1219*2438", tarvello::Plate},
        {"L50×5", std::nullopt},
        {"L75×50×6×6000", std::nullopt},
        {"[10#", std::nullopt},
        {"I20a×6m", std::nullopt},
        {"40×40×2", tarvello::RectangularTube},
        {"50×5", tarvello::FlatBar},
        {"δ10×1500", std::nullopt},
        {"Φ 50 ＊ 6000 mm", tarvello::RoundBar},
        {"250×78×7 a", tarvello::Channel},
        {"S22", tarvello::HexagonBar},
        {"[14#", std::nullopt},
        {"50×5", std::nullopt},
        {"□50 L=6000", std::nullopt},
    };
}

void BM_ReadSize(benchmark::State &state)
{
    const std::vector<Written> input = mix();
    std::size_t i = 0;
    for (auto _ : state) {
        const Written &written = input[i++ % input.size()];
        benchmark::DoNotOptimize(SizeNotation::read(written.text, written.shape));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WriteSize(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SizeNotation::write(tarvello::Plate, "1.219", "3", ""));
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ReadSize);
BENCHMARK(BM_WriteSize);
