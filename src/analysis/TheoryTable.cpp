#include "analysis/TheoryTable.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace zenoku::analysis {

namespace {

std::string printed(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string oneIn(double rate) {
    return rate > 0 ? printed("1/%.2f", 1.0 / rate) : std::string("-");
}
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

TheoryRow theoryHeader(const std::vector<MachineTheory>& levels) {
    TheoryRow row{"項目", {}};
    for (const MachineTheory& t : levels)
        row.cells.push_back("設定" + std::to_string(t.level));
    return row;
}

std::vector<TheoryRow> theoryRows(const std::vector<MachineTheory>& levels) {
    std::vector<TheoryRow> rows;
    const auto add = [&](std::string label,
                         const std::function<std::string(const MachineTheory&)>& cell) {
        TheoryRow row{std::move(label), {}};
        for (const MachineTheory& t : levels)
            row.cells.push_back(cell(t));
        rows.push_back(std::move(row));
    };
    add("BIG確率", [](const MachineTheory& t) { return oneIn(t.bigFlag.value()); });
    add("REG確率", [](const MachineTheory& t) { return oneIn(t.regFlag.value()); });
    add("合成確率", [](const MachineTheory& t) { return oneIn(t.bonusFlag.value()); });
    for (std::int32_t code = kFirstRole; code <= kLastRole; ++code)
        add(std::string(outcomeLabel(code)) + "確率", [code](const MachineTheory& t) {
            return oneIn(t.roleDraw[static_cast<std::size_t>(code)].value());
        });
    add("ハズレ確率",
        [](const MachineTheory& t) { return oneIn(t.roleDraw[OutcomeCode::Miss].value()); });
    add("機械割", [](const MachineTheory& t) { return printed("%.4f%%", t.payoutRate); });
    add("BIG平均獲得", [](const MachineTheory& t) { return printed("%.2f枚", t.big.netMedals); });
    add("BIG平均G数", [](const MachineTheory& t) { return printed("%.2fG", t.big.games); });
    for (std::size_t k = 0; k <= kBigJacPhases; ++k)
        add("BIG中JAC" + std::to_string(k) + "回",
            [k](const MachineTheory& t) { return percent(t.big.jacPhases[k], "%.3f%%"); });
    add("REG獲得", [](const MachineTheory& t) { return printed("%.0f枚", t.regNetMedals); });
    add("REG G数", [](const MachineTheory& t) { return printed("%.0fG", t.regGames); });
    add("実BIG確率", [](const MachineTheory& t) { return oneIn(t.bigPerGame); });
    add("実REG確率", [](const MachineTheory& t) { return oneIn(t.regPerGame); });
    for (std::size_t i = 0; i < kTriggerCount; ++i)
        add(std::string(kTriggerNames[i]),
            [i](const MachineTheory& t) { return percent(t.triggerShare[i]); });
    add("ボーナス間平均",
        [](const MachineTheory& t) { return printed("%.2fG", t.sinceBonusMean); });
    for (std::size_t i = 0; i < kQuantileLevels.size(); ++i)
        add("ボーナス間" + printed("%.0f", 100 * kQuantileLevels[i]) + "%点",
            [i](const MachineTheory& t) { return std::to_string(t.sinceBonusQuantile[i]) + "G"; });
    add("平均ストック", [](const MachineTheory& t) { return printed("%.3f", t.stockMean); });
    add("ベットなし", [](const MachineTheory& t) { return percent(t.noBetRate); });
    add("ストック打切り", [](const MachineTheory& t) { return std::to_string(t.stockLimit); });
    add("打切り質量", [](const MachineTheory& t) { return printed("≤%.1e", t.droppedMass); });
    return rows;
}

nlohmann::ordered_json theoryJson(const MachineTheory& t) {
    nlohmann::ordered_json j;
    j["level"] = t.level;
    j["big_flag_one_in"] = t.bigFlag.oneIn();
    j["reg_flag_one_in"] = t.regFlag.oneIn();
    j["bonus_flag_one_in"] = t.bonusFlag.oneIn();
    j["big_flag_weight"] = t.bigFlag.numerator;
    j["reg_flag_weight"] = t.regFlag.numerator;
    j["flag_modulus"] = t.bonusFlag.denominator;
    nlohmann::ordered_json roles, recorded;
    for (std::size_t code = 0; code <= kRoleCount; ++code)
        roles[kRoleKeys[code]] = t.roleDraw[code].oneIn();
    for (std::int32_t code = kFirstRole; code <= kLastRole; ++code)
        recorded[kRoleKeys[static_cast<std::size_t>(code)]] = t.roleRate[roleIndex(code)];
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

} // namespace zenoku::analysis
