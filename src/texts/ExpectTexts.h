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
/// The large figure: "期待値 +1,234円".
inline std::string expectHeadline(double yen) {
    return "期待値 " + signedYenText(yen);
}
/// The line under it: 時給, the medals and the games to expect.
inline std::string expectDetails(double yenPerHour, double medals, double games) {
    char line[160];
    std::snprintf(line, sizeof line, "時給 %s　差枚 %+.1f枚　平均 %.1fG",
                  signedYenText(yenPerHour).c_str(), medals, games);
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
/// The ゾーン chart's axes.
inline constexpr std::string_view kZoneAxisGames = "あと何Gまで";
inline constexpr std::string_view kZoneAxisChance = "当たる確率";

} // namespace zenoku::texts
