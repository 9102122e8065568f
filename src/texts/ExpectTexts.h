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

} // namespace zenoku::texts
