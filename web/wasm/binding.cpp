// The core's analyses for the page: each function takes the command line's options as a JSON
// text and returns the text the command line prints with --format json, or {"error": …}.
#include "analysis/Days.h"
#include "analysis/DaysPart.h"
#include "analysis/DaysReport.h"
#include "analysis/DaysReportFormats.h"
#include "analysis/EstimateReport.h"
#include "analysis/Expectation.h"
#include "analysis/ExpectationReport.h"
#include "analysis/JsonText.h"
#include "analysis/MachineTheory.h"
#include "analysis/SettingPrior.h"
#include "analysis/TheoryTable.h"
#include "machine/Level.h"
#include "results/NumberText.h"
#include "sim/StartInputs.h"
#include "texts/DaysTexts.h"
#include "texts/EstimateTexts.h"
#include "texts/Messages.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zenoku {

namespace {

using namespace analysis;
using nlohmann::json;

/// Input the analysis cannot take: `message` for the user, `field` the option it is about
/// (empty when it is about no one option).
struct BadInput {
    std::string message;
    std::string field;
};

/// The options object, or BadInput.
json optionsOf(const std::string& text) {
    json o = json::parse(text, nullptr, false);
    if (!o.is_object()) throw BadInput{"the options must be a JSON object", ""};
    return o;
}

/// The text the command line would get for option `name`: a string as it is, a number as
/// JSON writes it; none when the option is absent or null.
std::optional<std::string> optionText(const json& o, const char* name) {
    const auto it = o.find(name);
    if (it == o.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    throw BadInput{std::string("option ") + name + " must be a string or a number", name};
}

std::int32_t integerOption(const json& o, const char* name, std::int32_t fallback) {
    const std::optional<std::string> text = optionText(o, name);
    if (!text) return fallback;
    const std::optional<std::int32_t> v = parseInteger(*text);
    if (!v) throw BadInput{texts::notAnInteger(*text), name};
    return *v;
}

bool booleanOption(const json& o, const char* name, bool fallback) {
    const auto it = o.find(name);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_boolean())
        throw BadInput{std::string("option ") + name + " must be true or false", name};
    return it->get<bool>();
}

/// Runs an analysis, turning whatever it refuses or throws into the error object.
template <class F> std::string answer(const F& analysis) {
    const auto error = [](std::string_view message, const std::string& field) {
        json e{{"error", message}};
        if (!field.empty()) e["field"] = field;
        return e.dump();
    };
    try {
        return analysis();
    } catch (const BadInput& bad) {
        return error(bad.message, bad.field);
    } catch (const std::bad_alloc&) {
        return error(texts::kOutOfMemory, "");
    } catch (const std::exception& e) {
        return error(e.what(), "");
    }
}

std::string theory(const std::string& options) {
    return answer([&] {
        const json o = optionsOf(options);
        std::vector<MachineTheory> theories;
        if (const std::optional<std::string> text = optionText(o, "level")) {
            const std::optional<std::int32_t> number = parseInteger(*text);
            if (!number) throw BadInput{texts::notAnInteger(*text), "level"};
            const std::optional<Level> level = Level::from(*number);
            if (!level) throw BadInput{std::string(texts::kLevelOutOfRange), "level"};
            theories.push_back(machineTheory(*level));
        } else {
            for (const Level level : kAllLevels)
                theories.push_back(machineTheory(level));
        }
        return jsonText(theoryJson(theories));
    });
}

/// The hall counts games, big, reg and perhaps gaps of the options, checked, with the
/// window's messages.
HallEvidence hallEvidenceOf(const json& o) {
    HallEvidence hall;
    // Absent counts read as the empty text, which is no integer, as an empty box is.
    for (const char* name : {"games", "big", "reg"})
        if (!o.contains(name)) throw BadInput{texts::notAnInteger(""), name};
    hall.games = integerOption(o, "games", 0);
    hall.big = integerOption(o, "big", 0);
    hall.reg = integerOption(o, "reg", 0);
    // An empty list is no list, as an empty --gaps is: hall mode.
    if (const auto gaps = o.find("gaps"); gaps != o.end() && !gaps->is_null()) {
        if (!gaps->is_array()) throw BadInput{"option gaps must be an array", "gaps"};
        for (const json& g : *gaps) {
            const std::string text = g.is_string() ? g.get<std::string>() : g.dump();
            const std::optional<std::int32_t> v = parseInteger(text);
            if (!v) throw BadInput{texts::notAnInteger(text), "gaps"};
            hall.gaps.push_back(*v);
        }
        hall.gapsKnown = !hall.gaps.empty();
    }
    if (hall.games < 1) throw BadInput{std::string(texts::kGamesBelowOne), "games"};
    if (hall.big < 0) throw BadInput{std::string(texts::kBonusCountNegative), "big"};
    if (hall.reg < 0) throw BadInput{std::string(texts::kBonusCountNegative), "reg"};
    if (static_cast<std::int64_t>(hall.big) + hall.reg > hall.games)
        throw BadInput{std::string(texts::kReleasesAboveGames), "reg"};
    if (const std::optional<std::string> bad = checkHallEvidence(hall))
        throw BadInput{*bad, "gaps"};
    return hall;
}

SettingPrior priorOf(const json& o) {
    const auto parsed = parseSettingPrior(optionText(o, "prior").value_or("uniform"));
    if (const auto* bad = std::get_if<std::string>(&parsed)) {
        // Weights that are all zero say so as the window does; the rest as the command line.
        const bool allZero = bad->find("all zero") != std::string::npos;
        throw BadInput{allZero ? std::string(texts::kPriorAllZero) : *bad, "prior"};
    }
    return std::get<SettingPrior>(parsed);
}

std::string estimate(const std::string& options) {
    return answer([&] {
        const json o = optionsOf(options);
        const HallEvidence hall = hallEvidenceOf(o);
        const SettingPrior prior = priorOf(o);
        const auto running = o.find("running");
        if (running != o.end() && !running->is_boolean() && !running->is_null())
            throw BadInput{"option running must be true or false", "running"};
        const MachineStart start =
            running != o.end() && running->is_boolean() && running->get<bool>()
                ? MachineStart::Running
                : MachineStart::Fresh;
        return jsonText(estimateJson(estimateFromHall(hall, start, prior)));
    });
}

// ---- 期待値: expect, zones and quit-curve ----------------------------------------------

/// The rule's options as the three commands read them: start, quit-after, exchange,
/// medals-in-hand, games-per-hour.
void readRule(const json& o, PlayRule& rule, MachineStart& start) {
    const std::string startText = optionText(o, "start").value_or("running");
    if (startText == "running")
        start = MachineStart::Running;
    else if (startText == "fresh")
        start = MachineStart::Fresh;
    else
        throw BadInput{std::string(texts::kStartInvalid), "start"};
    rule.quitAfter = integerOption(o, "quit-after", 0);
    const std::string exchange = optionText(o, "exchange").value_or("5");
    const std::optional<ExchangeRate> rate = parseExchangeRate(exchange);
    if (!rate) throw BadInput{std::string(texts::kExchangeRateInvalid), "exchange"};
    rule.exchange = *rate;
    rule.medalsInHand = integerOption(o, "medals-in-hand", 0);
    const std::optional<double> perHour =
        parseNumber(optionText(o, "games-per-hour").value_or("750"));
    if (!perHour || *perHour <= 0)
        throw BadInput{std::string(texts::kGamesPerHourNotPositive), "games-per-hour"};
    rule.gamesPerHour = *perHour;
}

/// The most plays `expect` takes for its path figures, as the command line.
constexpr std::int32_t kMaxTrials = 100000000;

/// Option "trials": plays of what is played, `fallback` when not given, at most kMaxTrials;
/// below one is left to the core's check, which says so.
std::uint64_t trialsOption(const json& o, std::uint64_t fallback) {
    if (!optionText(o, "trials")) return fallback;
    const std::int32_t trials = integerOption(o, "trials", 0);
    if (trials > kMaxTrials)
        throw BadInput{texts::notAnInteger(*optionText(o, "trials")), "trials"};
    return static_cast<std::uint64_t>(std::max(trials, 0));
}

/// "1".."6", or all six for "all" where `allowAll`.
std::vector<Level> levelsOf(const json& o, bool allowAll) {
    const std::optional<std::string> text = optionText(o, "level");
    if (allowAll && text == "all") return {kAllLevels.begin(), kAllLevels.end()};
    const std::optional<std::int32_t> n = text ? parseInteger(*text) : std::nullopt;
    const std::optional<Level> level = n ? Level::from(*n) : std::nullopt;
    if (!level)
        throw BadInput{
            std::string(allowAll ? texts::kExpectLevelOrAll : texts::kExpectLevelOutOfRange),
            "level"};
    return {*level};
}

/// A message of the core's checks, with the option it is about where one stands out.
[[noreturn]] void refuse(const std::string& message) {
    const std::pair<std::string_view, const char*> fields[] = {
        {texts::kSinceNegative, "since"},
        {texts::kQuitAfterNegative, "quit-after"},
        {texts::kMedalsInHandNegative, "medals-in-hand"},
        {texts::kGamesPerHourNotPositive, "games-per-hour"},
        {texts::kClosingNegative, "closing"},
        {texts::kTrialsBelowOne, "trials"}};
    for (const auto& [text, field] : fields)
        if (message == text) throw BadInput{message, field};
    if (message == texts::quitAfterTooLarge(kMaxQuitAfter)) throw BadInput{message, "quit-after"};
    throw BadInput{message, ""};
}

std::string expectAt(const std::string& options) {
    return answer([&] {
        const json o = optionsOf(options);
        ExpectRequest request;
        if (!optionText(o, "since")) throw BadInput{texts::notAnInteger(""), "since"};
        request.since = integerOption(o, "since", 0);
        readRule(o, request.rule, request.start);
        const bool counts =
            o.contains("games") || o.contains("big") || o.contains("reg") || o.contains("gaps");
        if (optionText(o, "level")) {
            if (optionText(o, "prior") || counts)
                throw BadInput{std::string(texts::kLevelAndPrior), "level"};
            request.level = levelsOf(o, false).front();
        }
        if (optionText(o, "prior")) request.prior = priorOf(o);
        if (counts) {
            for (const char* name : {"games", "big", "reg"})
                if (!o.contains(name)) throw BadInput{std::string(texts::kCountsIncomplete), name};
            request.today = hallEvidenceOf(o);
        }
        // As the command line: a closing time, and the plays of the path figures (their seed is
        // the command line's default), at most as many as the command line takes.
        if (optionText(o, "closing")) request.rule.closing = integerOption(o, "closing", 0);
        request.trials = trialsOption(o, request.trials);
        // The page asks for the exact figures first and plays the rest in a second call; a
        // closing time is played whatever this says.
        request.pathFigures = booleanOption(o, "path-figures", true);
        if (const auto bad = checkExpectRequest(request)) refuse(*bad);
        return jsonText(expectJson(analysis::expect(request)));
    });
}

/// The zones request of the options, checked.
ZonesRequest zonesRequestOf(const json& o) {
    ZonesRequest request;
    request.levels = levelsOf(o, true);
    readRule(o, request.rule, request.start);
    // The best X is searched over 0..max: max 0 leaves the search out (the chart of the
    // rule's figures needs none of it).
    request.maxQuitAfter = integerOption(o, "max", kMaxQuitAfter);
    // Off 等価 the loss on medals bought with cash is played: so many plays a level (the
    // command line's count when not given; the page's chart asks for fewer).
    request.trials = trialsOption(o, request.trials);
    if (const auto bad = checkZonesRequest(request)) refuse(*bad);
    return request;
}

std::string zonesOf(const std::string& options) {
    return answer([&] { return jsonText(zonesJson(zones(zonesRequestOf(optionsOf(options))))); });
}

/// What the page's chart draws of zones: per table its level, 狙い目, the yen of every G, and
/// how much of it was played (the plays and the largest standard error of a row, 0 when every
/// figure is exact), compact. The whole table is a megabyte and more a level, most of its time
/// in the writing.
std::string zoneCurvesOf(const std::string& options) {
    return answer([&] {
        const ZonesResult result = zones(zonesRequestOf(optionsOf(options)));
        json curves = json::array();
        for (const ZoneTable& table : result.tables) {
            std::vector<double> yen;
            yen.reserve(table.rows.size());
            double largestSe = 0;
            for (const ZoneRow& row : table.rows) {
                yen.push_back(row.evYen);
                largestSe = std::max(largestSe, row.evYenSe);
            }
            curves.push_back({{"level", table.level.number()},
                              {"target_from", table.targetFrom ? json(*table.targetFrom) : json()},
                              {"ev_yen", std::move(yen)},
                              {"paths", table.paths},
                              {"ev_yen_se_max", largestSe}});
        }
        return curves.dump();
    });
}

std::string quitCurveOf(const std::string& options) {
    return answer([&] {
        const json o = optionsOf(options);
        QuitCurveRequest request;
        request.levels = levelsOf(o, true);
        readRule(o, request.rule, request.start);
        request.maxQuitAfter = integerOption(o, "max", kMaxQuitAfter);
        if (const auto bad = checkQuitCurveRequest(request)) refuse(*bad);
        return jsonText(quitCurveJson(quitCurve(request)));
    });
}

/// The days request of the options, as `days` reads its command line: level, plays, days,
/// seed, exchange and, for a part, shard "K/N".
DaysRequest daysRequestOf(const json& o, bool part) {
    DaysRequest r;
    const std::string level = optionText(o, "level").value_or("1");
    if (level == kHiddenLevelText) {
        r.level.reset();
    } else {
        const std::optional<std::int32_t> v = parseInteger(level);
        if (!v) throw BadInput{texts::notAnInteger(level), "level"};
        const std::optional<Level> l = Level::from(*v);
        if (!l) throw BadInput{std::string(texts::kLevelOutOfRange), "level"};
        r.level = *l;
    }
    r.plays = integerOption(o, "plays", 8000);
    if (r.plays < 1) throw BadInput{std::string(texts::kPlaysBelowOne), "plays"};
    const std::optional<std::string> days = optionText(o, "days");
    const std::optional<std::int32_t> d = parseInteger(days.value_or(""));
    if (!d) throw BadInput{texts::notAnInteger(days.value_or("")), "days"};
    if (*d < 1 || static_cast<std::uint64_t>(*d) > kMaxDays)
        throw BadInput{texts::daysOutOfRange(kMaxDays), "days"};
    r.days = static_cast<std::uint64_t>(*d);
    if (const std::optional<std::string> seed = optionText(o, "seed")) {
        // 0..4294967295 in decimal digits only.
        std::uint64_t v = 0;
        bool ok = !seed->empty() && seed->size() <= 10;
        for (char c : *seed) {
            ok = ok && c >= '0' && c <= '9';
            v = v * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (!ok || v > UINT32_MAX) throw BadInput{std::string(texts::kSeedInvalid), "seed"};
        r.seed = static_cast<std::uint32_t>(v);
    } else {
        r.seed = static_cast<std::uint32_t>(std::time(nullptr));
    }
    const std::string exchange = optionText(o, "exchange").value_or("5");
    const std::optional<ExchangeRate> rate = parseExchangeRate(exchange);
    if (!rate) throw BadInput{std::string(texts::kExchangeRateInvalid), "exchange"};
    r.exchange = *rate;
    if (part) {
        const std::string shard = optionText(o, "shard").value_or("1/1");
        const std::size_t slash = shard.find('/');
        const std::optional<std::int32_t> k = parseInteger(shard.substr(0, slash));
        const std::optional<std::int32_t> n =
            slash == std::string::npos ? std::nullopt : parseInteger(shard.substr(slash + 1));
        if (!k || !n || *k < 1 || *n < 1) throw BadInput{"the shard must be K/N", "shard"};
        r.shard = static_cast<std::uint32_t>(*k);
        r.shards = static_cast<std::uint32_t>(*n);
    }
    const std::string start = optionText(o, "start").value_or("fresh");
    const std::optional<MachineStart> kept = parseDaysStart(start);
    if (!kept) throw BadInput{std::string(texts::kDaysStartInvalid), "start"};
    r.start = *kept;
    if (const auto bad = checkDaysRequest(r)) throw BadInput{*bad, ""};
    return r;
}

DaysResult playDaysOf(const std::string& options, bool part, const emscripten::val& onProgress) {
    const DaysRequest request = daysRequestOf(optionsOf(options), part);
    DaysProgress progress;
    if (!onProgress.isUndefined() && !onProgress.isNull())
        progress = [&onProgress](std::uint64_t done) {
            onProgress(static_cast<double>(done));
            return true;
        };
    return playDays(request, progress);
}

std::string daysWithProgress(const std::string& options, const emscripten::val& onProgress) {
    return answer([&] { return jsonText(daysJson(playDaysOf(options, false, onProgress))); });
}

std::string days(const std::string& options) {
    return daysWithProgress(options, emscripten::val::undefined());
}

std::string daysPartWithProgress(const std::string& options, const emscripten::val& onProgress) {
    return answer([&] { return daysPartText(playDaysOf(options, true, onProgress)); });
}

std::string daysPart(const std::string& options) {
    return daysPartWithProgress(options, emscripten::val::undefined());
}

std::string merge(const std::string& options) {
    return answer([&] {
        const json o = optionsOf(options);
        const auto texts = o.find("parts");
        if (texts == o.end() || !texts->is_array() || texts->empty())
            throw BadInput{"option parts must be an array of part texts", "parts"};
        std::vector<DaysResult> parts;
        std::vector<std::string> names;
        for (const json& text : *texts) {
            names.push_back("parts[" + std::to_string(names.size()) + "]");
            if (!text.is_string()) throw BadInput{names.back() + ": not a part text", "parts"};
            auto part = parseDaysPart(text.get<std::string>());
            if (const auto* why = std::get_if<std::string>(&part))
                throw BadInput{names.back() + ": " + *why, "parts"};
            parts.push_back(std::move(std::get<DaysResult>(part)));
        }
        auto merged = mergeDaysParts(parts, names);
        if (const auto* why = std::get_if<std::string>(&merged)) throw BadInput{*why, "parts"};
        return jsonText(daysJson(std::get<DaysResult>(merged)));
    });
}

/// NaN for a text that is no decimal number.
double parseNumberOrNaN(const std::string& text) {
    return parseNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace

} // namespace zenoku

EMSCRIPTEN_BINDINGS(zenoku_core) {
    using namespace zenoku;
    emscripten::function("theory", &theory);
    emscripten::function("estimate", &estimate);
    // Each with an optional progress callback, told the days played so far.
    emscripten::function("days", &days);
    emscripten::function("days", &daysWithProgress);
    emscripten::function("daysPart", &daysPart);
    emscripten::function("daysPart", &daysPartWithProgress);
    emscripten::function("merge", &merge);
    emscripten::function("expect", &expectAt);
    emscripten::function("zones", &zonesOf);
    emscripten::function("zoneCurves", &zoneCurvesOf);
    emscripten::function("quitCurve", &quitCurveOf);
    emscripten::function("generalText", &generalText);
    emscripten::function("fixed2Text", &fixed2Text);
    emscripten::function("parseNumber", &parseNumberOrNaN);
}
