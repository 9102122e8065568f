// Speed of 設定判別: a hall estimate (counts, huge counts, and counts with a bonus list), a history
// estimate of 10^6 games, and a calibration check of 20,000 days of 8000 games.
#include "analysis/EstimateCalibration.h"
#include "analysis/HallEvidence.h"
#include "analysis/HistoryEvidence.h"
#include "sim/Run.h"

#include <benchmark/benchmark.h>

namespace zenoku::analysis {
namespace {

void BM_EstimateHall(benchmark::State& state) {
    const HallEvidence e{8000, 22, 11, {}, false};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            combine(uniformPrior(), hallLogLikelihood(e, MachineStart::Fresh)));
}
BENCHMARK(BM_EstimateHall)->Unit(benchmark::kMicrosecond);

/// Counts far beyond the tables (2·10^9 games, 10^8 BIGs): the tails of the release count
/// must cost no more than next to the body, as the window estimates at every keystroke.
void BM_EstimateHallHugeCounts(benchmark::State& state) {
    const HallEvidence e{2'000'000'000, 100'000'000, 0, {}, false};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            combine(uniformPrior(), hallLogLikelihood(e, MachineStart::Fresh)));
}
BENCHMARK(BM_EstimateHallHugeCounts)->Unit(benchmark::kMicrosecond);

void BM_EstimateHallGaps(benchmark::State& state) {
    TSlot slot(4);
    const PlayedRun run = RunSimulation(slot, {8000, 6, true});
    const HallEvidence e = hallEvidenceOf(*run.history);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            combine(uniformPrior(), hallLogLikelihood(e, MachineStart::Running)));
    state.counters["releases"] = e.releases();
}
BENCHMARK(BM_EstimateHallGaps)->Unit(benchmark::kMicrosecond);

void BM_EstimateHistoryOfAMillionGames(benchmark::State& state) {
    TSlot slot(2);
    const PlayedRun run = RunSimulation(slot, {1'000'000, 5, true});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            combine(uniformPrior(), historyLogLikelihood(collectHistoryEvidence(*run.history))));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(run.history->size()));
}
BENCHMARK(BM_EstimateHistoryOfAMillionGames)->Unit(benchmark::kMillisecond);

void BM_EstimateCheck(benchmark::State& state) {
    CalibrationRequest q;
    q.plays = 8000;
    q.days = 20'000;
    q.mode = static_cast<EstimateMode>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(runCalibrationCheck(q));
    state.SetLabel(std::string(modeName(q.mode)));
}
BENCHMARK(BM_EstimateCheck)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace zenoku::analysis

BENCHMARK_MAIN();
