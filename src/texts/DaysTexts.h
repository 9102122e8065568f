#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The texts of 分布, many independent days: the report's lines, its tables' captions and
/// what is wrong with a request.
namespace zenoku::texts {

// ---- the request -------------------------------------------------------------------------

/// "日数は、1～10000000にしてください。"
inline std::string daysOutOfRange(std::uint64_t maxDays) {
    return "日数は、1～" + std::to_string(maxDays) + "にしてください。";
}
/// A days start that is neither fresh nor kept.
inline constexpr std::string_view kDaysStartInvalid =
    "開始状態は、fresh（朝一）またはkept（据え置き）にしてください。";
/// "シャードは、K/N（1 ≤ K ≤ N ≤ 10000000）にしてください。"
inline std::string shardOutOfRange(std::uint64_t maxDays) {
    return "シャードは、K/N（1 ≤ K ≤ N ≤ " + std::to_string(maxDays) + "）にしてください。";
}

// ---- the report --------------------------------------------------------------------------

/// The first line of the text report: "設定6　8000G × 100000日　seed 1　交換率 5.6枚/100円".
inline std::string daysHeading(std::string_view level, std::int32_t plays, std::uint64_t days,
                               std::uint32_t seed, std::string_view exchange) {
    return "設定" + std::string(level) + "　" + std::to_string(plays) + "G × " +
           std::to_string(days) + "日　seed " + std::to_string(seed) + "　交換率 " +
           std::string(exchange) + "枚/100円";
}
/// The summary's first line, each share already written as a percentage.
inline std::string winRateLine(std::string_view win, std::string_view medalsBelowZero,
                               std::string_view yenBelowZero) {
    return "勝率 " + std::string(win) + "　差枚マイナス " + std::string(medalsBelowZero) +
           "　収支マイナス " + std::string(yenBelowZero);
}
/// "平均機械割 101.23% ± 0.05%（標準偏差 5.10%）", the numbers already written.
inline std::string payoutLine(std::string_view mean, std::string_view se, std::string_view sd) {
    return "平均機械割 " + std::string(mean) + "% ± " + std::string(se) + "%（標準偏差 " +
           std::string(sd) + "%）";
}
/// "BIG 平均 22.10回（1/362.0）　REG 平均 10.00回（1/800.0）", the numbers already written.
inline std::string bonusesLine(std::string_view bigMean, std::string_view bigOneIn,
                               std::string_view regMean, std::string_view regOneIn) {
    return "BIG 平均 " + std::string(bigMean) + "回（1/" + std::string(bigOneIn) + "）　REG 平均 " +
           std::string(regMean) + "回（1/" + std::string(regOneIn) + "）";
}
/// The title of the text histogram of the final medals.
inline constexpr std::string_view kMedalsHistogramTitle = "差枚の分布";
/// The title of the per-level table of a hidden level.
inline constexpr std::string_view kByLevelTitle = "設定別";

/// Captions of the quantile table: its corner, a quantile ("5%") and its rows.
inline constexpr std::string_view kQuantileCaption = "分位点";
inline std::string percentCaption(std::uint32_t percent) {
    return std::to_string(percent) + "%";
}
inline constexpr std::string_view kMedalsRow = "差枚";
inline constexpr std::string_view kYenRow = "収支(円)";
inline constexpr std::string_view kBigRow = "BIG";
inline constexpr std::string_view kRegRow = "REG";

/// Captions of the per-level table.
inline constexpr std::string_view kLevelColumn = "設定";
inline constexpr std::string_view kDaysColumn = "日数";
inline constexpr std::string_view kWinRateColumn = "勝率";
inline constexpr std::string_view kPayoutMeanColumn = "平均機械割";
inline constexpr std::string_view kStandardErrorColumn = "SE";
inline constexpr std::string_view kMedalsMedianColumn = "差枚中央値";

/// Captions of the yen histogram's table.
inline constexpr std::string_view kYenLowColumn = "下限(円)";
inline constexpr std::string_view kYenHighColumn = "上限(円)";

/// The caption of the fan chart table's game column.
inline constexpr std::string_view kFanGameColumn = "play";

} // namespace zenoku::texts
