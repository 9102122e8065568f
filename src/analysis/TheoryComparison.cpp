/*
 * Sets a run's observed figures beside a machine theory's expectations, and samples a simulated
 * machine in batches to test the theory. compareRun builds rows for the flag counts, for the
 * small-role rates over the games that drew a role, and for the trigger shares over releases, each
 * with a binomial standard error. comparisonText lays those rows out as tab-separated text with z
 * scores. theoryBlock chains observeRun, compareRun and comparisonText for one history.
 * sampleMachine plays a seeded TSlot, counts each batch of normal games, and reports every figure
 * with a batch-means error, plus each BIG's net medals and length with their sample errors.
 */
#include "analysis/TheoryComparison.h"

#include "machine/Slot.h"
#include "texts/TheoryTexts.h"

#include <cmath>
#include <cstdio>

namespace zenoku::analysis {

namespace {

/// Standard error of a share p measured over n trials.
double binomialError(double p, double n) {
    // sqrt(p(1-p)/n), e.g. p = 0.25 and n = 100 give about 0.0433. It is 0 for no trials, which
    // comparisonText prints as "-" in place of a z score.
    return n > 0 ? std::sqrt(p * (1.0 - p) / n) : 0.0;
}

std::string labelOf(std::string_view text) {
    return std::string(text);
}

/// A small role's row: its rate per normal game.
std::string roleLabel(OutcomeCode role) {
    return texts::rateLabel(outcomeLabel(role));
}
/// A trigger's row: its share of the releases.
std::string triggerLabel(std::size_t index) {
    return texts::triggerShareLabel(kTriggerNames[index]);
}

std::string format(const char* pattern, double value) {
    char text[64];
    // snprintf cuts the text to the 64-byte buffer and always ends it with a terminator.
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

/// The counts of one batch of normal games.
struct Batch {
    std::int64_t games = 0;
    std::int64_t medals = 0;
    std::int64_t bigs = 0;
    std::int64_t regs = 0;
    std::array<std::int64_t, kTriggerCount> triggers{};
    std::array<std::int64_t, kRoleCount> roles{};
    std::int64_t noBet = 0;
    std::int64_t stock = 0;
    std::int64_t sinceBonus = 0;
};

/// Mean and batch-means standard error of a figure computed per batch.
template <class F>
FigureComparison byBatches(std::string label, double total, double expected,
                           const std::vector<Batch>& batches, F figure) {
    double mean = 0;
    for (const Batch& b : batches)
        mean += figure(b);
    mean /= static_cast<double>(batches.size());
    double squares = 0;
    for (const Batch& b : batches)
        squares += (figure(b) - mean) * (figure(b) - mean);
    const auto n = static_cast<double>(batches.size());
    // The first value column is the whole-run total passed in, not the mean of the batches. The
    // error is the sample deviation of the batch figures over sqrt(batches), e.g. batch figures 1,
    // 2, 3, 4: mean 2.5, squares 5, sqrt(5 / 3 / 4) ≈ 0.645.
    return {std::move(label), total, expected, std::sqrt(squares / (n - 1) / n)};
}

} // namespace

std::vector<FigureComparison> compareRun(const RunObservation& observed,
                                         const MachineTheory& theory) {
    const RunStatistics& run = observed.statistics;
    std::vector<FigureComparison> rows;
    const auto n = static_cast<double>(run.normalGames);
    const auto count = [&](std::string_view label, double observed, double p) {
        // A count row expects n * p with error sqrt(n p (1 - p)), e.g. n = 8000 and p = 1/256 give
        // 31.25 ± 5.58. The final true marks it as a count for formatting.
        rows.push_back({labelOf(label), observed, n * p, n * binomialError(p, n), true});
    };
    count(texts::kBigCount, run.bigCount, theory.bigPerGame);
    count(texts::kRegCount, run.regCount, theory.regPerGame);
    // Role rates divide by the games that drew a role (the sum of evidence.roles), not by all
    // normal games. With none, both the rate and the error are 0.
    const auto drawn = static_cast<double>(drawnRoleGames(observed.evidence));
    for (std::size_t k = 0; k < kRoleCount; ++k) {
        const OutcomeCode role = roleAt(k);
        const auto c = outcomeIndex(role);
        const double p = theory.roleDraw[c].value();
        const double rate = drawn > 0 ? static_cast<double>(observed.evidence.roles[c]) / drawn : 0;
        rows.push_back({roleLabel(role), rate, p, binomialError(p, drawn)});
    }
    // Trigger shares are only shown when at least one bonus was released, so releases is never 0
    // below.
    if (run.bonusCount > 0) {
        const auto releases = static_cast<double>(run.bonusCount);
        for (std::size_t t = 0; t < kTriggerCount; ++t) {
            const double p = theory.triggerShare[t];
            rows.push_back(
                {triggerLabel(t), run.triggerCount[t] / releases, p, binomialError(p, releases)});
        }
    }
    return rows;
}

std::string comparisonText(const std::vector<FigureComparison>& rows, Level level) {
    std::string text =
        texts::comparisonTitle(level.number()) + '\n' + std::string(texts::kComparisonHeader);
    for (const FigureComparison& r : rows) {
        // Counts are whole numbers; rates and shares need their digits.
        const bool isCount = r.isCount;
        text += '\n';
        text += r.label;
        text += '\t' + format(isCount ? "%.0f" : "%.6g", r.observed);
        text += '\t' + format(isCount ? "%.2f" : "%.6g", r.expected);
        // A zero error, as with no trials, prints "-" rather than a z score.
        text += '\t' + (r.standardError > 0 ? format("%+.2f", r.z()) : std::string("-"));
    }
    return text;
}

std::string theoryBlock(const PlayHistory& history, const RunStatistics& statistics, Level level) {
    // observeRun walks the whole history once before the comparison is built.
    const RunObservation run = observeRun(history, statistics, bonusRecords(history));
    return comparisonText(compareRun(run, machineTheory(level)), level);
}

MachineSample sampleMachine(const MachineTheory& theory, std::uint32_t seed,
                            std::int64_t normalGames, int batches) {
    // At least two batches, since byBatches divides by the batch count minus 1.
    const int batchCount = std::max(batches, 2);
    std::vector<Batch> counts(static_cast<std::size_t>(batchCount));
    TSlot slot(seed);
    slot.StartRun(theory.level);

    std::int64_t bigs = 0, bigGames = 0;
    double bigNet = 0, bigNetSquares = 0, bigGameSquares = 0;
    std::int64_t currentNet = 0, currentGames = 0;
    std::int64_t played = 0;
    for (std::size_t b = 0; b < counts.size(); ++b) {
        Batch& batch = counts[b];
        // Batch boundaries split the games evenly with the remainder going last, e.g. 10 games in
        // 3 batches end at 3, 6 and 10.
        const std::int64_t end = normalGames * static_cast<std::int64_t>(b + 1) / batchCount;
        while (played < end) {
            // Read before Play, so that they describe the game about to be played.
            const bool normal = slot.NextGameIsNormal();
            const bool free = slot.NextGameIsFree();
            const bool inBig = !normal && slot.BonusKind == Bonus::Big;
            slot.Play();
            // The counters a run records would overflow in a long sample: move them out.
            batch.medals += slot.Medals;
            // A BIG's net medals and games build up until BonusEnded, then go into sums and sums
            // of squares for the mean and its error. A BIG still running when the sample stops is
            // left out.
            if (inBig) {
                currentNet += slot.Medals;
                ++currentGames;
                if (slot.BonusEnded != 0) {
                    ++bigs;
                    bigNet += static_cast<double>(currentNet);
                    bigNetSquares +=
                        static_cast<double>(currentNet) * static_cast<double>(currentNet);
                    bigGames += currentGames;
                    bigGameSquares +=
                        static_cast<double>(currentGames) * static_cast<double>(currentGames);
                    currentNet = currentGames = 0;
                }
            }
            // Medals has already been taken into the batch and BIG totals above, so clearing the
            // counters loses nothing.
            slot.ClearRunCounters();
            // Bonus games stop here; everything below counts normal games only.
            if (!normal) continue;
            ++played;
            ++batch.games;
            batch.noBet += free ? 1 : 0;
            batch.stock += slot.BigStock + slot.RegStock;
            if (isRole(slot.Outcome)) ++batch.roles[roleIndex(slot.Outcome)];
            // A bonus kind set after a normal game counts that game as a release: its trigger is
            // tallied and its SinceBonus is summed for the mean gap.
            if (slot.BonusKind != Bonus::None) {
                ++(slot.BonusKind == Bonus::Big ? batch.bigs : batch.regs);
                ++batch.triggers[triggerIndex(slot.RtTrigger)];
                batch.sinceBonus += slot.SinceBonus;
            }
        }
    }

    // The batches summed, for the whole-sample values that each row reports.
    Batch all;
    for (const Batch& b : counts) {
        all.games += b.games;
        all.medals += b.medals;
        all.bigs += b.bigs;
        all.regs += b.regs;
        all.noBet += b.noBet;
        all.stock += b.stock;
        all.sinceBonus += b.sinceBonus;
        for (std::size_t t = 0; t < kTriggerCount; ++t)
            all.triggers[t] += b.triggers[t];
        for (std::size_t r = 0; r < kRoleCount; ++r)
            all.roles[r] += b.roles[r];
    }
    const auto perGame = [](std::int64_t count, const Batch& b) {
        return static_cast<double>(count) / static_cast<double>(b.games);
    };
    const auto payout = [](const Batch& b) { return payoutRateOf(b.medals, b.games); };
    const auto releases = [](const Batch& b) { return static_cast<double>(b.bigs + b.regs); };

    MachineSample sample;
    sample.normalGames = all.games;
    sample.bigs = bigs;
    auto& f = sample.figures;
    f.push_back(
        byBatches(labelOf(texts::kPayoutRate), payout(all), theory.payoutRate, counts, payout));
    f.push_back(byBatches(labelOf(texts::kBigFlagRate), perGame(all.bigs, all), theory.bigPerGame,
                          counts, [&](const Batch& b) { return perGame(b.bigs, b); }));
    f.push_back(byBatches(labelOf(texts::kRegFlagRate), perGame(all.regs, all), theory.regPerGame,
                          counts, [&](const Batch& b) { return perGame(b.regs, b); }));
    for (std::size_t t = 0; t < kTriggerCount; ++t)
        f.push_back(byBatches(triggerLabel(t), all.triggers[t] / releases(all),
                              theory.triggerShare[t], counts,
                              [&](const Batch& b) { return b.triggers[t] / releases(b); }));
    for (std::size_t r = 0; r < kRoleCount; ++r) {
        f.push_back(byBatches(roleLabel(roleAt(r)), perGame(all.roles[r], all), theory.roleRate[r],
                              counts, [&](const Batch& b) { return perGame(b.roles[r], b); }));
    }
    f.push_back(byBatches(labelOf(texts::kNoBetRate), perGame(all.noBet, all), theory.noBetRate,
                          counts, [&](const Batch& b) { return perGame(b.noBet, b); }));
    f.push_back(byBatches(labelOf(texts::kStockMean), perGame(all.stock, all), theory.stockMean,
                          counts, [&](const Batch& b) { return perGame(b.stock, b); }));
    f.push_back(byBatches(
        labelOf(texts::kSinceBonusMeanGames), static_cast<double>(all.sinceBonus) / releases(all),
        theory.sinceBonusMean, counts,
        [&](const Batch& b) { return static_cast<double>(b.sinceBonus) / releases(b); }));
    // At least two finished BIGs are needed for the n - 1. (sum of squares / n - mean²) / (n - 1)
    // equals s² / n, the error of the mean, e.g. nets 10 and 20 give a mean of 15 ± 5.
    if (bigs > 1) {
        const auto n = static_cast<double>(bigs);
        const double net = bigNet / n, games = static_cast<double>(bigGames) / n;
        f.push_back({labelOf(texts::kBigMeanNet), net, theory.big.netMedals,
                     std::sqrt((bigNetSquares / n - net * net) / (n - 1))});
        f.push_back({labelOf(texts::kBigMeanGames), games, theory.big.games,
                     std::sqrt((bigGameSquares / n - games * games) / (n - 1))});
    }
    return sample;
}

} // namespace zenoku::analysis
