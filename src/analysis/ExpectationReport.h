#pragma once

#include "analysis/Expectation.h"

#include <nlohmann/json.hpp>
#include <string>

/// The writers of the 期待値 analyses: the command line, the window and the page print the
/// same JSON and text from the same results.
namespace zenoku::analysis {

/// `since`, `start`, `quit_after`, `closing` (when given), `exchange`, `medals_in_hand`,
/// `games_per_hour`, then the mixed figures (`ev_medals`, `ev_yen`, `ev_yen_se`,
/// `yen_per_hour`, `mean_games`, `mean_normal_games`, `mean_bonus_games`, `p_win`,
/// `p_win_se`, `yen_quantiles` keyed "5".."95", `release_within`), `posterior` (when the level
/// was not given), `per_level` (six objects of the figure keys, level 1 first, each with its
/// `level` and `since_limit`) and `method`.
nlohmann::ordered_json expectJson(const ExpectResult& result);
/// The figures as a few lines of text, each ending in a line feed.
std::string expectText(const ExpectResult& result);

/// An array of one object per table: `level`, `start`, `quit_after`, `exchange`,
/// `target_from` (null when none), `rows` (`since`, `ev_medals`, `ev_yen`, `mean_games`,
/// `best_quit_after`, `ev_medals_best`).
nlohmann::ordered_json zonesJson(const ZonesResult& result);
/// A compact table per level, a row every `step` games (1 or more).
std::string zonesText(const ZonesResult& result, std::int32_t step = 10);
/// One header line, then one tab-separated line per level and G.
std::string zonesTsv(const ZonesResult& result);

/// An array of one object per level: `level`, `start`, `exchange`, `best_quit_after`,
/// `points` (`quit_after`, `ev_medals`, `ev_yen`, `mean_games`).
nlohmann::ordered_json quitCurveJson(const QuitCurveResult& result);
std::string quitCurveText(const QuitCurveResult& result, std::int32_t step = 8);
std::string quitCurveTsv(const QuitCurveResult& result);

} // namespace zenoku::analysis
