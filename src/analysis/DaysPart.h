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
///
/// Version 2 adds "start" after "shards": "fresh" or "kept" (a machine that has played long
/// before each day). Days on fresh machines are still written as version 1, byte for byte as
/// before, and a version 1 part reads as fresh; kept days need version 2, so that a reader
/// that knows only version 1 refuses them rather than taking them for fresh ones.
inline constexpr int kDaysPartVersion = 2;

std::string daysPartText(const DaysResult& result);

/// Reads a part. On failure, the reason (the text is no part, of another version, or its
/// counts do not add up).
std::variant<DaysResult, std::string> parseDaysPart(std::string_view text);

/// Adds up the parts of one request: they must have the same seed, level, plays, days,
/// exchange rate, start and number of shards, and be exactly the shards 1..N once each. The
/// result is that of the unsharded request. On failure, the reason, naming the parts by
/// `names` (one per part).
std::variant<DaysResult, std::string> mergeDaysParts(const std::vector<DaysResult>& parts,
                                                     const std::vector<std::string>& names);

} // namespace zenoku::analysis
