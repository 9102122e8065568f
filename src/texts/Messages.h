#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Every text the program shows its user, in one place: the window and the command line
/// both take them from here.
namespace zenoku::texts {

/// The program's name: the application title and the caption of the toolkit's error box.
inline constexpr std::string_view kApplicationTitle = "ゼノクsim";
/// Caption of the program's own error dialog.
inline constexpr std::string_view kErrorCaption = "エラー";

// ---- the start command's input checks ----------------------------------------------------

inline constexpr std::string_view kPlaysBelowOne = "Play数は、1以上にしてください。";
inline constexpr std::string_view kRunsBelowOne = "Sim回数は、1以上にしてください。";
inline constexpr std::string_view kLevelOutOfRange = "設定は、1～6または?にしてください。";
inline constexpr std::string_view kPlaysTooLarge =
    "Play数が大きすぎます。この環境のメモリには記録しきれません。";
/// The conversion message for a text that is not an integer: "'<text>' は整数ではありません".
inline std::string notAnInteger(std::string_view text) {
    std::string m = "'";
    m += text;
    m += "' は整数ではありません";
    return m;
}

// ---- runs and batches (first status panel) -----------------------------------------------

inline constexpr std::string_view kRunning = "シミュレーション実行中・・・";
inline constexpr std::string_view kRunDone = "シミュレーション完了";
/// The notice under the level box after a run with a hidden level.
inline constexpr std::string_view kHiddenLevelNotice = "終了時に設定が確認できます。";
inline constexpr std::string_view kBatchFailed = "エラーにより強制終了しました。";
/// Followed directly by the full file name.
inline constexpr std::string_view kSaving = "シミュレーションファイルに保存中。";
inline constexpr std::string_view kSaved = "シミュレーションファイルに保存完了";
/// Shown when memory runs out during a run.
inline constexpr std::string_view kOutOfMemory = "メモリが不足しています。";

// ---- ".sim" files ------------------------------------------------------------------------

/// The file type as users see it.
inline constexpr std::string_view kSimFileTypeName = "ゼノクsimファイル";
inline constexpr std::string_view kLoading = "シミュレーションファイルを読み込み中・・・";
inline constexpr std::string_view kLoaded = "シミュレーションファイルの読み込み完了";
inline constexpr std::string_view kLoadStopped = "シミュレーションファイルの読み込み中断";
inline constexpr std::string_view kNotSimFile = "このファイルは、ゼノクsimファイルではありません。";
inline constexpr std::string_view kNoRecords =
    "このファイルには、表示できるプレイ記録がありません。";
inline constexpr std::string_view kCannotOpen = "ファイルを開けませんでした。";
inline constexpr std::string_view kReadFailed = "ファイルを読み込めませんでした。";
inline constexpr std::string_view kCannotCreate = "ファイルを作成できませんでした。";
inline constexpr std::string_view kWriteFailed =
    "ファイルに書き込めませんでした。ファイルは変更されていません。";

// ---- charts and lists taken out of the program (context menus) ---------------------------

/// Returns a zoomed or scrolled chart to the view of everything.
inline constexpr std::string_view kFullView = "全体表示";
inline constexpr std::string_view kSaveImage = "画像として保存…";
inline constexpr std::string_view kSaveCsv = "CSVで保存…";
inline constexpr std::string_view kSaveJson = "JSONで保存…";
/// File types of the export dialogs, as users see them.
inline constexpr std::string_view kPngFileTypeName = "PNG画像";
inline constexpr std::string_view kSvgFileTypeName = "SVG画像";
inline constexpr std::string_view kCsvFileTypeName = "CSVファイル";
inline constexpr std::string_view kJsonFileTypeName = "JSONファイル";

// ---- the setting estimate ----------------------------------------------------------------

/// When no calibration table covers an estimate this sharp.
inline constexpr std::string_view kReliabilityUnknown =
    "信頼度: この確からしさの判定は、試算に例が少なく目安がありません。";
/// When the released count is one that the simulated days of no level showed: the estimate
/// then rests on how fast the chances fall beyond them.
inline constexpr std::string_view kReliabilityUnseenCount =
    "信頼度: この回数は、どの設定の試算でもほとんど出なかった数です。判定は目安になりません。";
/// How often an estimate as sharp as this one was right in simulated days of `plays` games:
/// "信頼度: 高い（2000ゲームの試算では、同じくらいの確からしさの判定が
/// 10回中およそ9回当たりました）".
inline std::string reliabilityText(double accuracy, int plays) {
    const char* word = accuracy >= 0.9   ? "高い"
                       : accuracy >= 0.7 ? "やや高い"
                       : accuracy >= 0.5 ? "五分五分より上"
                       : accuracy >= 0.3 ? "低い"
                                         : "とても低い";
    const int tenths = static_cast<int>(accuracy * 10 + 0.5);
    std::string m = "信頼度: ";
    m += word;
    m += "（";
    m += std::to_string(plays);
    m += "ゲームの試算では、同じくらいの確からしさの判定が 10回中およそ";
    m += std::to_string(tenths);
    m += "回当たりました）";
    return m;
}

// ---- the analysis window -----------------------------------------------------------------

inline constexpr std::string_view kAnalysisTitle = "分析 - ゼノクsim";
/// 設定判別: hall counts that cannot be.
inline constexpr std::string_view kReleasesAboveGames =
    "BIGとREGの合計は、ゲーム数以下にしてください。";
inline constexpr std::string_view kGamesBelowOne = "ゲーム数は、1以上にしてください。";
inline constexpr std::string_view kBonusCountNegative = "BIGとREGは、0以上にしてください。";
inline constexpr std::string_view kPriorAllZero =
    "事前分布の重みは、どれか1つを0より大きくしてください。";
/// 設定判別: no level the prior allows can give what was seen, so the bars show the prior.
inline constexpr std::string_view kEstimateInconsistent =
    "事前分布で重みのあるどの設定でも、この数字は出ません。棒は事前分布のままです。";
/// Where the history-mode estimate stands before a run is shown.
inline constexpr std::string_view kNoRunShown =
    "メインウィンドウでRUNを表示すると、プレイ履歴全体からの判別がここに出ます。";
/// The level of a shown run played with "?", until 設定確認 reveals it.
inline constexpr std::string_view kLevelHidden =
    "このRUNの設定は隠されています（メインウィンドウの設定確認で表示されます）。";
/// After 設定確認: "このRUNの設定: 設定6".
inline std::string revealedLevelText(int level) {
    return "このRUNの設定: 設定" + std::to_string(level);
}
/// 分布: the inputs and the state of the days.
inline constexpr std::string_view kExchangeRateInvalid =
    "交換率は、100円あたりのメダル数を0より大きい数（5.6など）で入れてください。";
inline constexpr std::string_view kSeedInvalid = "シードは、0～4294967295の整数にしてください。";
/// 日数 outside 1..`most`.
inline std::string daysOutOfRange(std::uint64_t most) {
    return "日数は、1～" + std::to_string(most) + "にしてください。";
}
inline constexpr std::string_view kDaysRunning = "分布を計算中・・・";
inline constexpr std::string_view kDaysDone = "分布の計算完了";
inline constexpr std::string_view kDaysStopped = "中止しました。表示は前の結果のままです。";
/// The days could not be played to the end: memory ran out, or another failure.
inline constexpr std::string_view kDaysOutOfMemory =
    "メモリが不足したため中止しました。表示は前の結果のままです。";
inline constexpr std::string_view kDaysFailed =
    "エラーにより中止しました。表示は前の結果のままです。";
/// 分布 of days whose machine has played long before each day: its stock is kept (据え置き).
/// Days on a fresh machine have no such mark.
inline constexpr std::string_view kDaysKeptStart = "据え置き";

// ---- 期待値 (expect, zones, quit-curve) -------------------------------------------------

inline constexpr std::string_view kSinceNegative = "ゲーム数（G）は、0以上にしてください。";
inline constexpr std::string_view kQuitAfterNegative = "ヤメ時（X）は、0以上にしてください。";
inline constexpr std::string_view kClosingNegative =
    "閉店までのゲーム数（T）は、0以上にしてください。";
inline constexpr std::string_view kMedalsInHandNegative =
    "持ちメダル（K）は、0以上にしてください。";
inline constexpr std::string_view kGamesPerHourNotPositive =
    "1時間あたりのゲーム数（H）は、0より大きくしてください。";
inline constexpr std::string_view kTrialsBelowOne = "試行回数は、1以上にしてください。";
inline constexpr std::string_view kExpectLevelOutOfRange = "設定は、1～6にしてください。";
inline constexpr std::string_view kExpectLevelOrAll = "設定は、1～6またはallにしてください。";
inline constexpr std::string_view kStartInvalid =
    "開始状態は、running（稼働中）またはfresh（朝一）にしてください。";
inline constexpr std::string_view kLevelAndPrior =
    "設定（--level）と事前分布・当日の数字（--prior, --games …）は、どちらか一方にしてください。";
inline constexpr std::string_view kCountsIncomplete =
    "当日の数字は、--games・--big・--regをそろえて入れてください。";
inline constexpr std::string_view kStepBelowOne = "表の間隔（--step）は、1以上にしてください。";
inline constexpr std::string_view kNoLevelGiven = "設定を1つ以上選んでください。";
inline constexpr std::string_view kLevelRepeated = "同じ設定が2回以上選ばれています。";
/// A quit rule above the searched range: "ヤメ時（X）は、512以下にしてください。".
inline std::string quitAfterTooLarge(int max) {
    return "ヤメ時（X）は、" + std::to_string(max) + "以下にしてください。";
}
/// A counter beyond the range shown exactly:
/// "G=3000は表示範囲を超えています（設定1では2456まで）。".
inline std::string sinceBeyondLimit(int since, int level, int limit) {
    return "G=" + std::to_string(since) + "は表示範囲を超えています（設定" + std::to_string(level) +
           "では" + std::to_string(limit) + "まで）。";
}

/// Headings and labels of the 期待値 reports.
inline constexpr std::string_view kExpectTitle = "期待値";
inline constexpr std::string_view kZonesTitle = "天井・ゾーン期待値";
inline constexpr std::string_view kQuitCurveTitle = "ヤメ時ごとの期待値（ボーナス直後から）";
inline constexpr std::string_view kStartRunning = "稼働中";
inline constexpr std::string_view kStartFresh = "朝一（リセット後）";
inline constexpr std::string_view kUntilBonus = "当たりまで・即ヤメ";
inline constexpr std::string_view kColumnLevel = "設定";
inline constexpr std::string_view kColumnPosterior = "確率";
inline constexpr std::string_view kColumnEvMedals = "期待値(枚)";
inline constexpr std::string_view kColumnEvYen = "期待値(円)";
inline constexpr std::string_view kColumnYenPerHour = "時給(円)";
inline constexpr std::string_view kColumnMeanGames = "平均G数";
inline constexpr std::string_view kColumnSince = "G";
inline constexpr std::string_view kColumnBestQuitAfter = "最適X";
inline constexpr std::string_view kColumnEvMedalsBest = "最適X(枚)";
inline constexpr std::string_view kColumnQuitAfter = "X";
inline constexpr std::string_view kColumnPWin = "勝率";
inline constexpr std::string_view kReleaseWithin = "次の当たりまで";
inline constexpr std::string_view kMixedLabel = "合計";
inline constexpr std::string_view kNoTarget =
    "狙い目: なし（どのGからも期待値はプラスになりません）";
/// "狙い目: 1277G以上".
inline std::string targetFromText(int since) {
    return "狙い目: " + std::to_string(since) + "G以上";
}

} // namespace zenoku::texts
