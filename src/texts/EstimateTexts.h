#pragma once

#include <string>
#include <string_view>

/// The texts of 設定判別: the report's lines, the window's labels and the captions of its
/// exports.
namespace zenoku::texts {

/// What the estimate was made from, by mode.
inline constexpr std::string_view kFromHallCounts = "ホールの数字から";
inline constexpr std::string_view kFromHallCountsAndGaps = "ホールの数字とボーナス間ゲーム数から";
inline constexpr std::string_view kFromHistory = "プレイ履歴全体から";
/// How the machine started, for the counts of the hall.
inline constexpr std::string_view kFreshMachine = "朝一の台（ストックなし）";
inline constexpr std::string_view kRunningMachine = "前から長く稼働していた台";
/// The prior by its name ("uniform", "typical", "event", "custom"), as the window's prior box
/// names it.
inline std::string_view priorCaption(std::string_view name) {
    if (name == "uniform") return "一様";
    if (name == "typical") return "通常営業";
    if (name == "event") return "イベント";
    return "カスタム";
}
/// The first line of the text report: "設定判別（ホールの数字から）: 8000G　BIG 22　REG 11　
/// 朝一の台（ストックなし）　事前分布 一様"; `start` empty where it does not apply.
inline std::string estimateHeading(std::string_view from, long long games, long long big,
                                   long long reg, std::string_view start, std::string_view prior) {
    std::string m = "設定判別（" + std::string(from) + "）: " + std::to_string(games) + "G　BIG " +
                    std::to_string(big) + "　REG " + std::to_string(reg);
    if (!start.empty()) m += "　" + std::string(start);
    m += "　事前分布 " + std::string(prior);
    return m;
}
/// Captions of P(level ≥ 5) and P(level ≥ 4), each followed by a percentage.
inline constexpr std::string_view kLevel5OrMore = "P(設定5以上) ";
inline constexpr std::string_view kLevel4OrMore = "P(設定4以上) ";
/// In place of the percentage while there is no estimate.
inline constexpr std::string_view kNoFigure = "–";
/// "最も確からしい設定 6".
inline std::string bestLevelText(int level) {
    return "最も確からしい設定 " + std::to_string(level);
}

/// Captions of the posterior's table and of the exports' file names.
inline constexpr std::string_view kLevelCaption = "設定";
inline constexpr std::string_view kPosteriorCaption = "事後確率";
inline constexpr std::string_view kHallExportName = "設定判別_ホール";
inline constexpr std::string_view kHistoryExportName = "設定判別_履歴";

// ---- what is wrong with the counts of a hall or a prior -----------------------------------

inline constexpr std::string_view kGamesBelowOne = "ゲーム数は、1以上にしてください。";
inline constexpr std::string_view kBonusCountNegative = "BIGとREGの回数は、0以上にしてください。";
/// "ボーナス間ゲーム数は、ボーナス1回に1つずつ（BIG+REG = 2個）にしてください（今は1個）。"
inline std::string gapsPerBonus(long long releases, unsigned long long gaps) {
    return "ボーナス間ゲーム数は、ボーナス1回に1つずつ（BIG+REG = " + std::to_string(releases) +
           "個）にしてください（今は" + std::to_string(gaps) + "個）。";
}
inline constexpr std::string_view kGapBelowOne =
    "ボーナス間ゲーム数は、どれも1以上にしてください。";
inline constexpr std::string_view kGapsAboveGames =
    "ボーナス間ゲーム数の合計は、ゲーム数以下にしてください。";
/// A prior that is neither a name nor six weights: "'typicall' は使えません。uniform、typical、
/// event か、6つの重み w1,...,w6 にしてください（今は1項目）。"
inline std::string priorInvalid(std::string_view text, unsigned long long fields) {
    return "'" + std::string(text) +
           "' は使えません。uniform、typical、event か、6つの重み w1,...,w6 にしてください（今は" +
           std::to_string(fields) + "項目）。";
}
/// "設定4の重み 'x' は数ではありません。"
inline std::string weightNotANumber(int level, std::string_view text) {
    return "設定" + std::to_string(level) + "の重み '" + std::string(text) +
           "' は数ではありません。";
}
/// "設定4の重み -1 は負の数です。重みは0以上にしてください。"
inline std::string weightNegative(int level, std::string_view text) {
    return "設定" + std::to_string(level) + "の重み " + std::string(text) +
           " は負の数です。重みは0以上にしてください。";
}
inline constexpr std::string_view kWeightsTooLarge = "重みが大きすぎて合計できません。";

// ---- how well calibrated the estimate is ---------------------------------------------------

/// The first line of the calibration report: "設定判別の較正（ホールの数字から）: 8000G ×
/// 20000日　事前分布 一様　seed 1", then the machine's start where it was running and
/// "（中止）" where the days were stopped.
inline std::string calibrationHeading(std::string_view from, long long plays,
                                      unsigned long long days, std::string_view prior,
                                      unsigned seed, std::string_view start, bool stopped) {
    std::string m = "設定判別の較正（" + std::string(from) + "）: " + std::to_string(plays) +
                    "G × " + std::to_string(days) + "日　事前分布 " + std::string(prior) +
                    "　seed " + std::to_string(seed);
    if (!start.empty()) m += "　" + std::string(start);
    if (stopped) m += "（中止）";
    return m;
}
/// The two columns of the calibration report: the estimate, and the count-only binomial
/// baseline.
inline constexpr std::string_view kCalibrationColumns = "指標\tこの判別\t二項（回数のみ）";
inline constexpr std::string_view kLogLoss = "対数損失";
inline constexpr std::string_view kBrier = "ブライアスコア";
inline constexpr std::string_view kTopAccuracy = "最有力の設定の的中率";
inline constexpr std::string_view kLevel5Accuracy = "設定5以上の判定の的中率";
inline constexpr std::string_view kExpectedCalibrationError = "ECE（10区間）";
/// The titles of the two reliability tables.
inline constexpr std::string_view kReliabilityOfEstimate =
    "信頼性（この判別）: 最有力の事後確率の区間\t日数\t予測の平均\t実際の的中率";
inline constexpr std::string_view kReliabilityOfBaseline =
    "信頼性（二項・回数のみ）: 最有力の事後確率の区間\t日数\t予測の平均\t実際の的中率";

} // namespace zenoku::texts
