#pragma once

#include <string_view>

/// The texts of a played run's summary, as the window's status panel shows it and `show`
/// prints it.
namespace zenoku::texts {

inline constexpr std::string_view kSummaryBigCount = "BIG回数:";
inline constexpr std::string_view kSummaryRegCount = "\u3000REG回数:";
/// Each followed by a one-in value.
inline constexpr std::string_view kSummaryBigRate = "\nBIG確率:1/";
inline constexpr std::string_view kSummaryRegRate = "  REG確率:1/";
inline constexpr std::string_view kSummaryPayout = "  機械割:";
inline constexpr std::string_view kSummaryBigStock = "%\nBIGストック:";
inline constexpr std::string_view kSummaryRegStock = "\u3000REGストック:";
inline constexpr std::string_view kSummaryBalance = "\n収支:";
inline constexpr std::string_view kYenUnit = "円";

} // namespace zenoku::texts
