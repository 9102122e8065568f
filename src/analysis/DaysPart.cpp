#include "analysis/DaysPart.h"

#include "sim/StartInputs.h"

#include <nlohmann/json.hpp>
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
    return Json{{"first", h.empty() ? 0 : h.min()}, {"counts", std::move(counts)}};
}

template <class Histogram>
Histogram histogramOf(const Json& j, std::uint64_t days, const char* what) {
    Histogram h;
    std::int64_t v = j.at("first").get<std::int64_t>();
    const std::int64_t first = v;
    for (const Json& c : j.at("counts")) {
        if (!c.is_number_integer()) throw Damaged{std::string("bad counts of ") + what};
        if (c.is_number_unsigned()) {
            const auto n = c.get<std::uint64_t>();
            if (n > days) throw Damaged{std::string("bad counts of ") + what};
            h.add(v, static_cast<std::uint32_t>(n));
            ++v;
        } else {
            const std::int64_t zeros = -c.get<std::int64_t>();
            if (zeros <= 0 || zeros > kMaxSpan) throw Damaged{std::string("bad counts of ") + what};
            v += zeros;
        }
        if (std::is_same_v<Histogram, CountHistogram> && v - first > kMaxSpan)
            throw Damaged{std::string("counts of ") + what + " too wide"};
    }
    if (h.total() != days)
        throw Damaged{std::string("the counts of ") + what + " do not add up to the days"};
    return h;
}

std::string describe(const DaysRequest& r) {
    return "level " +
           (r.level == kHiddenLevel ? std::string(kHiddenLevelText) : std::to_string(r.level)) +
           ", plays " + std::to_string(r.plays) + ", days " + std::to_string(r.days) + ", seed " +
           std::to_string(r.seed) + ", exchange " + std::to_string(r.exchange.numerator) + "/" +
           std::to_string(r.exchange.denominator) + ", " + std::string(daysStartName(r.start)) +
           " machines, " + std::to_string(r.shards) + " shards";
}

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
    j["version"] = kept ? kDaysPartVersion : kFreshPartVersion;
    j["seed"] = r.seed;
    j["level"] = r.level;
    j["plays"] = r.plays;
    j["days"] = r.days;
    j["exchange"] = Json::array({r.exchange.numerator, r.exchange.denominator});
    j["shard"] = r.shard;
    j["shards"] = r.shards;
    if (kept) j["start"] = daysStartName(r.start);
    Json levels = Json::array();
    for (std::size_t l = 0; l < kLevelCount; ++l) {
        const DaysAggregate& a = result.levels[l];
        if (a.days == 0) continue;
        Json one = Json::object();
        one["level"] = l + 1;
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
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("format") || j["format"] != kFormatName)
        return std::string("not a days part file");
    try {
        const Json& version = j.at("version");
        if (!version.is_number_integer() || (version.get<std::int64_t>() != kFreshPartVersion &&
                                             version.get<std::int64_t>() != kDaysPartVersion))
            return "a days part file of version " + j.at("version").dump() +
                   "; this program reads versions " + std::to_string(kFreshPartVersion) + " to " +
                   std::to_string(kDaysPartVersion);
        DaysResult result;
        DaysRequest& r = result.request;
        r.seed = j.at("seed").get<std::uint32_t>();
        r.level = j.at("level").get<std::int32_t>();
        r.plays = j.at("plays").get<std::int32_t>();
        r.days = j.at("days").get<std::uint64_t>();
        const Json& rate = j.at("exchange");
        if (!rate.is_array() || rate.size() != 2) throw Damaged{"bad exchange rate"};
        r.exchange = ExchangeRate{rate[0].get<std::int64_t>(), rate[1].get<std::int64_t>()};
        r.shard = j.at("shard").get<std::uint32_t>();
        r.shards = j.at("shards").get<std::uint32_t>();
        if (version.get<std::int64_t>() != kFreshPartVersion) {
            const auto start = parseDaysStart(j.at("start").get<std::string>());
            if (!start) throw Damaged{"bad start"};
            r.start = *start;
        }
        if (const std::string bad = checkDaysRequest(r); !bad.empty()) throw Damaged{bad};

        std::uint64_t days = 0;
        for (const Json& one : j.at("levels")) {
            const auto level = one.at("level").get<std::int32_t>();
            if (level < 1 || level > kLevelCount || (r.level != kHiddenLevel && level != r.level))
                throw Damaged{"days of a level the part was not played at"};
            DaysAggregate& a = result.levels[static_cast<std::size_t>(level - 1)];
            if (a.days != 0) throw Damaged{"a level twice"};
            a.days = one.at("days").get<std::uint64_t>();
            if (a.days == 0 || a.days > r.days) throw Damaged{"bad number of days"};
            a.finalMedals =
                histogramOf<CountHistogram>(one.at("final_medals"), a.days, "final medals");
            a.yen = histogramOf<SparseCountHistogram>(one.at("yen"), a.days, "yen");
            a.big = histogramOf<CountHistogram>(one.at("big"), a.days, "BIG");
            a.reg = histogramOf<CountHistogram>(one.at("reg"), a.days, "REG");
            const Json& fan = one.at("fan");
            if (!fan.is_array() || fan.size() != kCheckpointCount) throw Damaged{"bad checkpoints"};
            for (std::size_t i = 0; i < kCheckpointCount; ++i)
                a.fan[i] = histogramOf<CountHistogram>(fan[i], a.days, "a checkpoint");
            days += a.days;
        }
        if (days != result.daysRequested())
            throw Damaged{"holds " + std::to_string(days) + " days, its shard has " +
                          std::to_string(result.daysRequested())};
        return result;
    } catch (const Damaged& d) {
        return "a damaged days part file: " + d.why;
    } catch (const nlohmann::json::exception&) {
        return std::string("a damaged days part file");
    }
}

std::variant<DaysResult, std::string> mergeDaysParts(const std::vector<DaysResult>& parts,
                                                     const std::vector<std::string>& names) {
    if (parts.empty()) return std::string("no parts to merge");
    const DaysRequest& first = parts.front().request;
    std::vector<int> seen(first.shards, -1);
    DaysResult merged;
    merged.request = first;
    merged.request.shard = 1;
    merged.request.shards = 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const DaysRequest& r = parts[i].request;
        if (!sameSettings(r, first))
            return names[i] + " is a part of another run (" + describe(r) + ") than " + names[0] +
                   " (" + describe(first) + ")";
        int& where = seen[r.shard - 1];
        if (where >= 0)
            return names[i] + " and " + names[static_cast<std::size_t>(where)] +
                   " are both shard " + std::to_string(r.shard) + "/" + std::to_string(r.shards);
        where = static_cast<int>(i);
        for (std::size_t l = 0; l < kLevelCount; ++l)
            merged.levels[l].merge(parts[i].levels[l]);
    }
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (seen[k] < 0)
            return "shard " + std::to_string(k + 1) + "/" + std::to_string(first.shards) +
                   " is missing";
    return merged;
}

} // namespace zenoku::analysis
