#pragma once

#include "results/Results.h"
#include "results/TableWriter.h"

#include <iosfwd>

namespace zenoku {

/// The four result lists, in the order of the window's tabs.
enum class ResultList { Games, Bonuses, Roles, Triggers };

/// Writes one result list of `results`: the column captions, then every row as the list
/// shows it (the per-game list row by row from the history, without holding its texts).
void writeResultList(std::ostream& out, const Results& results, ResultList list,
                     TableWriter::Format format);

} // namespace zenoku
