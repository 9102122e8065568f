#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace zenoku::texts {

// ---- the 期待値 tab ----------------------------------------------------------------------

/// A yen amount with its sign and thousands separators: "+1,234円", "-560円".
inline std::string signedYenText(double yen) {
    const long long v = std::llround(yen);
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string text = v < 0 ? "-" : "+";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text + "円";
}
/// The 期待値 tab's inputs and buttons.
inline constexpr std::string_view kSinceLabel = "データカウンタ G";
inline constexpr std::string_view kStartLabel = "台の状態";
inline constexpr std::string_view kBoxStartRunning = "前から稼働";
inline constexpr std::string_view kBoxStartFresh = "朝一";
inline constexpr std::string_view kLevelLabel = "設定";
inline constexpr std::string_view kLevelUnknown = "不明";
inline constexpr std::string_view kPriorLabel = "事前分布";
inline constexpr std::string_view kPriorUniform = "一様";
inline constexpr std::string_view kPriorTypical = "通常営業";
inline constexpr std::string_view kPriorEvent = "イベント";
inline constexpr std::string_view kTodayCounts = "今日の数字";
inline constexpr std::string_view kFillFromRun = "このRUNの数字を入れる";
inline constexpr std::string_view kQuitAfterLabel = "ヤメ時（当たり後 X G）";
/// X = 0: quit at the next bonus.
inline constexpr std::string_view kUntilRelease = "当たりまで";
inline constexpr std::string_view kExchangeLabel = "交換率";
/// The offered rates; typed ones may carry the same words, which are read past.
inline constexpr std::string_view kRateEven = "等価 5.0";
inline constexpr std::string_view kRate56 = "5.6枚";
inline constexpr std::string_view kRate60 = "6.0枚";
inline constexpr std::string_view kRateEvenWord = "等価";
inline constexpr std::string_view kRateMedalsWord = "枚";
inline constexpr std::string_view kMedalsLabel = "持ちメダル";
inline constexpr std::string_view kPerHourLabel = "時速（G/時）";
/// 閉店まで with its keyboard key (Alt+C).
inline constexpr std::string_view kClosingLabelWithKey = "閉店まで(&C)";
/// The name the 期待値 figures' files start with.
inline constexpr std::string_view kExpectExportName = "期待値";
/// The large figure while there is none.
inline constexpr std::string_view kExpectNone = "期待値 –";
/// The large figure: "期待値 +1,234円", and when it was played, its standard error:
/// "期待値 +1,234円（±56円）".
inline std::string expectHeadline(double yen, double yenSe = 0) {
    std::string s = "期待値 " + signedYenText(yen);
    if (yenSe > 0) s += "（±" + signedYenText(yenSe).substr(1) + "）";
    return s;
}
/// The line under it: 時給, the medals and the games to expect, the medals' standard error
/// when they were played.
inline std::string expectDetails(double yenPerHour, double medals, double games,
                                 double medalsSe = 0) {
    char se[48] = "";
    if (medalsSe > 0) std::snprintf(se, sizeof se, "（±%.1f枚）", medalsSe);
    char line[200];
    std::snprintf(line, sizeof line, "時給 %s　差枚 %+.1f枚%s　平均 %.1fG",
                  signedYenText(yenPerHour).c_str(), medals, se, games);
    return line;
}
/// 設定 不明: what the figures were mixed by.
inline std::string expectPosteriorText(const double* posterior, int levels) {
    std::string s = "設定の見込み";
    for (int i = 0; i < levels; ++i) {
        char part[32];
        std::snprintf(part, sizeof part, "　%d: %.1f%%", i + 1, 100.0 * posterior[i]);
        s += part;
    }
    return s;
}
/// The figures that are played from drawn states: P(勝ち) with its standard error and the yen
/// quantiles, "P(勝ち) 48.2%（±0.4%）　収支 5%: -12,000円 …"; while they are being played, a
/// note that they are coming.
inline std::string expectPlayedText(double pWin, double pWinSe, const double* quantiles,
                                    const int* percents, int count) {
    char head[64];
    std::snprintf(head, sizeof head, "P(勝ち) %.1f%%（±%.1f%%）", 100.0 * pWin, 100.0 * pWinSe);
    std::string s = head;
    s += "　収支";
    for (int i = 0; i < count; ++i)
        s += "　" + std::to_string(percents[i]) + "%: " + signedYenText(quantiles[i]);
    return s;
}
inline constexpr std::string_view kExpectPlaying = "P(勝ち)と収支の分位点を計算中…";
/// The ゾーン chart's title and axes.
inline constexpr std::string_view kZoneChartTitle = "ゾーン（次の当たりまで）";
inline constexpr std::string_view kZoneAxisGames = "あと何Gまで";
inline constexpr std::string_view kZoneAxisChance = "当たる確率";
/// The chart of 期待値 against the counter G, one line per level.
inline constexpr std::string_view kSinceChartTitle = "期待値とデータカウンタ";
inline constexpr std::string_view kSinceAxis = "データカウンタ G";
inline constexpr std::string_view kYenAxis = "期待値（円）";
/// The ヤメ時 chart: 期待値 right after a bonus against the quit rule X.
inline constexpr std::string_view kQuitChartTitle = "ヤメ時（当たり直後から）";
inline constexpr std::string_view kQuitAxis = "ヤメ時 X（当たり後 G）";
/// The name of one level's line: "設定3".
inline std::string levelLineName(int level) {
    return "設定" + std::to_string(level);
}
/// The bold line of an unknown level, mixed by the chances of the levels.
inline constexpr std::string_view kMixedLineName = "不明（見込みで加重）";
/// While the lines of every level are worked out.
inline constexpr std::string_view kCurvesComputing = "設定ごとの曲線を計算中…";
/// The readout of a chart at one point: "G 800" then a line per shown line, "設定1 -200円".
inline std::string chartPointHead(std::string_view axis, int x) {
    return std::string(axis) + " " + std::to_string(x);
}
inline std::string chartPointLine(std::string_view name, double yen) {
    return std::string(name) + "　" + signedYenText(yen);
}
/// The 閉店まで box: games of any kind left before the hall closes, empty for none.
inline constexpr std::string_view kClosingNone = "なし";
inline constexpr std::string_view kClosingUnit = "G";

// ---- how the 期待値 figures were found (the reports' 方法 line and JSON `method`) -------------

inline constexpr std::string_view kMethodExact =
    "厳密: データカウンタの裏にある状態（ストック数・カウントダウン残り・トリガー・リプレイ連続・"
    "次ゲームのベット）の分布を機械の抽選テーブルから1Gずつ求め、期待差枚・G数・次の当たりまでの"
    "確率はそこから、ボーナス後に残るストックの価値はストック数の連鎖（95個まで区別、それ以上は95"
    "として誤差1e-10枚未満）を解いて求めています。円は差枚を交換率で換算した値です。";
/// A counter beyond what a level shows exactly.
inline std::string methodBeyondLimit(int since, int level, int limit) {
    return "G=" + std::to_string(since) + "は設定" + std::to_string(level) +
           "で厳密に示せる範囲（" + std::to_string(limit) +
           "Gまで）を超えるため、その上限の値です（ストックなし・フラグ待ち）。";
}
/// Nothing was played: what is missing.
inline std::string methodNotPlayed(bool offEvenRate) {
    std::string s = "P(勝ち)と円の分位点は計算していません（null）。";
    if (offEvenRate) s += "等価以外で現金で借りたメダルの損は含みません。";
    return s;
}
/// What was played from drawn states, and how many.
inline std::string methodPlayed(unsigned seed, unsigned long long trials,
                                unsigned long long minPerLevel, unsigned long long refused,
                                unsigned long long kept, double pWinSe) {
    char se[32];
    std::snprintf(se, sizeof se, "%.4f", pWinSe);
    return "シミュレーション（シード" + std::to_string(seed) + "、" + std::to_string(trials) +
           "回を設定の重みで配分し、各設定最低" + std::to_string(minPerLevel) +
           "回）: ボーナス終了時のストックを長期の分布から引き（朝一はストックなし）、機械自身が"
           "通常ゲームを回して、Gに届く前に当たったものは捨てます（" +
           std::to_string(refused) +
           "）。長いハマリはまれなので、32Gごとに乱数を替えた複製に分け（重みは等分）、どのGでも"
           "ほぼ同じ数がGに届きます（" +
           std::to_string(kept) +
           "）。Gに届いた状態はカウンタの裏の厳密な分布に従い（重み付き）、そこからルールどおりに打"
           "って最低収支を追います。標準誤差は最初の1回ごとにまとめて求めています。シミュレーション"
           "し"
           "た値: P(勝ち)（標準誤差 " +
           se + "）、円の分位点";
}
/// The played figures with a closing time.
inline std::string methodClosing(int closing, double medalsSe, double yenSe) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "、閉店まで%dGでの期待差枚（標準誤差 %.2f枚）・期待値(円)（標準誤差 %.1f円）・G数"
                  "（次の当たりまでの確率は閉店なしの厳密値）",
                  closing, medalsSe, yenSe);
    return line;
}
/// The played loss on medals bought with cash off 等価.
inline std::string methodCashLoss(double yenSe) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "、現金で20円ずつ借りたメダルの損（期待値(円)の標準誤差 %.1f円）", yenSe);
    return line;
}
/// Under a zone table or a ヤメ時 curve played off 等価; `split`: long stretches were split.
inline std::string tablePlayedNote(unsigned long long plays, unsigned seed, double largestSe,
                                   int settledFrom, bool split) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "期待値(円)のうち現金で借りたメダルの損はシミュレーション（%llu回、シード%u%s、"
                  "標準誤差 最大±%.0f円）。",
                  plays, seed, split ? "、長いハマリは分割して追跡" : "", largestSe);
    std::string s = line;
    if (settledFrom >= 0)
        s += "G=" + std::to_string(settledFrom) +
             "以降はカウンタの裏の状態が極限の分布（ストックなし・フラグ待ち）なので、どの値もそのG"
             "と同じです。";
    return s;
}

} // namespace zenoku::texts
