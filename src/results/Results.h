#pragma once

#include "history/PlayHistory.h"
#include "results/ChartData.h"
#include "results/ResultLists.h"
#include "results/RunStatistics.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zenoku {

/// Everything the window shows for one run, as plain data.
struct Results {
    std::shared_ptr<const PlayHistory> history; ///< the shown run
    RunStatistics statistics;
    std::vector<BonusRecord> bonuses; ///< per-bonus values, in play order
    std::string summary;              ///< the four-line summary, no final line feed
    ResultListTexts gameList;         ///< per-game list, rows formatted on request
    std::vector<TextRow> bonusRows;   ///< 5 cells, or 4 while the medals won are unknown
    std::vector<TextRow> roleRows;    ///< 7 rows of 4 cells
    std::vector<TextRow> triggerRows; ///< 4 rows of 3 cells
    ChartData charts;
};

/// Builds every result of the run that `history` holds. Returns nothing when the history
/// cannot be shown (no entry, or a last TotalPlays below 1). A pure function: the same
/// history gives the same results.
std::optional<Results> buildResults(std::shared_ptr<const PlayHistory> history);

} // namespace zenoku
