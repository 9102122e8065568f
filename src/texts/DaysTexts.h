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

// ---- parts of a sharded request and their merge ------------------------------------------

/// A text that is no part of days at all.
inline constexpr std::string_view kNotDaysPart = "分布のパートファイルではありません。";
/// A part of a version this program does not read.
inline std::string daysPartVersion(std::string_view found, int oldest, int newest) {
    return "パートファイルの版 " + std::string(found) + " は読めません（読めるのは版 " +
           std::to_string(oldest) + "～" + std::to_string(newest) + "）。";
}
/// A part whose contents do not hold together; `why` says where, when known.
inline std::string damagedDaysPart(std::string_view why) {
    if (why.empty()) return "パートファイルが壊れています。";
    return "パートファイルが壊れています（" + std::string(why) + "）。";
}
/// Where a part is damaged: the counts of one of its histograms (`what`: 差枚, 収支, …).
inline std::string partCountsInvalid(std::string_view what) {
    return std::string(what) + "の度数が正しくありません";
}
inline std::string partCountsTooWide(std::string_view what) {
    return std::string(what) + "の度数の幅が広すぎます";
}
inline std::string partCountsNotDays(std::string_view what) {
    return std::string(what) + "の度数の合計が日数と合いません";
}
/// The histograms of a part, as the reasons above name them.
inline constexpr std::string_view kPartFinalMedals = "差枚";
inline constexpr std::string_view kPartYen = "収支";
inline constexpr std::string_view kPartBig = "BIG回数";
inline constexpr std::string_view kPartReg = "REG回数";
inline constexpr std::string_view kPartCheckpoint = "途中経過";
/// Where else a part is damaged.
inline constexpr std::string_view kPartExchangeInvalid = "交換率が正しくありません";
inline constexpr std::string_view kPartStartInvalid = "開始状態が正しくありません";
inline constexpr std::string_view kPartLevelNotPlayed = "打っていない設定の日があります";
inline constexpr std::string_view kPartLevelTwice = "同じ設定が2回あります";
inline constexpr std::string_view kPartDaysInvalid = "日数が正しくありません";
inline constexpr std::string_view kPartCheckpointsInvalid = "途中経過の数が正しくありません";
inline std::string partDaysNotShard(std::uint64_t days, std::uint64_t shardDays) {
    return std::to_string(days) + "日分ありますが、このシャードは" + std::to_string(shardDays) +
           "日です";
}

/// The settings of a part's request, to tell two runs apart:
/// "設定6、8000G、100000日、seed 1、交換率 5.6、朝一、4シャード".
inline std::string partSettings(std::string_view level, std::int32_t plays, std::uint64_t days,
                                std::uint32_t seed, std::string_view exchange, bool kept,
                                std::uint32_t shards) {
    return "設定" + std::string(level) + "、" + std::to_string(plays) + "G、" +
           std::to_string(days) + "日、seed " + std::to_string(seed) + "、交換率 " +
           std::string(exchange) + "、" + (kept ? "据え置き" : "朝一") + "、" +
           std::to_string(shards) + "シャード";
}
/// Nothing to merge.
inline constexpr std::string_view kNoPartsToMerge = "合わせるパートがありません。";
/// "b.json: a.json（…）とは別の実行（…）のパートです。"
inline std::string partOfAnotherRun(std::string_view name, std::string_view settings,
                                    std::string_view firstName, std::string_view firstSettings) {
    return std::string(name) + ": " + std::string(firstName) + "（" + std::string(firstSettings) +
           "）とは別の実行（" + std::string(settings) + "）のパートです。";
}
/// "b.json: a.jsonと同じシャード 1/2 です。"
inline std::string shardTwice(std::string_view name, std::string_view other, std::uint32_t shard,
                              std::uint32_t shards) {
    return std::string(name) + ": " + std::string(other) + "と同じシャード " +
           std::to_string(shard) + "/" + std::to_string(shards) + " です。";
}
/// "シャード 2/3 がありません。"
inline std::string shardMissing(std::uint64_t shard, std::uint32_t shards) {
    return "シャード " + std::to_string(shard) + "/" + std::to_string(shards) + " がありません。";
}

} // namespace zenoku::texts
