/*
 * Turns a DaysResult into one line of JSON, a part, reads such a part back with every figure
 * checked against its settings, and merges the parts of all shards of one run into one result.
 * Each histogram is written as a first value and a list of counts in which a negative entry skips
 * that many values. Reading throws Damaged or a JSON exception for anything a part should not
 * hold, and parseDaysPart turns both into a message.
 */
#include "analysis/DaysPart.h"

#include "machine/Level.h"
#include "sim/StartInputs.h"
#include "texts/DaysTexts.h"
#include "texts/Messages.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

namespace zenoku::analysis {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatName = "zenoku-days-part";
/// The version of parts of days on fresh machines, which have no "start".
constexpr int kFreshPartVersion = 1;
/// A dense histogram wider than this is none the days can have made: refused rather than
/// spread out in memory.
constexpr std::int64_t kMaxSpan = std::int64_t{1} << 26;

/// A part that does not hold what its settings promise.
struct Damaged {
    std::string why;
};

// Consecutive visited values are written as plain counts, and a gap becomes the negative number of
// values skipped. Example: (3, 2), (4, 1), (7, 5) give first 3 and counts [2, 1, -2, 5], since
// next is 5 when 7 arrives.
template <class Histogram> Json histogramJson(const Histogram& h) {
    Json counts = Json::array();
    bool first = true;
    std::int64_t next = 0;
    h.forEach([&](std::int64_t value, std::uint64_t count) {
        if (!first && value > next) counts.push_back(-(value - next));
        first = false;
        counts.push_back(count);
        next = value + 1;
    });
    // An empty histogram writes first 0 and no counts.
    return Json{{"first", h.empty() ? 0 : h.min()}, {"counts", std::move(counts)}};
}

template <class Histogram>
Histogram histogramOf(const Json& j, std::uint64_t days, std::string_view what) {
    Histogram h;
    std::int64_t v = j.at("first").get<std::int64_t>();
    const std::int64_t first = v;
    for (const Json& c : j.at("counts")) {
        if (!c.is_number_integer()) throw Damaged{texts::partCountsInvalid(what)};
        // Non-negative integers are counts at v; negative ones are runs of skipped values. A count
        // is at most days, which parseDaysPart has already kept within kMaxDays, so the narrowing
        // to 32 bits loses nothing.
        if (c.is_number_unsigned()) {
            const auto n = c.get<std::uint64_t>();
            if (n > days) throw Damaged{texts::partCountsInvalid(what)};
            h.add(v, static_cast<std::uint32_t>(n));
            ++v;
        } else {
            const std::int64_t zeros = -c.get<std::int64_t>();
            if (zeros <= 0 || zeros > kMaxSpan) throw Damaged{texts::partCountsInvalid(what)};
            v += zeros;
        }
        // Only the dense CountHistogram has its span capped, because it holds a slot for every
        // value between its ends.
        if (std::is_same_v<Histogram, CountHistogram> && v - first > kMaxSpan)
            throw Damaged{texts::partCountsTooWide(what)};
    }
    // Each histogram must count every day of its level exactly once.
    if (h.total() != days) throw Damaged{texts::partCountsNotDays(what)};
    return h;
}

std::string describe(const DaysRequest& r) {
    return texts::partSettings(
        r.level ? std::to_string(r.level->number()) : std::string(kHiddenLevelText), r.plays,
        r.days, r.seed, exchangeRateText(r.exchange), r.start == MachineStart::Running, r.shards);
}

// shard is left out, since the parts of one run differ in it. threads is also left out, as
// daysPartText never writes it.
bool sameSettings(const DaysRequest& a, const DaysRequest& b) {
    return a.seed == b.seed && a.level == b.level && a.plays == b.plays && a.days == b.days &&
           a.exchange == b.exchange && a.start == b.start && a.shards == b.shards;
}

} // namespace

std::string daysPartText(const DaysResult& result) {
    const DaysRequest& r = result.request;
    Json j = Json::object();
    j["format"] = kFormatName;
    const bool kept = r.start == MachineStart::Running;
    // Fresh parts keep version 1 and no "start" key; kept ones carry kDaysPartVersion and the
    // start's name.
    j["version"] = kept ? kDaysPartVersion : kFreshPartVersion;
    j["seed"] = r.seed;
    j["level"] = r.level ? r.level->number() : kHiddenLevel;
    j["plays"] = r.plays;
    j["days"] = r.days;
    j["exchange"] = Json::array({r.exchange.numerator, r.exchange.denominator});
    j["shard"] = r.shard;
    j["shards"] = r.shards;
    if (kept) j["start"] = daysStartName(r.start);
    Json levels = Json::array();
    // Levels with no days are left out. parseDaysPart refuses a level entry whose days is 0, so
    // writing one would break the round trip.
    for (std::size_t l = 0; l < kLevelCount; ++l) {
        const DaysAggregate& a = result.levels[l];
        if (a.days == 0) continue;
        Json one = Json::object();
        one["level"] = Level::atIndex(l).number();
        one["days"] = a.days;
        one["final_medals"] = histogramJson(a.finalMedals);
        one["yen"] = histogramJson(a.yen);
        one["big"] = histogramJson(a.big);
        one["reg"] = histogramJson(a.reg);
        Json fan = Json::array();
        for (const CountHistogram& h : a.fan)
            fan.push_back(histogramJson(h));
        one["fan"] = std::move(fan);
        levels.push_back(std::move(one));
    }
    j["levels"] = std::move(levels);
    return j.dump() + "\n";
}

std::variant<DaysResult, std::string> parseDaysPart(std::string_view text) {
    // Parsing without exceptions marks bad syntax as discarded. The format key is checked with
    // contains first, because operator[] on a const object needs the key to exist.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("format") || j["format"] != kFormatName)
        return std::string(texts::kNotDaysPart);
    try {
        const Json& version = j.at("version");
        if (!version.is_number_integer() || (version.get<std::int64_t>() != kFreshPartVersion &&
                                             version.get<std::int64_t>() != kDaysPartVersion))
            return texts::daysPartVersion(j.at("version").dump(), kFreshPartVersion,
                                          kDaysPartVersion);
        // From here a missing key or a value of the wrong type throws a JSON exception, answered
        // by the generic message below.
        DaysResult result;
        DaysRequest& r = result.request;
        r.seed = j.at("seed").get<std::uint32_t>();
        const auto levelNumber = j.at("level").get<std::int32_t>();
        if (levelNumber == kHiddenLevel)
            r.level.reset();
        else if (const auto level = Level::from(levelNumber))
            r.level = *level;
        else
            throw Damaged{std::string(texts::kLevelOutOfRange)};
        r.plays = j.at("plays").get<std::int32_t>();
        r.days = j.at("days").get<std::uint64_t>();
        const Json& rate = j.at("exchange");
        if (!rate.is_array() || rate.size() != 2)
            throw Damaged{std::string(texts::kPartExchangeInvalid)};
        r.exchange = ExchangeRate{rate[0].get<std::int64_t>(), rate[1].get<std::int64_t>()};
        r.shard = j.at("shard").get<std::uint32_t>();
        r.shards = j.at("shards").get<std::uint32_t>();
        // Version-1 parts have no start and keep the request's default, Fresh.
        if (version.get<std::int64_t>() != kFreshPartVersion) {
            const auto start = parseDaysStart(j.at("start").get<std::string>());
            if (!start) throw Damaged{std::string(texts::kPartStartInvalid)};
            r.start = *start;
        }
        // The request check comes before the levels so that shard, shards and days are in range
        // for everything after it.
        if (const auto bad = checkDaysRequest(r)) throw Damaged{*bad};

        std::uint64_t days = 0;
        for (const Json& one : j.at("levels")) {
            const std::optional<Level> level = Level::from(one.at("level").get<std::int32_t>());
            // With a fixed level only that level may appear; with a hidden one any level may
            // appear, each at most once.
            if (!level || (r.level && *level != *r.level))
                throw Damaged{std::string(texts::kPartLevelNotPlayed)};
            DaysAggregate& a = result.levels[level->index()];
            if (a.days != 0) throw Damaged{std::string(texts::kPartLevelTwice)};
            a.days = one.at("days").get<std::uint64_t>();
            if (a.days == 0 || a.days > r.days) throw Damaged{std::string(texts::kPartDaysInvalid)};
            a.finalMedals = histogramOf<CountHistogram>(one.at("final_medals"), a.days,
                                                        texts::kPartFinalMedals);
            a.yen = histogramOf<SparseCountHistogram>(one.at("yen"), a.days, texts::kPartYen);
            a.big = histogramOf<CountHistogram>(one.at("big"), a.days, texts::kPartBig);
            a.reg = histogramOf<CountHistogram>(one.at("reg"), a.days, texts::kPartReg);
            const Json& fan = one.at("fan");
            if (!fan.is_array() || fan.size() != kCheckpointCount)
                throw Damaged{std::string(texts::kPartCheckpointsInvalid)};
            for (std::size_t i = 0; i < kCheckpointCount; ++i)
                a.fan[i] = histogramOf<CountHistogram>(fan[i], a.days, texts::kPartCheckpoint);
            days += a.days;
        }
        // Together, the levels must hold exactly the days of this part's shard.
        if (days != result.daysRequested())
            throw Damaged{texts::partDaysNotShard(days, result.daysRequested())};
        return result;
    } catch (const Damaged& d) {
        return texts::damagedDaysPart(d.why);
    } catch (const nlohmann::json::exception&) {
        return texts::damagedDaysPart({});
    }
}

// names[i] names parts[i], and the first part's settings are the ones every other part must share.
std::variant<DaysResult, std::string> mergeDaysParts(const std::vector<DaysResult>& parts,
                                                     const std::vector<std::string>& names) {
    if (parts.empty()) return std::string(texts::kNoPartsToMerge);
    const DaysRequest& first = parts.front().request;
    // seen holds, for each shard, the index of the part that brought it, or -1, so a repeated
    // shard can name both files.
    std::vector<int> seen(first.shards, -1);
    DaysResult merged;
    merged.request = first;
    // As shard 1 of 1, the merged result covers every day of the run.
    merged.request.shard = 1;
    merged.request.shards = 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const DaysRequest& r = parts[i].request;
        if (!sameSettings(r, first))
            return texts::partOfAnotherRun(names[i], describe(r), names[0], describe(first));
        int& where = seen[r.shard - 1];
        if (where >= 0)
            return texts::shardTwice(names[i], names[static_cast<std::size_t>(where)], r.shard,
                                     r.shards);
        where = static_cast<int>(i);
        // Histograms add exactly, so the order of the parts does not change the merged counts.
        for (std::size_t l = 0; l < kLevelCount; ++l)
            merged.levels[l].merge(parts[i].levels[l]);
    }
    // Every shard must be present, or the merged days would fall short of the run's.
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (seen[k] < 0) return texts::shardMissing(k + 1, first.shards);
    return merged;
}

} // namespace zenoku::analysis
