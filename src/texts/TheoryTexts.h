#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The texts of the machine's theory: the rows of the 理論値 table and of a run set against
/// it.
namespace zenoku::texts {

/// The caption of the label column of a table.
inline constexpr std::string_view kItemCaption = "項目";
/// A level as a column caption or a bar label: "設定6".
inline std::string levelCaption(int level) {
    return "設定" + std::to_string(level);
}
/// The caption of the window's column of the run on screen.
inline constexpr std::string_view kRunColumnCaption = "このRUN";
/// The window's caption of the theory's figures.
inline constexpr std::string_view kTheoryCaption = "理論値";

/// Units written after a figure.
inline constexpr std::string_view kMedalUnit = "枚";
inline constexpr std::string_view kGameUnit = "G";

/// A rate per normal game of a role or flag: "ベル確率".
inline std::string rateLabel(std::string_view what) {
    return std::string(what) + "確率";
}
inline constexpr std::string_view kBigFlagRate = "BIG確率";
inline constexpr std::string_view kRegFlagRate = "REG確率";
inline constexpr std::string_view kBonusFlagRate = "合成確率";
inline constexpr std::string_view kMissRate = "ハズレ確率";
inline constexpr std::string_view kPayoutRate = "機械割";
inline constexpr std::string_view kBigMeanNet = "BIG平均獲得";
inline constexpr std::string_view kBigMeanGames = "BIG平均G数";
/// The share of BIGs with `phases` JAC phases: "BIG中JAC2回".
inline std::string bigJacPhasesLabel(std::size_t phases) {
    return "BIG中JAC" + std::to_string(phases) + "回";
}
inline constexpr std::string_view kRegNet = "REG獲得";
inline constexpr std::string_view kRegGames = "REG G数";
/// Released bonuses per normal game.
inline constexpr std::string_view kBigReleaseRate = "実BIG確率";
inline constexpr std::string_view kRegReleaseRate = "実REG確率";
inline constexpr std::string_view kSinceBonusMean = "ボーナス間平均";
/// The same mean where the unit is not written in the cells.
inline constexpr std::string_view kSinceBonusMeanGames = "ボーナス間平均G";
/// A quantile of the games between bonuses, its percent already written: "ボーナス間50%点".
inline std::string sinceBonusQuantileLabel(std::string_view percent) {
    return "ボーナス間" + std::string(percent) + "%点";
}
inline constexpr std::string_view kStockMean = "平均ストック";
inline constexpr std::string_view kNoBetRate = "ベットなし";
inline constexpr std::string_view kStockLimit = "ストック打切り";
inline constexpr std::string_view kDroppedMass = "打切り質量";

// ---- a run against the theory ------------------------------------------------------------

inline constexpr std::string_view kBigCount = "BIG回数";
inline constexpr std::string_view kRegCount = "REG回数";
/// A trigger's share of the releases: "RT解除・リプ3連".
inline std::string triggerShareLabel(std::string_view trigger) {
    return "RT解除・" + std::string(trigger);
}
/// The title line of the comparison block: "理論値との比較（設定6）".
inline std::string comparisonTitle(int level) {
    return "理論値との比較（設定" + std::to_string(level) + "）";
}
/// The header line of the comparison block, its columns tab-separated.
inline constexpr std::string_view kComparisonHeader = "項目\t実測値\t理論値\tz";

} // namespace zenoku::texts
