// Speed of 期待値: one expect (the exact part, every level and the posterior from today's
// counts), and the full zones table of every level with the best quit rule searched over
// X = 0..512 at every G. Targets: an expect under 50 ms, the zones table under 3 s.
#include "analysis/Expectation.h"

#include <benchmark/benchmark.h>

namespace zenoku::analysis {
namespace {

void BM_ExpectExact(benchmark::State& state) {
    ExpectRequest r;
    r.since = 420;
    r.today = HallEvidence{3000, 9, 5, {}, false};
    r.rule.quitAfter = static_cast<std::int32_t>(state.range(0));
    r.pathFigures = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(expect(r));
}
BENCHMARK(BM_ExpectExact)->Arg(0)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_ZonesAllLevels(benchmark::State& state) {
    ZonesRequest z;
    z.levels.assign(kAllLevels.begin(), kAllLevels.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(zones(z));
}
BENCHMARK(BM_ZonesAllLevels)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_QuitCurveAllLevels(benchmark::State& state) {
    QuitCurveRequest q;
    q.levels.assign(kAllLevels.begin(), kAllLevels.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(quitCurve(q));
}
BENCHMARK(BM_QuitCurveAllLevels)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zenoku::analysis

BENCHMARK_MAIN();
