#pragma once

#include <string>
#include <string_view>

/// The command line's error lines. Each is written "zenoku-sim-cli: <what>: <message>", where
/// <what> names the option or the file the message is about; the option names themselves stay
/// as they are typed.
namespace zenoku::texts {

/// After a usage error: where the command's use is told.
inline std::string seeHelp(std::string_view program, std::string_view command) {
    std::string m = "（使い方: ";
    m += program;
    if (!command.empty()) {
        m += ' ';
        m += command;
    }
    m += " --help）";
    return m;
}

inline std::string unknownCommand(std::string_view name) {
    return "'" + std::string(name) + "' というコマンドはありません。";
}
inline std::string unknownOption(std::string_view name) {
    return "'" + std::string(name) + "' というオプションはありません。";
}
inline std::string unexpectedArgument(std::string_view text) {
    return "余分な引数 '" + std::string(text) + "' があります。";
}
inline constexpr std::string_view kNeedsValue = "値を指定してください。";
inline constexpr std::string_view kRequired = "この指定は省けません。";
inline constexpr std::string_view kBadOption = "この指定は使えません。";
/// A value outside a fixed set of words: "'xml' は使えません。text、json のどれかにしてください。"
inline std::string notAChoice(std::string_view value, std::string_view choices) {
    return "'" + std::string(value) + "' は使えません。" + std::string(choices) +
           " のどれかにしてください。";
}
/// An option that goes only with another, or not with another.
inline std::string goesOnlyWith(std::string_view other) {
    return std::string(other) + " と一緒に指定してください。";
}
inline std::string doesNotGoWith(std::string_view other) {
    return std::string(other) + " とは一緒に指定できません。";
}

// ---- values ---------------------------------------------------------------------------------

/// A count that must be a whole number of at least `least`: "'abc' は1以上の整数ではありません。"
inline std::string notACount(std::string_view value, long long least) {
    return "'" + std::string(value) + "' は" + std::to_string(least) + "以上の整数ではありません。";
}
/// A count with an upper bound too: "'0' は1～9999の整数ではありません。"
inline std::string notACountWithin(std::string_view value, long long least, long long most) {
    return "'" + std::string(value) + "' は" + std::to_string(least) + "～" + std::to_string(most) +
           "の整数ではありません。";
}
inline constexpr std::string_view kNeedsFileName = "ファイル名を指定してください。";
inline constexpr std::string_view kShardInvalid =
    "K/N（N個に分けたうちのK番目、1 ≤ K ≤ N）で指定してください。";
inline constexpr std::string_view kGapsInvalid =
    "ボーナス間ゲーム数を、カンマで区切った整数（310,95,402 など）で指定してください。";
inline constexpr std::string_view kHiddenLevelHasNoTheory =
    "隠した設定（?）には理論値がありません。1～6にしてください。";
inline constexpr std::string_view kTheoryWithBatch =
    "--theory は、要約を表示するときだけ使えます（--runs と --out で書き出すときは使えません）。";
inline constexpr std::string_view kEstimateNeedsInput =
    "--games、--big、--reg の3つか、.simファイルを指定してください。";
inline constexpr std::string_view kNeedsSimFile = ".simファイルを指定してください。";
/// A file played at a level that has no theory.
inline std::string levelHasNoTheory(int level) {
    return "設定" + std::to_string(level) +
           "で遊技されたファイルです。理論値は設定1～6にしかありません。";
}

} // namespace zenoku::texts
