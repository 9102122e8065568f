#pragma once

#include "analysis/Days.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zenoku::analysis {

/// The partial result of one shard of a days request: the request and its exact counts,
/// as a small JSON text. Parts of all shards of a request merge into the result of the
/// whole request.
///
/// Layout (version 1): {"format": "zenoku-days-part", "version": 1, "seed", "level" (0 for
/// a hidden level), "plays", "days", "exchange": [numerator, denominator], "shard",
/// "shards", "levels": [{"level", "days", "final_medals", "yen", "big", "reg", "fan"}]},
/// each histogram as {"first": value, "counts": [...]} with a negative entry −k standing
/// for k zero counts.
inline constexpr int kDaysPartVersion = 1;

std::string daysPartText(const DaysResult& result);

/// Reads a part. On failure, the reason (the text is no part, of another version, or its
/// counts do not add up).
std::variant<DaysResult, std::string> parseDaysPart(std::string_view text);

/// Adds up the parts of one request: they must have the same seed, level, plays, days,
/// exchange rate and number of shards, and be exactly the shards 1..N once each. The
/// result is that of the unsharded request. On failure, the reason, naming the parts by
/// `names` (one per part).
std::variant<DaysResult, std::string> mergeDaysParts(const std::vector<DaysResult>& parts,
                                                     const std::vector<std::string>& names);

} // namespace zenoku::analysis
