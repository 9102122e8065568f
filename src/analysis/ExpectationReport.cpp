/*
 * Turns the results of the expectation, zone and quit-curve analyses into JSON, aligned text and
 * tab-separated text. Each writer reads one result struct and returns a new value, so no state is
 * shared between calls. The helpers in the anonymous namespace print numbers (NaN becomes "-"),
 * rates and the rule summary used by the text headers. addFigures writes one fixed key order, so
 * the mixed object and each per-level object carry the same keys. Text writers collect rows of
 * cells, header row first so it is measured with the data, then pass them to appendAlignedTable
 * with widths from columnWidths.
 */
#include "analysis/ExpectationReport.h"

#include "results/TextTable.h"
#include "texts/ExpectTexts.h"
#include "texts/Messages.h"

#include <cmath>
#include <cstdio>

namespace zenoku::analysis {

namespace {

// Gives the token written into JSON and TSV; startText below gives the wording for text headers.
std::string startName(MachineStart start) {
    return start == MachineStart::Fresh ? "fresh" : "running";
}

std::string startText(MachineStart start) {
    return std::string(start == MachineStart::Fresh ? texts::kStartFresh : texts::kStartRunning);
}

// A NaN figure prints as "-" rather than "nan". Otherwise the value is rounded by printf rules,
// e.g. fixed(3.14159, 2) gives "3.14". Output longer than the 64-byte buffer would be cut short by
// snprintf.
std::string fixed(double value, int digits) {
    if (std::isnan(value)) return "-";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

std::string percent(double p) {
    // p is a fraction: 0.1234 gives "12.3%". NaN stays "-".
    return std::isnan(p) ? "-" : fixed(100.0 * p, 1) + "%";
}

/// The rate as typed: "5", "5.6".
std::string rateText(const ExchangeRate& rate) {
    // A whole-number rate prints its numerator directly. Any other rate goes through six decimals
    // with trailing zeros trimmed: 5.6 becomes "5.600000", then "5.6".
    if (rate.denominator == 1) return std::to_string(rate.numerator);
    std::string text = fixed(rate.value(), 6);
    text.erase(text.find_last_not_of('0') + 1);
    // Drops a bare point left when every decimal was zero, e.g. 10/2 gives "5.000000", then "5.",
    // then "5".
    if (text.back() == '.') text.pop_back();
    return text;
}

// ordered_json keeps insertion order, so every figure object lists its keys in this order.
void addFigures(nlohmann::ordered_json& j, const ExpectFigures& f) {
    j["ev_medals"] = f.evMedals;
    j["ev_medals_se"] = f.evMedalsSe;
    j["ev_yen"] = f.evYen;
    j["ev_yen_se"] = f.evYenSe;
    j["yen_per_hour"] = f.yenPerHour;
    j["mean_games"] = f.meanGames;
    j["mean_normal_games"] = f.meanNormalGames;
    j["mean_bonus_games"] = f.meanBonusGames;
    j["p_win"] = f.pWin;
    j["p_win_se"] = f.pWinSe;
    nlohmann::ordered_json q = nlohmann::ordered_json::object();
    // Keys are the percent numbers as strings, read in parallel with yenQuantiles by index.
    for (std::size_t i = 0; i < kYenQuantilePercents.size(); ++i)
        q[std::to_string(kYenQuantilePercents[i])] = f.yenQuantiles[i];
    j["yen_quantiles"] = q;
    j["paths"] = f.paths;
    j["release_within"] = f.releaseWithin;
}

/// Chance of a release within n games, for the text.
double within(const std::vector<double>& curve, std::size_t n) {
    // curve[k] is read as the chance for k + 1 games, so n = 50 reads curve[49]. Past the end of a
    // non-empty curve the answer is 1. An empty curve gives 0.
    if (n == 0) return 0.0;
    return n <= curve.size() ? curve[n - 1] : (curve.empty() ? 0.0 : 1.0);
}

std::string ruleLine(std::int32_t quitAfter, const PlayRule& rule) {
    std::string out = "X=" + std::to_string(quitAfter);
    // quitAfter 0 is labelled as playing until a bonus.
    if (quitAfter == 0) out += "（" + std::string(texts::kUntilBonus) + "）";
    out += ", 交換率 " + rateText(rule.exchange) + "枚";
    // Medals in hand appear only when positive; the closing G appears only when one is set.
    if (rule.medalsInHand > 0) out += ", 持ちメダル " + std::to_string(rule.medalsInHand) + "枚";
    if (rule.closing)
        out += ", " + std::string(texts::kClosingLabel) + std::to_string(*rule.closing) + "G";
    return out;
}

} // namespace

nlohmann::ordered_json expectJson(const ExpectResult& result) {
    const ExpectRequest& r = result.request;
    nlohmann::ordered_json j;
    j["since"] = r.since;
    j["start"] = startName(r.start);
    // level is written only when the request fixed one; posterior likewise only when the result
    // has one.
    if (r.level) j["level"] = r.level->number();
    j["quit_after"] = r.rule.quitAfter;
    if (r.rule.closing) j["closing"] = *r.rule.closing;
    j["exchange"] = r.rule.exchange.value();
    j["medals_in_hand"] = r.rule.medalsInHand;
    j["games_per_hour"] = r.rule.gamesPerHour;
    addFigures(j, result.mixed);
    if (result.posterior) j["posterior"] = *result.posterior;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    // Per-level figures and since limits are arrays indexed by l.index(), walked in kAllLevels
    // order.
    for (Level l : kAllLevels) {
        nlohmann::ordered_json one;
        one["level"] = l.number();
        one["since_limit"] = result.sinceLimit[l.index()];
        addFigures(one, result.perLevel[l.index()]);
        levels.push_back(std::move(one));
    }
    j["per_level"] = std::move(levels);
    j["method"] = result.method;
    return j;
}

std::string expectText(const ExpectResult& result) {
    const ExpectRequest& r = result.request;
    const ExpectFigures& m = result.mixed;
    std::string out = std::string(texts::kExpectTitle) + ": G=" + std::to_string(r.since) + "（" +
                      startText(r.start) + "）, " + ruleLine(r.rule.quitAfter, r.rule);
    if (r.level) out += ", 設定" + std::to_string(r.level->number());
    out += '\n';
    // The "±" part is left out unless the error is positive, so a zero or NaN error prints
    // nothing.
    const auto se = [](double v, int digits) {
        return v > 0 ? "（±" + fixed(v, digits) + "）" : std::string();
    };
    out += std::string(texts::kColumnEvMedals) + " " + fixed(m.evMedals, 1) + se(m.evMedalsSe, 1) +
           ", " + std::string(texts::kColumnEvYen) + " " + fixed(m.evYen, 0) + se(m.evYenSe, 0) +
           ", " + std::string(texts::kColumnYenPerHour) + " " + fixed(m.yenPerHour, 0) + ", " +
           std::string(texts::kColumnMeanGames) + " " + fixed(m.meanGames, 1) + "（通常 " +
           fixed(m.meanNormalGames, 1) + ", ボーナス " + fixed(m.meanBonusGames, 1) + "）\n";
    // A NaN pWin drops the whole win-chance and quantile line.
    if (!std::isnan(m.pWin)) {
        // The error is scaled by 100 so it reads in the same percent units as percent(pWin).
        out += std::string(texts::kColumnPWin) + " " + percent(m.pWin) + se(m.pWinSe * 100, 1) +
               ", " + std::string(texts::kYenQuantiles);
        for (std::size_t i = 0; i < kYenQuantilePercents.size(); ++i)
            out +=
                " " + std::to_string(kYenQuantilePercents[i]) + "%:" + fixed(m.yenQuantiles[i], 0);
        out += '\n';
    }
    out += std::string(texts::kReleaseWithin) + ":";
    // Fixed horizons; each is looked up through within on the mixed curve.
    for (std::size_t n : {50, 100, 200, 500, 1000})
        out += " " + std::to_string(n) + "G以内 " + percent(within(m.releaseWithin, n));
    out += '\n';

    std::vector<TextRow> rows;
    rows.push_back({std::string(texts::kColumnLevel), std::string(texts::kColumnPosterior),
                    std::string(texts::kColumnEvMedals), std::string(texts::kColumnEvYen),
                    std::string(texts::kColumnYenPerHour), std::string(texts::kColumnMeanGames)});
    for (Level l : kAllLevels) {
        const ExpectFigures& f = result.perLevel[l.index()];
        // The weight is the posterior when present. Otherwise it is 100 % for the requested level
        // and 0 % for the rest. With neither, every level shows 0.0%.
        const double weight = result.posterior           ? (*result.posterior)[l.index()]
                              : r.level && *r.level == l ? 1.0
                                                         : 0.0;
        rows.push_back({"設定" + std::to_string(l.number()), percent(weight), fixed(f.evMedals, 1),
                        fixed(f.evYen, 0), fixed(f.yenPerHour, 0), fixed(f.meanGames, 1)});
    }
    // Columns are separated by two spaces.
    appendAlignedTable(out, rows, columnWidths(rows), "  ");
    out += result.method + '\n';
    return out;
}

nlohmann::ordered_json zonesJson(const ZonesResult& result) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const ZoneTable& t : result.tables) {
        nlohmann::ordered_json j;
        j["level"] = t.level.number();
        j["start"] = startName(t.start);
        j["quit_after"] = t.quitAfter;
        j["exchange"] = t.exchange.value();
        // The ternary needs one type on both sides, hence the explicit ordered_json wrap; a
        // missing target becomes JSON null.
        j["target_from"] = t.targetFrom ? nlohmann::ordered_json(*t.targetFrom) : nullptr;
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const ZoneRow& row : t.rows)
            rows.push_back({{"since", row.since},
                            {"ev_medals", row.evMedals},
                            {"ev_yen", row.evYen},
                            {"ev_yen_se", row.evYenSe},
                            {"mean_games", row.meanGames},
                            {"best_quit_after", row.bestQuitAfter},
                            {"ev_medals_best", row.evMedalsBest}});
        j["rows"] = std::move(rows);
        all.push_back(std::move(j));
    }
    return all;
}

/// The note under a table whose yen was played off 等価: plays, seed, the largest standard
/// error, and (for a zone table) the G from which every row is the limit's.
template <class Rows>
std::string playedNote(std::uint64_t plays, std::uint32_t seed, const Rows& rows,
                       std::optional<Level> level = std::nullopt) {
    // Starts at 0, so rows with no positive error leave the note's error at 0.
    double largest = 0;
    for (const auto& row : rows)
        largest = std::max(largest, row.evYenSe);
    // settled is sinceSettled for the level only when a level is given and that G is below the row
    // count. Otherwise it is -1.
    const int settled = level && sinceSettled(*level) < static_cast<std::int32_t>(rows.size())
                            ? sinceSettled(*level)
                            : -1;
    return texts::tablePlayedNote(plays, seed, largest, settled, level.has_value());
}

std::string zonesText(const ZonesResult& result, std::int32_t step) {
    // A step below 1 is raised to 1, so 0 or a negative step prints every row. A step of 10 prints
    // rows 0, 10, 20 and so on.
    const std::size_t every = static_cast<std::size_t>(std::max(step, 1));
    std::string out;
    for (const ZoneTable& t : result.tables) {
        out += std::string(texts::kZonesTitle) + ": 設定" + std::to_string(t.level.number()) +
               "（" + startText(t.start) + "）, " + ruleLine(t.quitAfter, result.request.rule) +
               '\n';
        out +=
            (t.targetFrom ? texts::targetFromText(*t.targetFrom) : std::string(texts::kNoTarget)) +
            '\n';
        std::vector<TextRow> rows;
        rows.push_back({std::string(texts::kColumnSince), std::string(texts::kColumnEvMedals),
                        std::string(texts::kColumnEvYen), std::string(texts::kColumnMeanGames),
                        std::string(texts::kColumnBestQuitAfter),
                        std::string(texts::kColumnEvMedalsBest)});
        for (std::size_t i = 0; i < t.rows.size(); i += every) {
            const ZoneRow& row = t.rows[i];
            rows.push_back({std::to_string(row.since), fixed(row.evMedals, 1), fixed(row.evYen, 0),
                            fixed(row.meanGames, 1), std::to_string(row.bestQuitAfter),
                            fixed(row.evMedalsBest, 1)});
        }
        appendAlignedTable(out, rows, columnWidths(rows), "  ");
        // The note appears only for simulated tables (paths > 0). It scans every row, not just the
        // printed ones, for the largest error.
        if (t.paths > 0) out += playedNote(t.paths, result.request.seed, t.rows, t.level) + '\n';
    }
    return out;
}

// Unlike the text, TSV writes every row of every table, with more decimals (4 for medals, 2 for
// yen, 3 for games).
std::string zonesTsv(const ZonesResult& result) {
    std::string out = "level\tstart\tquit_after\tsince\tev_medals\tev_yen\tmean_games\t"
                      "best_quit_after\tev_medals_best\n";
    for (const ZoneTable& t : result.tables)
        for (const ZoneRow& row : t.rows)
            out += std::to_string(t.level.number()) + '\t' + startName(t.start) + '\t' +
                   std::to_string(t.quitAfter) + '\t' + std::to_string(row.since) + '\t' +
                   fixed(row.evMedals, 4) + '\t' + fixed(row.evYen, 2) + '\t' +
                   fixed(row.meanGames, 3) + '\t' + std::to_string(row.bestQuitAfter) + '\t' +
                   fixed(row.evMedalsBest, 4) + '\n';
    return out;
}

nlohmann::ordered_json quitCurveJson(const QuitCurveResult& result) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const QuitCurve& c : result.curves) {
        nlohmann::ordered_json j;
        j["level"] = c.level.number();
        // start and exchange come from the request, so every curve object repeats the same values.
        j["start"] = startName(result.request.start);
        j["exchange"] = result.request.rule.exchange.value();
        j["best_quit_after"] = c.bestQuitAfter;
        nlohmann::ordered_json points = nlohmann::ordered_json::array();
        for (const QuitCurvePoint& p : c.points)
            points.push_back({{"quit_after", p.quitAfter},
                              {"ev_medals", p.evMedals},
                              {"ev_yen", p.evYen},
                              {"ev_yen_se", p.evYenSe},
                              {"mean_games", p.meanGames}});
        j["points"] = std::move(points);
        all.push_back(std::move(j));
    }
    return all;
}

std::string quitCurveText(const QuitCurveResult& result, std::int32_t step) {
    const std::size_t every = static_cast<std::size_t>(std::max(step, 1));
    std::string out;
    for (const QuitCurve& c : result.curves) {
        out += std::string(texts::kQuitCurveTitle) + ": 設定" + std::to_string(c.level.number()) +
               "（" + startText(result.request.start) + "）, " +
               std::string(texts::kColumnBestQuitAfter) + " " + std::to_string(c.bestQuitAfter) +
               '\n';
        std::vector<TextRow> rows;
        rows.push_back({std::string(texts::kColumnQuitAfter), std::string(texts::kColumnEvMedals),
                        std::string(texts::kColumnEvYen), std::string(texts::kColumnMeanGames)});
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // A point is kept when its index is a multiple of the step or when it is the best quit
            // point, so the best point always shows. With step 8: indices 0, 8, 16 and so on, plus
            // the best.
            if (i % every != 0 && c.points[i].quitAfter != c.bestQuitAfter) continue;
            const QuitCurvePoint& p = c.points[i];
            rows.push_back({std::to_string(p.quitAfter), fixed(p.evMedals, 1), fixed(p.evYen, 0),
                            fixed(p.meanGames, 1)});
        }
        appendAlignedTable(out, rows, columnWidths(rows), "  ");
        // No level is passed, so the note never carries a settled G.
        if (c.paths > 0) out += playedNote(c.paths, result.request.seed, c.points) + '\n';
    }
    return out;
}

// Every point of every curve, with the same precision as zonesTsv.
std::string quitCurveTsv(const QuitCurveResult& result) {
    std::string out = "level\tstart\tquit_after\tev_medals\tev_yen\tmean_games\n";
    for (const QuitCurve& c : result.curves)
        for (const QuitCurvePoint& p : c.points)
            out += std::to_string(c.level.number()) + '\t' + startName(result.request.start) +
                   '\t' + std::to_string(p.quitAfter) + '\t' + fixed(p.evMedals, 4) + '\t' +
                   fixed(p.evYen, 2) + '\t' + fixed(p.meanGames, 3) + '\n';
    return out;
}

} // namespace zenoku::analysis
