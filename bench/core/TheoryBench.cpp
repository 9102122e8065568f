// The machine's theory: the time to compute it for all six levels, and a 10^8-game seeded
// run of every level against it (z-scores from batch means; the test suite runs a shorter
// one).
#include "analysis/MachineTheory.h"
#include "analysis/TheoryComparison.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace zenoku::analysis {
namespace {

/// The twelve release-cycle laws of the six levels, from the tables (machineTheory reads
/// them from a cache built once per process).
void BM_ServiceLawsAllLevels(benchmark::State& state) {
    for (auto _ : state)
        for (const Level level : kAllLevels) {
            const std::size_t i = level.index();
            const TriggerOdds odds = machineTriggerOdds(level);
            benchmark::DoNotOptimize(computeServiceTimeLaw(
                countdownLaw(PostBonusReleaseTable[i], PostBonusReleaseClasses, kReleaseModulus), 0,
                odds));
            benchmark::DoNotOptimize(computeServiceTimeLaw(
                countdownLaw(FirstReleaseTable[i], FirstReleaseClasses, kReleaseModulus), 1, odds));
        }
}
BENCHMARK(BM_ServiceLawsAllLevels)->Unit(benchmark::kMillisecond);

/// The theory of all six levels once the cycle laws are known: the BIG, the embedded chain,
/// its tail bound and the long-run figures.
void BM_TheoryAllLevels(benchmark::State& state) {
    for (auto _ : state)
        for (const Level level : kAllLevels)
            benchmark::DoNotOptimize(machineTheory(level));
}
BENCHMARK(BM_TheoryAllLevels)->Unit(benchmark::kMillisecond);

/// A seeded run of 10^8 normal games (no Reset) in 100 batches against the theory of its
/// level. Counters: the run's 機械割 and the theory's, the z-score of each, and the largest
/// |z| over every figure compared (4 or more would say the theory is wrong).
void BM_TheoryAgainstLongRun(benchmark::State& state) {
    const Level level = Level::of(static_cast<int>(state.range(0)));
    const MachineTheory theory = machineTheory(level);
    MachineSample sample;
    for (auto _ : state)
        sample = sampleMachine(theory, 20240601u + static_cast<std::uint32_t>(level.number()),
                               100'000'000, 100);
    double largest = 0;
    for (const FigureComparison& f : sample.figures) {
        largest = std::max(largest, std::abs(f.z()));
        std::printf("L%d\t%s\t%.6g\t%.6g\t%+.2f\n", level.number(), f.label.c_str(), f.observed,
                    f.expected, f.z());
    }
    const FigureComparison& payout = sample.figures.front();
    state.counters["payout_run"] = payout.observed;
    state.counters["payout_theory"] = payout.expected;
    state.counters["payout_se"] = payout.standardError;
    state.counters["z_payout"] = payout.z();
    state.counters["max_abs_z"] = largest;
    state.counters["figures"] = static_cast<double>(sample.figures.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * sample.normalGames);
}
BENCHMARK(BM_TheoryAgainstLongRun)
    ->DenseRange(1, 6)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace zenoku::analysis

BENCHMARK_MAIN();
