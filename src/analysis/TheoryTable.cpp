/*
 * Builds the theory table of the machine's levels, the column a played run shows beside it, and
 * the JSON form of each level's theory. One static list of row definitions, built on first use in
 * rowDefinitions, drives theoryRows, runCells and the row order. A run's cells therefore line up
 * with the table's rows by index. Each definition holds a label, a function that writes a level's
 * value, and optionally a function that writes what a run shows. Counts of independent trials also
 * carry a binomial z-score. theoryJson writes the same theory figures unrounded, under fixed
 * English keys.
 */
#include "analysis/TheoryTable.h"

#include "texts/TheoryTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace zenoku::analysis {

namespace {

// Formats one double through a printf pattern. snprintf never writes past the 64-byte buffer, so
// longer output is cut to 63 characters.
std::string printed(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string medals(const char* pattern, double value) {
    return printed(pattern, value) + std::string(texts::kMedalUnit);
}
std::string games(const char* pattern, double value) {
    return printed(pattern, value) + std::string(texts::kGameUnit);
}

// A chance as "1 in N": 0.004 gives "1/250.00". A rate of zero or below gives "-" instead of
// dividing by zero.
std::string oneIn(double rate) {
    return rate > 0 ? printed("1/%.2f", 1.0 / rate) : std::string("-");
}
// A fraction as a percentage: 0.1234 gives "12.34%". The doubled %% in the pattern prints the
// sign.
std::string percent(double share, const char* pattern = "%.2f%%") {
    return printed(pattern, 100.0 * share);
}

/// The JSON name of each trigger, by triggerIndex.
constexpr std::array<const char*, kTriggerCount> kTriggerKeys{"countdown", "rare_replay",
                                                              "pure_miss", "replay_run"};
/// The JSON name of each drawn role, by outcome code 0..7.
constexpr std::array<const char*, kRoleCount + 1> kRoleKeys{
    "miss", "bell", "orange", "cherry2", "cherry4", "replay", "rare_replay", "pure_miss"};

} // namespace

// The level captions follow the order of `levels`, the same order theoryRows uses for its cells,
// so headers sit over their columns.
TheoryRow theoryHeader(const std::vector<MachineTheory>& levels) {
    TheoryRow row{std::string(texts::kItemCaption), {}};
    for (const MachineTheory& t : levels)
        row.cells.push_back(texts::levelCaption(t.level.number()));
    return row;
}

namespace {

using LevelCell = std::function<std::string(const MachineTheory&)>;
using RunCellOf = std::function<RunCell(const RunObservation&, const MachineTheory&)>;

/// One row of the table: its label, its cell for a level, and what a run shows for it (no
/// function where a run shows nothing of it).
struct RowDefinition {
    std::string label;
    LevelCell cell;
    RunCellOf run;
};

/// A count of `n` independent trials with chance `p` each, as a run shows it: `text`, and
/// how many standard errors the count lies from n·p.
RunCell countCell(std::string text, double count, double n, double p) {
    // The z-score is binomial: (count − n·p) / √(n·p·(1−p)). For n 1000, p 0.1 and count 120, the
    // expected count is 100 and the deviation √90 ≈ 9.49, so z ≈ 2.11. z stays empty for n 0, p 0
    // or p 1, where that deviation would be zero.
    RunCell c{std::move(text), std::nullopt};
    if (n > 0 && p > 0 && p < 1) c.z = (count - n * p) / std::sqrt(n * p * (1 - p));
    return c;
}

/// A one-in value of `count` in `n` trials, set against the chance `p`.
RunCell oneInCell(std::int64_t count, std::int64_t n, double p) {
    // Four hits in 1000 trials read "1/250.00". Zero hits read "-" but still get a z: with p
    // 0.004, z = −4/√3.984 ≈ −2.00.
    const auto c = static_cast<double>(count), trials = static_cast<double>(n);
    return countCell(count > 0 ? printed("1/%.2f", trials / c) : std::string("-"), c, trials, p);
}

/// The least gap whose share of the gaps reaches `level`, as MachineTheory's quantiles.
std::int32_t gapQuantile(std::vector<std::int32_t> gaps, double level) {
    // Sorts its own copy, then returns the first gap whose cumulative share (i+1)/n reaches
    // `level`; the 1e-9 absorbs rounding in level·n. For gaps {5,1,9,3} at 0.5, the sorted list is
    // {1,3,5,9} and level·n is 2, which i = 1 meets, giving 3. The list must not be empty: the run
    // rows check for bonuses first.
    std::sort(gaps.begin(), gaps.end());
    const auto n = static_cast<double>(gaps.size());
    for (std::size_t i = 0; i < gaps.size(); ++i)
        if (static_cast<double>(i + 1) >= level * n - 1e-9) return gaps[i];
    return gaps.back();
}

/// The flags of the normal games whose flag the history shows.
std::int64_t flagGames(const HistoryEvidence& e) {
    // The trials for the flag rows: the sum of every category of normal game whose flag the
    // evidence records, capped or not.
    return e.bigFlags + e.regFlags + e.noFlags + e.noFlagsBigCapped + e.noFlagsRegCapped +
           e.noFlagsBothCapped;
}

const std::vector<RowDefinition>& rowDefinitions() {
    // Built once, on first call, by this immediately invoked lambda. Every later call returns the
    // same vector, and the order of the add calls is the order of the table's rows.
    static const std::vector<RowDefinition> definitions = [] {
        std::vector<RowDefinition> rows;
        // `run` defaults to an empty function, which runCells turns into an empty RunCell for a
        // row that has only level values.
        const auto add = [&](std::string_view label, LevelCell cell, RunCellOf run = {}) {
            rows.push_back({std::string(label), std::move(cell), std::move(run)});
        };
        // Flags and roles as drawn: every normal game is one draw, which the stock counts
        // and the roles of the games that released nothing show exactly.
        add(
            texts::kBigFlagRate, [](const MachineTheory& t) { return oneIn(t.bigFlag.value()); },
            [](const RunObservation& r, const MachineTheory& t) {
                // The flag rows count their trials in flag games, not in all normal games.
                return oneInCell(r.evidence.bigFlags, flagGames(r.evidence), t.bigFlag.value());
            });
        add(
            texts::kRegFlagRate, [](const MachineTheory& t) { return oneIn(t.regFlag.value()); },
            [](const RunObservation& r, const MachineTheory& t) {
                return oneInCell(r.evidence.regFlags, flagGames(r.evidence), t.regFlag.value());
            });
        add(
            texts::kBonusFlagRate,
            [](const MachineTheory& t) { return oneIn(t.bonusFlag.value()); },
            [](const RunObservation& r, const MachineTheory& t) {
                // The bonus flag row counts BIG and REG flags together against the combined
                // chance.
                return oneInCell(r.evidence.bigFlags + r.evidence.regFlags, flagGames(r.evidence),
                                 t.bonusFlag.value());
            });
        // Each role row captures its outcome index by value, so its two lambdas keep their own
        // index after the loop moves on. Role rows count their trials in drawnRoleGames.
        const auto role = [&](const std::string& label, OutcomeCode code) {
            const auto c = outcomeIndex(code);
            add(
                label, [c](const MachineTheory& t) { return oneIn(t.roleDraw[c].value()); },
                [c](const RunObservation& r, const MachineTheory& t) {
                    return oneInCell(r.evidence.roles[c], drawnRoleGames(r.evidence),
                                     t.roleDraw[c].value());
                });
        };
        // One row per role in roleAt order; the miss row follows them last.
        for (std::size_t k = 0; k < kRoleCount; ++k)
            role(texts::rateLabel(outcomeLabel(roleAt(k))), roleAt(k));
        role(std::string(texts::kMissRate), OutcomeCode::Miss);
        add(
            texts::kPayoutRate,
            [](const MachineTheory& t) { return printed("%.4f%%", t.payoutRate); },
            [](const RunObservation& r, const MachineTheory&) {
                // 機械割 has no z: the run's final medals over its normal games are not a count of
                // independent trials.
                return RunCell{printed("%.4f%%", payoutRateOf(r.statistics.finalMedals,
                                                              r.statistics.normalGames)),
                               std::nullopt};
            });
        // A BIG's net is independent of every other BIG's: its mean has a plain standard
        // error.
        add(
            texts::kBigMeanNet,
            [](const MachineTheory& t) { return medals("%.2f", t.big.netMedals); },
            [](const RunObservation& r, const MachineTheory& t) {
                // Only BIG releases that recorded their medals count. The release pay is taken off
                // each, so the mean is the BIG's net, like the theory's value.
                double sum = 0;
                int n = 0;
                for (const BonusRecord& b : r.bonuses)
                    if (b.outcome == OutcomeCode::BigRelease && b.medalsWon) {
                        sum += static_cast<double>(*b.medalsWon - kReleasePay);
                        ++n;
                    }
                // A run with no such BIG shows "-" and no z.
                if (n == 0) return RunCell{"-", std::nullopt};
                const double mean = sum / n;
                // The standard error of a mean of n independent nets is √(variance / n). With
                // variance 400 and n 4 it is 10, so a mean 10 medals above theory gives z = 1.
                return RunCell{medals("%.2f", mean),
                               (mean - t.big.netMedals) / std::sqrt(t.big.netMedalsVariance / n)};
            });
        add(texts::kBigMeanGames,
            [](const MachineTheory& t) { return games("%.2f", t.big.games); });
        // The bound is inclusive: kBigJacPhases + 1 rows, one for each phase count from 0 up.
        // These rows, like the REG rows after them, show nothing for a run.
        for (std::size_t k = 0; k <= kBigJacPhases; ++k)
            add(texts::bigJacPhasesLabel(k),
                [k](const MachineTheory& t) { return percent(t.big.jacPhases[k], "%.3f%%"); });
        add(texts::kRegNet, [](const MachineTheory& t) { return medals("%.0f", t.regNetMedals); });
        add(texts::kRegGames, [](const MachineTheory& t) { return games("%.0f", t.regGames); });
        // The released bonuses and their triggers, with the binomial errors the run's
        // comparison block gives them.
        add(
            texts::kBigReleaseRate, [](const MachineTheory& t) { return oneIn(t.bigPerGame); },
            [](const RunObservation& r, const MachineTheory& t) {
                return oneInCell(r.statistics.bigCount, r.statistics.normalGames, t.bigPerGame);
            });
        add(
            texts::kRegReleaseRate, [](const MachineTheory& t) { return oneIn(t.regPerGame); },
            [](const RunObservation& r, const MachineTheory& t) {
                return oneInCell(r.statistics.regCount, r.statistics.normalGames, t.regPerGame);
            });
        for (std::size_t i = 0; i < kTriggerCount; ++i)
            add(
                kTriggerNames[i],
                [i](const MachineTheory& t) { return percent(t.triggerShare[i]); },
                [i](const RunObservation& r, const MachineTheory& t) {
                    // Trigger shares are taken over the run's released bonuses, so n is
                    // bonusCount. A run without any shows "-".
                    const auto n = static_cast<double>(r.statistics.bonusCount);
                    if (n == 0) return RunCell{"-", std::nullopt};
                    const auto count = static_cast<double>(r.statistics.triggerCount[i]);
                    // The z treats each bonus as one trial that has this trigger with the theory's
                    // share.
                    return countCell(percent(count / n), count, n, t.triggerShare[i]);
                });
        // The gaps and the stock follow one another from bonus to bonus: no plain error.
        add(
            texts::kSinceBonusMean,
            [](const MachineTheory& t) { return games("%.2f", t.sinceBonusMean); },
            [](const RunObservation& r, const MachineTheory&) {
                if (r.bonuses.empty()) return RunCell{"-", std::nullopt};
                double sum = 0;
                for (const BonusRecord& b : r.bonuses)
                    sum += b.sinceBonus;
                return RunCell{games("%.2f", sum / static_cast<double>(r.bonuses.size())),
                               std::nullopt};
            });
        // One row per quantile level; its label carries the level as a whole percent, 0.1 printing
        // as "10".
        for (std::size_t i = 0; i < kQuantileLevels.size(); ++i)
            add(
                texts::sinceBonusQuantileLabel(printed("%.0f", 100 * kQuantileLevels[i])),
                [i](const MachineTheory& t) {
                    return std::to_string(t.sinceBonusQuantile[i]) + std::string(texts::kGameUnit);
                },
                [i](const RunObservation& r, const MachineTheory&) {
                    // Without bonuses there are no gaps, which also keeps gapQuantile off an empty
                    // list.
                    if (r.bonuses.empty()) return RunCell{"-", std::nullopt};
                    std::vector<std::int32_t> gaps;
                    for (const BonusRecord& b : r.bonuses)
                        gaps.push_back(b.sinceBonus);
                    return RunCell{
                        std::to_string(gapQuantile(std::move(gaps), kQuantileLevels[i])) +
                            std::string(texts::kGameUnit),
                        std::nullopt};
                });
        add(
            texts::kStockMean, [](const MachineTheory& t) { return printed("%.3f", t.stockMean); },
            [](const RunObservation& r, const MachineTheory&) {
                return RunCell{printed("%.3f", r.stockMean), std::nullopt};
            });
        add(
            texts::kNoBetRate, [](const MachineTheory& t) { return percent(t.noBetRate); },
            [](const RunObservation& r, const MachineTheory&) {
                return RunCell{percent(r.noBetRate), std::nullopt};
            });
        add(texts::kStockLimit,
            [](const MachineTheory& t) { return std::to_string(t.stockLimit); });
        // The dropped mass is printed as an upper bound in exponent form, 3.2e-12 giving
        // "≤3.2e-12".
        add(texts::kDroppedMass,
            [](const MachineTheory& t) { return printed("≤%.1e", t.droppedMass); });
        return rows;
    }();
    return definitions;
}

} // namespace

// One row per definition, each with one cell per level in the order of `levels`.
std::vector<TheoryRow> theoryRows(const std::vector<MachineTheory>& levels) {
    std::vector<TheoryRow> rows;
    for (const RowDefinition& definition : rowDefinitions()) {
        TheoryRow row{definition.label, {}};
        for (const MachineTheory& t : levels)
            row.cells.push_back(definition.cell(t));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<RunCell> runCells(const RunObservation& run, const MachineTheory& compared) {
    std::vector<RunCell> cells;
    for (const RowDefinition& definition : rowDefinitions())
        cells.push_back(definition.run ? definition.run(run, compared) : RunCell{});
    return cells;
}

std::string runCellText(const RunCell& cell) {
    // A z of 1.234 appends " (z=+1.23)". The + flag signs positive values too.
    return cell.z ? cell.text + printed(" (z=%+.2f)", *cell.z) : cell.text;
}

// ordered_json keeps keys in insertion order, so the object's keys appear in the order written
// here.
nlohmann::ordered_json theoryJson(const MachineTheory& t) {
    nlohmann::ordered_json j;
    j["level"] = t.level.number();
    j["big_flag_one_in"] = t.bigFlag.oneIn();
    j["reg_flag_one_in"] = t.regFlag.oneIn();
    j["bonus_flag_one_in"] = t.bonusFlag.oneIn();
    j["big_flag_weight"] = t.bigFlag.numerator;
    j["reg_flag_weight"] = t.regFlag.numerator;
    j["flag_modulus"] = t.bonusFlag.denominator;
    nlohmann::ordered_json roles, recorded;
    // role_one_in covers outcome codes 0..kRoleCount inclusive, the miss among them.
    // recorded_role_rate holds only the roleAt roles, keyed by their outcome code's name.
    for (std::size_t code = 0; code <= kRoleCount; ++code)
        roles[kRoleKeys[code]] = t.roleDraw[code].oneIn();
    for (std::size_t k = 0; k < kRoleCount; ++k)
        recorded[kRoleKeys[outcomeIndex(roleAt(k))]] = t.roleRate[k];
    j["role_one_in"] = roles;
    j["recorded_role_rate"] = recorded;
    j["big_one_in"] = 1.0 / t.bigPerGame;
    j["reg_one_in"] = 1.0 / t.regPerGame;
    j["payout_rate"] = t.payoutRate;
    j["medals_per_game"] = t.medalsPerGame;
    j["big_net_medals"] = t.big.netMedals;
    j["big_net_medals_sd"] = std::sqrt(t.big.netMedalsVariance);
    j["big_games"] = t.big.games;
    j["big_jac_phases"] = t.big.jacPhases;
    j["reg_net_medals"] = t.regNetMedals;
    j["reg_games"] = t.regGames;
    nlohmann::ordered_json shares;
    for (std::size_t i = 0; i < kTriggerCount; ++i)
        shares[kTriggerKeys[i]] = t.triggerShare[i];
    j["trigger_share"] = shares;
    j["since_bonus_mean"] = t.sinceBonusMean;
    j["since_bonus_quantiles"] = {{"p10", t.sinceBonusQuantile[0]},
                                  {"p50", t.sinceBonusQuantile[1]},
                                  {"p90", t.sinceBonusQuantile[2]}};
    j["stock_mean"] = t.stockMean;
    j["no_bet_rate"] = t.noBetRate;
    j["load"] = t.load;
    j["stock_limit"] = t.stockLimit;
    j["dropped_mass"] = t.droppedMass;
    j["balance_residual"] = t.balanceResidual;
    return j;
}

nlohmann::ordered_json theoryJson(const std::vector<MachineTheory>& levels) {
    // Starting from array() makes an empty `levels` give [] rather than null.
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const MachineTheory& t : levels)
        all.push_back(theoryJson(t));
    return all;
}

} // namespace zenoku::analysis
