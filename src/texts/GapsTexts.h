#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zenoku::texts {

// ---- 設定判別: the bonus list -------------------------------------------------------------

/// A bonus list that is not one gap per released bonus.
inline std::string gapCountText(std::int32_t releases, std::size_t gaps) {
    return "ボーナス履歴は、BIGとREGの合計（" + std::to_string(releases) +
           "回）と同じ数だけ入れてください（いま" + std::to_string(gaps) + "件）。";
}
/// One line of the bonus list: "3回目 125G".
inline std::string gapItemText(std::size_t index, std::int32_t gap) {
    return std::to_string(index + 1) + "回目 " + std::to_string(gap) + "G";
}

} // namespace zenoku::texts
