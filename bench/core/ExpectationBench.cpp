// Speed of 期待値: one expect (the exact part, every level and the posterior from today's
// counts), and the full zones table of every level with the best quit rule searched over
// X = 0..512 at every G, and an expect with the played figures (P(yen > 0), quantiles, cash
// off 等価, a closing time) at the default number of plays. Targets: an expect under 50 ms,
// with the played figures under 1 s, the zones table under 3 s.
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

// Argument: the counter G (a longer G refuses more drawn states).
void BM_ExpectPlayed(benchmark::State& state) {
    ExpectRequest r;
    r.since = static_cast<std::int32_t>(state.range(0));
    r.today = HallEvidence{3000, 9, 5, {}, false};
    r.rule.quitAfter = 64;
    r.rule.exchange = {28, 5};
    r.rule.closing = 2000;
    for (auto _ : state)
        benchmark::DoNotOptimize(expect(r));
}
BENCHMARK(BM_ExpectPlayed)->Arg(0)->Arg(420)->Arg(1500)->Unit(benchmark::kMillisecond);

// Arg 0: at 等価, every figure exact; arg 1: at 5.6 with cash, the loss on bought medals played.
void BM_ZonesAllLevels(benchmark::State& state) {
    ZonesRequest z;
    z.levels.assign(kAllLevels.begin(), kAllLevels.end());
    if (state.range(0) != 0) z.rule.exchange = {28, 5};
    for (auto _ : state)
        benchmark::DoNotOptimize(zones(z));
}
BENCHMARK(BM_ZonesAllLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_QuitCurveAllLevels(benchmark::State& state) {
    QuitCurveRequest q;
    q.levels.assign(kAllLevels.begin(), kAllLevels.end());
    if (state.range(0) != 0) q.rule.exchange = {28, 5};
    for (auto _ : state)
        benchmark::DoNotOptimize(quitCurve(q));
}
BENCHMARK(BM_QuitCurveAllLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zenoku::analysis

BENCHMARK_MAIN();
