// Speed of many days: normal games per second of a plain loop of the machine (the
// baseline), of the day engine on one thread and on all cores, and the wall-clock time of
// 100,000 days of 8000 games at level 6.
#include "analysis/DayStream.h"
#include "analysis/Days.h"
#include "machine/Slot.h"

#include <benchmark/benchmark.h>

namespace zenoku::analysis {
namespace {

constexpr std::int32_t kPlays = 8000;

/// The baseline: days played one after another with `Play`, recording nothing.
void BM_PlainLoop(benchmark::State& state) {
    const Level level = Level::of(static_cast<int>(state.range(0)));
    TSlot slot(1);
    std::uint64_t day = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        startDay(slot, 1, day++, level);
        while (slot.TotalPlays < kPlays)
            slot.Play();
        benchmark::DoNotOptimize(slot.Medals);
        games += kPlays;
    }
    state.SetItemsProcessed(games);
}
BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(6)->MinTime(1.0)->UseRealTime();

/// The engine with all its figures: range(0) the level, range(1) the threads (0: all).
void BM_DaysEngine(benchmark::State& state) {
    DaysRequest r;
    r.seed = 1;
    r.level = Level::of(static_cast<int>(state.range(0)));
    r.plays = kPlays;
    // Enough days that the counts' first growth is paid for, as in a real run.
    r.days = 10'000;
    r.threads = static_cast<unsigned>(state.range(1));
    for (auto _ : state) {
        const DaysResult result = playDays(r);
        benchmark::DoNotOptimize(result.levels[0].days);
        r.seed++;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.days) * kPlays);
}
BENCHMARK(BM_DaysEngine)
    ->Args({1, 1})
    ->Args({6, 1})
    ->Args({6, 2})
    ->MinTime(3.0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// The target case: 100,000 days of 8000 games at level 6 on every core.
void BM_HundredThousandDays(benchmark::State& state) {
    DaysRequest r;
    r.seed = 1;
    r.level = Level::of(6);
    r.plays = kPlays;
    r.days = 100'000;
    for (auto _ : state) {
        const DaysResult result = playDays(r);
        benchmark::DoNotOptimize(result.levels[5].days);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.days) * kPlays);
}
BENCHMARK(BM_HundredThousandDays)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zenoku::analysis
BENCHMARK_MAIN();
