#include "analysis/Expectation.h"

#include "analysis/MachineTheory.h"
#include "analysis/ReleaseProcess.h"
#include "machine/LotteryTables.h"
#include "machine/Outcome.h"
#include "machine/Slot.h"
#include "texts/ExpectTexts.h"
#include "texts/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <random>

namespace zenoku::analysis {

namespace {

// ---- the games of one release cycle ---------------------------------------------------------

/// The normal games of one release cycle, exact. Game t (1-based, index t) is the release game
/// with chance `release[t]`; `medals[t]` is the expected medals of game t (paid less bet),
/// counted only when the cycle still runs in game t (t up to the release game included).
/// Game 1 takes a bet.
struct CycleGames {
    std::vector<double> release;
    std::vector<double> medals;
};

/// Expected medals a normal game pays for its small role.
double meanRolePay(const TriggerOdds& odds) {
    double pay = 0;
    for (std::size_t code = 0; code <= kRoleCount; ++code)
        pay += odds.roles[code] * kNormalPayout[code];
    return pay;
}

/// Follows the cycle game by game, as the machine plays it: the countdown and the small roles
/// are independent, so the games before any trigger are the streak of replays (0..3) times the
/// chance that the countdown still runs; a trigger fixes the release game, and the games up to
/// it pay their roles and bet unless the game before was a replay.
CycleGames cycleGames(const std::vector<double>& countdown, int extraGames,
                      const TriggerOdds& odds) {
    const auto extra = static_cast<std::size_t>(extraGames);
    const std::size_t lastEligible = countdown.size() - 1 + extra;
    const std::size_t runMax = odds.replayRunCountdown.size() - 1;
    const std::size_t size = lastEligible + runMax + 2;

    // eligible[j]: the countdown reaches game j (c + extra >= j); ends[j]: it ends there.
    std::vector<double> ends(lastEligible + 2, 0.0), eligible(lastEligible + 2, 0.0);
    for (std::size_t c = 0; c < countdown.size(); ++c)
        ends[c + extra] += countdown[c];
    for (std::size_t j = lastEligible + 1; j-- > 0;)
        eligible[j] = ends[j] + (j + 1 <= lastEligible ? eligible[j + 1] : 0.0);

    const double pay = meanRolePay(odds);
    const double replay = odds.replay;
    // The bet of a game after a normal game, on average: none after a replay.
    const double meanBet = kNormalBet * (1.0 - replay);

    // After a successful replay-run test with countdown r: games 1..r-1 after it pay their
    // roles (the first takes no bet: the test game was a replay), game r is the release.
    std::vector<double> runMedals(runMax + 1, 0.0);
    for (std::size_t r = 1; r <= runMax; ++r) {
        const double w = odds.replayRunCountdown[r];
        if (w == 0) continue;
        if (r == 1) {
            runMedals[1] += w * kReleasePay;
            continue;
        }
        runMedals[1] += w * pay;
        for (std::size_t u = 2; u < r; ++u)
            runMedals[u] += w * (pay - meanBet);
        runMedals[r] += w * (kReleasePay - meanBet);
    }

    CycleGames cycle;
    cycle.release.assign(size, 0.0);
    cycle.medals.assign(size, 0.0);
    const double other = 1.0 - replay - odds.rareReplay - odds.pureMiss;
    std::array<double, 4> alive{1.0, 0.0, 0.0, 0.0}; // replays in a row before the game
    for (std::size_t j = 1; j <= lastEligible; ++j) {
        const double total = alive[0] + alive[1] + alive[2] + alive[3];
        const double e = eligible[j];
        const double tested = alive[2] + alive[3]; // this game's replay would be the third
        // A countdown ending here releases unless this game's role sets a trigger.
        const double noTrigger =
            total * (1.0 - odds.rareReplay - odds.pureMiss) - replay * odds.quarter * tested;
        const double bet = j == 1 ? kNormalBet * total : kNormalBet * alive[0];
        cycle.medals[j] +=
            -e * bet + (e - ends[j]) * total * pay + ends[j] * noTrigger * kReleasePay;
        cycle.release[j] += ends[j] * noTrigger;

        // A rare replay or pure miss releases in the next game, which takes a bet.
        const double single = e * total * (odds.rareReplay + odds.pureMiss);
        cycle.release[j + 1] += single;
        cycle.medals[j + 1] += single * (kReleasePay - kNormalBet);
        const double run = e * replay * odds.quarter * tested;
        for (std::size_t r = 1; r <= runMax; ++r) {
            cycle.release[j + r] += run * odds.replayRunCountdown[r];
            cycle.medals[j + r] += run * runMedals[r];
        }
        alive = {other * total, replay * alive[0], replay * alive[1],
                 replay * (1.0 - odds.quarter) * tested};
    }
    return cycle;
}

const CycleGames& cachedCycle(Level level, ServiceKind kind) {
    static const auto all = [] {
        std::array<std::array<CycleGames, 2>, kLevelCount> cycles;
        for (Level l : kAllLevels) {
            const std::size_t i = l.index();
            const TriggerOdds odds = machineTriggerOdds(l);
            cycles[i][0] = cycleGames(
                countdownLaw(PostBonusReleaseTable[i], PostBonusReleaseClasses, kReleaseModulus), 0,
                odds);
            cycles[i][1] = cycleGames(
                countdownLaw(FirstReleaseTable[i], FirstReleaseClasses, kReleaseModulus), 1, odds);
        }
        return cycles;
    }();
    return all[level.index()][kind == ServiceKind::AfterBonus ? 0 : 1];
}

const MachineTheory& cachedTheory(Level level) {
    static const auto all = [] {
        std::array<MachineTheory, kLevelCount> t;
        for (Level l : kAllLevels)
            t[l.index()] = machineTheory(l);
        return t;
    }();
    return all[level.index()];
}

// ---- the games after sitting down -------------------------------------------------------------

/// Stock left after a release that the chains below keep apart; more is counted as this many
/// less one. Level 6 leaves more than 95 stocked with a stationary chance of 7e-7 (the other
/// levels below 1e-8), and against 160 states every figure moves by less than 1e-10 medals.
constexpr std::size_t kStockStates = 96;

/// What one bonus is worth on average, and its games.
struct BonusValue {
    double medals = 0;
    double games = 0;
};

/// Chance of k = 0..size-1 flags in n normal games, advanced one game at a time.
class BinomialRow {
public:
    BinomialRow(double q, std::size_t size) : m_q(q), m_row(size, 0.0) { m_row[0] = 1.0; }
    void step() {
        for (std::size_t k = m_row.size(); k-- > 1;)
            m_row[k] = (1.0 - m_q) * m_row[k] + m_q * m_row[k - 1];
        m_row[0] *= 1.0 - m_q;
    }
    const std::vector<double>& row() const { return m_row; }

private:
    double m_q;
    std::vector<double> m_row;
};

/// The games of a level from the moment a bonus ends (or the machine is reset), up to and
/// including the next release, for one start law of the stock: index t = 1.. counts the normal
/// games since then, up to `games` (beyond it less than 1e-18 of the chance is left).
///   release[t]   chance that game t is the release game;
///   medals[t]    expected medals of game t, counted while the cycle runs;
///   stockLeft    (flattened t × kStockStates) chance that game t is the release game and
///                leaves k stocked when its bonus ends.
struct StartGames {
    std::size_t games = 0;
    std::vector<double> release, medals, stockLeft;
    /// survival[t] = P(the release game comes after game t), t = 0..games.
    std::vector<double> survival;

    void resize(std::size_t n) {
        games = n;
        release.assign(n + 1, 0.0);
        medals.assign(n + 1, 0.0);
        stockLeft.assign((n + 1) * kStockStates, 0.0);
    }
    void finish() {
        survival.assign(games + 1, 0.0);
        double tail = 0;
        for (std::size_t t = games + 1; t-- > 0;) {
            survival[t] = tail;
            tail += release[t];
        }
    }
    const double* left(std::size_t t) const { return stockLeft.data() + t * kStockStates; }
    double* left(std::size_t t) { return stockLeft.data() + t * kStockStates; }
};

/// Everything about one level the chains need.
struct LevelGames {
    Level level = Level::atIndex(0);
    double q = 0;
    double replay = 0;
    double bigShare = 0; ///< chance that a flag is a BIG
    BonusValue bonus;
    /// Nothing stocked when the bonus ends (or after a reset): idle games until a flag enters
    /// the stock, then a first-stock cycle.
    StartGames empty;
    /// Stock k >= 1 when the bonus ends, not weighted: an after-bonus cycle; stockLeft is the
    /// chance of stock k + a - 1 for a flags, as if k were 1 (shift it by k - 1).
    StartGames stocked;
    /// The running machine: stock at a bonus's end at its long-run law.
    StartGames running;
    std::vector<double> stockLaw; ///< stock after a release, kStockStates entries
    /// From this G on the hidden state behind the counter has its limit law: no stocked
    /// start lasts so long, and a flag that entered the stock has released (beyond the longest
    /// cycle); what is left is an empty machine waiting for a flag, whose replay run has
    /// forgotten where it began (the chance of its first state falls by the replay's chance,
    /// about 1/7, a game: below 1e-50 after 64 games).
    std::size_t settled = 0;
};

void fillEmpty(LevelGames& g, const CycleGames& first, const TriggerOdds& odds) {
    const double q = g.q;
    // Long enough that the idle games' tail (1 - q)^t falls below 1e-18.
    const auto games = static_cast<std::size_t>(std::ceil(std::log(1e-18) / std::log1p(-q))) +
                       first.release.size();
    StartGames& s = g.empty;
    s.resize(games);
    const double pay = meanRolePay(odds);
    BinomialRow flags(q, kStockStates);
    double idle = 1.0; // no flag in games 1..t
    // The first-stock cycle started by a flag in game s is its game t - s + 1: the geometric
    // law of s makes every sum over s a one-step recursion in t.
    std::vector<double> cycleLeft(kStockStates, 0.0);
    double cycleRelease = 0, cycleMedals = 0;
    for (std::size_t t = 1; t <= games; ++t) {
        const double flagHere = idle * q; // the flag enters in game t
        const double fr = t < first.release.size() ? first.release[t] : 0.0;
        const double fm = t < first.medals.size() ? first.medals[t] : 0.0;
        cycleRelease = q * fr + (1.0 - q) * cycleRelease;
        cycleMedals = q * fm + (1.0 - q) * cycleMedals;
        // A cycle's release in its game u leaves the flags of its games 2..u.
        for (std::size_t k = 0; k < kStockStates; ++k)
            cycleLeft[k] = q * fr * flags.row()[k] + (1.0 - q) * cycleLeft[k];
        flags.step();
        idle *= 1.0 - q;
        const double idleBet = kNormalBet * (1.0 - (t >= 2 ? g.replay : 0.0));
        s.release[t] = cycleRelease;
        // A first-stock cycle's game 1 bets unless the idle game before it was a replay.
        s.medals[t] = cycleMedals + idle * (pay - idleBet) +
                      (t >= 2 ? flagHere * kNormalBet * g.replay : 0.0);
        std::copy(cycleLeft.begin(), cycleLeft.end(), s.left(t));
    }
    s.finish();
}

void fillStocked(LevelGames& g, const CycleGames& after) {
    StartGames& s = g.stocked;
    const std::size_t games = after.release.size() - 1;
    s.resize(games);
    BinomialRow flags(g.q, kStockStates);
    for (std::size_t t = 1; t <= games; ++t) {
        flags.step();
        s.release[t] = after.release[t];
        s.medals[t] = after.medals[t];
        for (std::size_t a = 0; a < kStockStates; ++a)
            s.left(t)[a] = after.release[t] * flags.row()[a];
    }
    s.finish();
}

void fillRunning(LevelGames& g) {
    StartGames& s = g.running;
    s.resize(g.empty.games);
    const double p0 = g.stockLaw[0];
    for (std::size_t t = 1; t <= s.games; ++t) {
        s.release[t] = p0 * g.empty.release[t];
        s.medals[t] = p0 * g.empty.medals[t];
        double* left = s.left(t);
        const double* e = g.empty.left(t);
        for (std::size_t k = 0; k < kStockStates; ++k)
            left[k] = p0 * e[k];
        if (t > g.stocked.games) continue;
        s.release[t] += (1.0 - p0) * g.stocked.release[t];
        s.medals[t] += (1.0 - p0) * g.stocked.medals[t];
        // Stock n >= 1 at the start and a flags leave n - 1 + a.
        const double* a = g.stocked.left(t);
        for (std::size_t n = 1; n < kStockStates; ++n) {
            const double w = g.stockLaw[n];
            if (w == 0) continue;
            for (std::size_t k = 0; k < kStockStates; ++k)
                left[std::min(n - 1 + k, kStockStates - 1)] += w * a[k];
        }
    }
    s.finish();
}

const LevelGames& cachedLevel(Level level) {
    static std::array<std::once_flag, kLevelCount> once;
    static std::array<LevelGames, kLevelCount> all;
    std::call_once(once[level.index()], [level] {
        LevelGames& g = all[level.index()];
        g.level = level;
        const MachineTheory& theory = cachedTheory(level);
        const TriggerOdds odds = machineTriggerOdds(level);
        g.q = theory.bonusFlag.value();
        g.replay = odds.replay;
        const double bigShare = theory.bigFlag.value() / g.q;
        g.bigShare = bigShare;
        g.bonus.medals = bigShare * theory.big.netMedals + (1.0 - bigShare) * theory.regNetMedals;
        g.bonus.games = bigShare * theory.big.games + (1.0 - bigShare) * theory.regGames;
        g.stockLaw.assign(kStockStates, 0.0);
        for (std::size_t k = 0; k < theory.stockAfterRelease.size(); ++k)
            g.stockLaw[std::min(k, kStockStates - 1)] += theory.stockAfterRelease[k];
        fillEmpty(g, cachedCycle(level, ServiceKind::FirstStock), odds);
        fillStocked(g, cachedCycle(level, ServiceKind::AfterBonus));
        fillRunning(g);
        g.settled =
            std::max(g.stocked.games, cachedCycle(level, ServiceKind::FirstStock).release.size()) +
            64;
    });
    return all[level.index()];
}

const StartGames& startGames(const LevelGames& g, MachineStart start) {
    return start == MachineStart::Fresh ? g.empty : g.running;
}

// ---- the value of the stock left after a bonus, under a quit rule ----------------------------

/// Medals, normal games and bonus games: what the chains add up.
struct Reward {
    double medals = 0, normal = 0, bonus = 0;
    Reward& operator+=(const Reward& r) {
        medals += r.medals;
        normal += r.normal;
        bonus += r.bonus;
        return *this;
    }
};

/// The rule "after each bonus keep playing while a release comes within X normal games" from
/// the end of a bonus that left k stocked: value[k] is the expected reward of the games still
/// played. Built for X = 0, 1, 2, ... in turn (`advance`).
class QuitRuleValue {
public:
    explicit QuitRuleValue(const LevelGames& g) : m_g(g) {
        m_emptyLeft.assign(kStockStates, 0.0);
        m_stockedLeft.assign(kStockStates, 0.0);
        m_value.assign(kStockStates, Reward{});
    }
    std::int32_t quitAfter() const { return m_x; }
    const std::vector<Reward>& value() const { return m_value; }

    /// One more normal game allowed: X + 1.
    void advance() {
        allowOneMore();
        solve();
    }
    /// X games allowed at once: one solve.
    void advanceTo(std::int32_t x) {
        while (m_x < x)
            allowOneMore();
        solve();
    }

private:
    void allowOneMore() {
        ++m_x;
        const auto t = static_cast<std::size_t>(m_x);
        add(m_g.empty, t, m_empty, m_emptyLeft);
        add(m_g.stocked, t, m_stocked, m_stockedLeft);
    }
    struct Sums {
        Reward reward;
        double released = 0;
    };
    void add(const StartGames& s, std::size_t t, Sums& sums, std::vector<double>& left) {
        if (t > s.games) return;
        sums.reward.medals += s.medals[t];
        sums.reward.normal += s.survival[t - 1];
        sums.released += s.release[t];
        const double* l = s.left(t);
        for (std::size_t k = 0; k < kStockStates; ++k)
            left[k] += l[k];
    }
    /// value = reward + P value: stock falls by at most one a cycle, so P is upper Hessenberg
    /// (row 0 full) and the elimination needs no pivots (I - P is diagonally dominant).
    void solve() {
        constexpr std::size_t n = kStockStates;
        m_matrix.assign(n * n, 0.0);
        auto at = [&](std::size_t r, std::size_t c) -> double& { return m_matrix[r * n + c]; };
        std::vector<Reward> rhs(n);
        const auto cycleReward = [&](const Sums& s) {
            Reward r = s.reward;
            r.medals += s.released * m_g.bonus.medals;
            r.bonus += s.released * m_g.bonus.games;
            return r;
        };
        rhs[0] = cycleReward(m_empty);
        for (std::size_t k = 0; k < n; ++k)
            at(0, k) -= m_emptyLeft[k];
        const Reward stocked = cycleReward(m_stocked);
        for (std::size_t r = 1; r < n; ++r) {
            rhs[r] = stocked;
            for (std::size_t a = 0; a < n; ++a) {
                if (m_stockedLeft[a] == 0) continue;
                at(r, std::min(r - 1 + a, n - 1)) -= m_stockedLeft[a];
            }
        }
        for (std::size_t r = 0; r < n; ++r)
            at(r, r) += 1.0;
        for (std::size_t r = 0; r + 1 < n; ++r) {
            const double f = at(r + 1, r) / at(r, r);
            if (f == 0) continue;
            for (std::size_t c = r; c < n; ++c)
                at(r + 1, c) -= f * at(r, c);
            rhs[r + 1].medals -= f * rhs[r].medals;
            rhs[r + 1].normal -= f * rhs[r].normal;
            rhs[r + 1].bonus -= f * rhs[r].bonus;
        }
        for (std::size_t r = n; r-- > 0;) {
            Reward v = rhs[r];
            for (std::size_t c = r + 1; c < n; ++c) {
                v.medals -= at(r, c) * m_value[c].medals;
                v.normal -= at(r, c) * m_value[c].normal;
                v.bonus -= at(r, c) * m_value[c].bonus;
            }
            const double d = at(r, r);
            m_value[r] = {v.medals / d, v.normal / d, v.bonus / d};
        }
    }

    const LevelGames& m_g;
    std::int32_t m_x = 0;
    Sums m_empty, m_stocked;
    std::vector<double> m_emptyLeft, m_stockedLeft;
    std::vector<Reward> m_value;
    std::vector<double> m_matrix;
};

/// The value of the rule at X, built from scratch.
QuitRuleValue quitRuleValue(const LevelGames& g, std::int32_t x) {
    QuitRuleValue v(g);
    if (x > 0) v.advanceTo(x);
    return v;
}

/// The largest G with P(release game after G) >= kSinceTailLimit.
std::int32_t limitOf(const StartGames& s) {
    std::size_t g = 0;
    while (g + 1 <= s.games && s.survival[g + 1] >= kSinceTailLimit)
        ++g;
    return static_cast<std::int32_t>(g);
}

/// Sitting down at counter G: the exact part of the figures at one level.
struct SitDown {
    double survival = 0;           ///< P(the counter reaches G), the normaliser
    Reward current;                ///< the games up to and including the next bonus, unnormalised
    std::vector<double> stockLeft; ///< unnormalised law of the stock the next bonus leaves
};

SitDown sitDown(const StartGames& s, std::size_t since) {
    SitDown d;
    d.stockLeft.assign(kStockStates, 0.0);
    d.survival = s.survival[since];
    for (std::size_t t = since + 1; t <= s.games; ++t) {
        d.current.medals += s.medals[t];
        d.current.normal += s.survival[t - 1];
        const double* l = s.left(t);
        for (std::size_t k = 0; k < kStockStates; ++k)
            d.stockLeft[k] += l[k];
    }
    return d;
}

Reward figuresAt(const LevelGames& g, const SitDown& d, const std::vector<Reward>& value) {
    Reward r = d.current;
    r.medals += d.survival * g.bonus.medals;
    r.bonus += d.survival * g.bonus.games;
    for (std::size_t k = 0; k < kStockStates; ++k)
        if (d.stockLeft[k] != 0) {
            r.medals += d.stockLeft[k] * value[k].medals;
            r.normal += d.stockLeft[k] * value[k].normal;
            r.bonus += d.stockLeft[k] * value[k].bonus;
        }
    return {r.medals / d.survival, r.normal / d.survival, r.bonus / d.survival};
}

/// Yen of an expected gain in medals when no medal is bought with cash at another rate than
/// 等価: the medals at the rate.
double medalsToYen(double medals, const ExchangeRate& rate) {
    return medals * 100.0 / rate.value();
}

/// What a medal bought with cash at 20 yen loses when cashed in at `rate` (0 at 等価).
double yenLostPerBoughtMedal(const ExchangeRate& rate) {
    return medalsToYen(1.0, rate) - 20.0;
}

bool isEvenRate(const ExchangeRate& rate) {
    return rate.numerator == 5 * rate.denominator;
}

std::optional<std::string> checkRule(const PlayRule& rule) {
    if (rule.quitAfter < 0) return std::string(texts::kQuitAfterNegative);
    if (rule.quitAfter > kMaxQuitAfter) return texts::quitAfterTooLarge(kMaxQuitAfter);
    if (rule.closing && *rule.closing < 0) return std::string(texts::kClosingNegative);
    if (rule.exchange.numerator <= 0 || rule.exchange.denominator <= 0)
        return std::string(texts::kExchangeRateInvalid);
    if (rule.medalsInHand < 0) return std::string(texts::kMedalsInHandNegative);
    if (!(rule.gamesPerHour > 0) || !std::isfinite(rule.gamesPerHour))
        return std::string(texts::kGamesPerHourNotPositive);
    return {};
}

std::optional<std::string> checkLevels(const std::vector<Level>& levels) {
    if (levels.empty()) return std::string(texts::kNoLevelGiven);
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (std::size_t j = i + 1; j < levels.size(); ++j)
            if (levels[i] == levels[j]) return std::string(texts::kLevelRepeated);
    return {};
}

// ---- the path figures, played by the machine from drawn states --------------------------------

/// Normal games between the points where a long stretch is split (see playPaths).
constexpr std::size_t kSplitEvery = 32;

/// How many copies a play that has lasted t normal games goes on as: 1 between the marks
/// every kSplitEvery games; at a mark, C with mean 1/r (at most 64), r the exact chance to last
/// to the next mark or to `until`, whichever comes first.
template <class Rng>
std::uint32_t splitCopies(const StartGames& s, std::size_t t, std::size_t until, Rng& draw) {
    if (t % kSplitEvery != 0 || !(s.survival[t] > 0)) return 1;
    const double r = s.survival[std::min(t + kSplitEvery, until)] / s.survival[t];
    if (!(r > 0) || r >= 1.0) return 1;
    const double mean = std::min(1.0 / r, 64.0);
    auto copies = static_cast<std::uint32_t>(mean);
    if (std::uniform_real_distribution<double>(0.0, 1.0)(draw) < mean - copies) ++copies;
    return copies;
}

/// Draws the stock a bonus leaves (with its kinds) for a running machine, nothing for a fresh
/// one, and starts `slot` there.
class StartDraw {
public:
    StartDraw(const LevelGames& g, MachineStart start)
        : m_start(start), m_stock(g.stockLaw.begin(), g.stockLaw.end()), m_big(g.bigShare) {}
    template <class Rng> void operator()(TSlot& slot, Rng& draw) {
        m_kinds.clear();
        if (m_start == MachineStart::Running)
            for (std::size_t k = m_stock(draw); k > 0; --k)
                m_kinds.push_back(m_big(draw) ? 0 : 1);
        slot.StartAfterBonus(m_kinds);
    }

private:
    MachineStart m_start;
    std::discrete_distribution<std::size_t> m_stock;
    std::bernoulli_distribution m_big;
    std::vector<std::int32_t> m_kinds;
};

/// The fewest first plays (roots) of a level the figures are mixed from, however small its
/// weight.
constexpr std::uint64_t kMinPathsPerLevel = 500;

/// Plays from the state behind the counter, each with its weight and the root it came from.
struct PlayedPaths {
    std::vector<Path> paths;
    std::vector<double> weights;
    std::vector<std::uint32_t> roots; ///< nondecreasing: a root's plays lie together
    std::uint64_t refused = 0;        ///< copies whose stretch released before G
    bool cancelled = false;
};

/// Plays the rule from the hidden state behind a counter showing G, at its exact law, for
/// `trials` roots of one level. A root draws the state at the end of the last bonus (the stock
/// at its long-run law with its kinds, or nothing for a fresh machine) and lets the machine
/// play normal games; a release before G ends it (refused). Reaching G is rare when G is long,
/// so every kSplitEvery games the play goes on as C copies with fresh random streams, each
/// with 1/C of its weight, C drawn with mean 1/r where r is the exact chance to last to the
/// next mark (or to G): about one copy per root reaches G whatever G is, and the weights of a
/// play's copies add up to its own, so weighted means are unbiased. At G the machine plays the
/// rule. Beyond sinceSettled the state has its limit law, so G is taken there.
PlayedPaths playPaths(const LevelGames& g, MachineStart start, std::int32_t since,
                      const PlayRule& rule, std::uint64_t trials, std::uint32_t seed,
                      const std::function<bool()>& keepGoing) {
    PlayedPaths out;
    out.paths.reserve(trials);
    out.weights.reserve(trials);
    out.roots.reserve(trials);
    const StartGames& s = startGames(g, start);
    const std::size_t target =
        std::min({static_cast<std::size_t>(std::max(since, 0)), g.settled, s.games});
    const std::uint32_t level = static_cast<std::uint32_t>(g.level.number());
    std::seed_seq seq{seed, level, 0x5a4eu};
    std::mt19937_64 draw(seq);
    StartDraw startDraw(g, start);
    std::uint32_t root = 0;

    const auto stretch = [&](auto& self, TSlot& slot, double weight, std::size_t t) -> void {
        while (t < target) {
            slot.Play();
            ++t;
            if (!slot.NextGameIsNormal()) {
                ++out.refused;
                return;
            }
            if (t >= target) continue;
            const std::uint32_t copies = splitCopies(s, t, target, draw);
            if (copies <= 1) continue;
            for (std::uint32_t c = 0; c < copies; ++c) {
                TSlot copy = slot;
                copy.random().Seed(static_cast<std::uint32_t>(draw()));
                self(self, copy, weight / copies, t);
            }
            return;
        }
        out.paths.push_back(playRule(slot, rule));
        out.weights.push_back(weight);
        out.roots.push_back(root);
    };

    TSlot slot(static_cast<std::uint32_t>(draw()));
    slot.SetFlevel(g.level);
    for (; root < trials; ++root) {
        if ((root & 255) == 0 && keepGoing && !keepGoing()) {
            out.cancelled = true;
            break;
        }
        startDraw(slot, draw);
        stretch(stretch, slot, 1.0, 0);
    }
    return out;
}

struct MeanSe {
    double mean = 0, se = 0;
};

/// The weighted mean of `value` over the plays, and its standard error by the delta method over
/// the independent roots (a root's copies are not independent of one another).
template <class F> MeanSe meanSe(const PlayedPaths& played, F value) {
    const auto& paths = played.paths;
    double sumW = 0, sumWV = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        sumW += played.weights[i];
        sumWV += played.weights[i] * value(paths[i]);
    }
    const double mean = sumWV / sumW;
    double spread = 0;
    for (std::size_t i = 0; i < paths.size();) {
        double a = 0, b = 0;
        const std::uint32_t r = played.roots[i];
        for (; i < paths.size() && played.roots[i] == r; ++i) {
            a += played.weights[i] * value(paths[i]);
            b += played.weights[i];
        }
        spread += (a - mean * b) * (a - mean * b);
    }
    return {mean, std::sqrt(spread) / sumW};
}

/// The value at `fraction` (0..1) of a weighted sample sorted by value: the least value whose
/// cumulative weight reaches the fraction of the total.
double weightedQuantile(const std::vector<std::pair<double, double>>& sorted, double total,
                        double fraction) {
    double cumulative = 0;
    for (const auto& [value, weight] : sorted) {
        cumulative += weight;
        if (cumulative >= fraction * total) return value;
    }
    return sorted.empty() ? std::numeric_limits<double>::quiet_NaN() : sorted.back().first;
}

/// Fills the played figures of one level from its paths; `f` holds the exact ones already.
void addPathFigures(ExpectFigures& f, const PlayedPaths& played, const PlayRule& rule) {
    const auto& paths = played.paths;
    f.paths = paths.size();
    f.refused = played.refused;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (paths.empty()) {
        f.pWin = f.pWinSe = nan;
        f.yenQuantiles.fill(nan);
        if (rule.closing) f.evMedals = f.evYen = f.meanGames = f.yenPerHour = nan;
        return;
    }
    const double perMedal = 100.0 / rule.exchange.value();
    if (rule.closing) {
        const MeanSe medals = meanSe(played, [](const Path& p) { return double(p.gain); });
        const MeanSe yen =
            meanSe(played, [&](const Path& p) { return pathYen(p.gain, p.lowest, rule); });
        f.evMedals = medals.mean;
        f.evMedalsSe = medals.se;
        f.evYen = yen.mean;
        f.evYenSe = yen.se;
        f.meanNormalGames = meanSe(played, [](const Path& p) { return double(p.normal); }).mean;
        f.meanBonusGames = meanSe(played, [](const Path& p) { return double(p.bonus); }).mean;
        f.meanGames = f.meanNormalGames + f.meanBonusGames;
    } else if (!isEvenRate(rule.exchange)) {
        // The exact medals at the rate, and what the bought medals lose, played.
        const MeanSe bought = meanSe(played, [&](const Path& p) {
            return double(medalsBought(p.lowest, rule.medalsInHand));
        });
        const double loss = yenLostPerBoughtMedal(rule.exchange);
        f.evYen = f.evMedals * perMedal + loss * bought.mean;
        f.evYenSe = std::abs(loss) * bought.se;
    }
    f.yenPerHour = f.meanGames > 0 ? f.evYen * rule.gamesPerHour / f.meanGames : 0.0;
    const MeanSe win = meanSe(
        played, [&](const Path& p) { return pathYen(p.gain, p.lowest, rule) > 0 ? 1.0 : 0.0; });
    f.pWin = win.mean;
    f.pWinSe = win.se;
}

/// The yen of every play, each weighted by its share of the level's weight `weight`.
void addYenSample(std::vector<std::pair<double, double>>& sample, const PlayedPaths& played,
                  const PlayRule& rule, double weight) {
    double total = 0;
    for (double w : played.weights)
        total += w;
    for (std::size_t i = 0; i < played.paths.size(); ++i) {
        const Path& p = played.paths[i];
        sample.emplace_back(pathYen(p.gain, p.lowest, rule), weight * played.weights[i] / total);
    }
}

void setQuantiles(ExpectFigures& f, std::vector<std::pair<double, double>> sample) {
    if (sample.empty()) {
        f.yenQuantiles.fill(std::numeric_limits<double>::quiet_NaN());
        return;
    }
    std::sort(sample.begin(), sample.end());
    double total = 0;
    for (const auto& s : sample)
        total += s.second;
    for (std::size_t i = 0; i < kYenQuantilePercents.size(); ++i)
        f.yenQuantiles[i] = weightedQuantile(sample, total, kYenQuantilePercents[i] / 100.0);
}

// ---- medals bought with cash, for the tables ---------------------------------------------------

/// The mean medals bought with cash and its standard error, per row of a table.
struct BoughtMeans {
    std::vector<double> mean, se;
    std::uint64_t paths = 0; ///< plays (leaves of the split tree, or whole plays) behind them
    bool cancelled = false;
};

/// Medals bought with cash by a player sitting down at counter G = 0..rows-1 and playing
/// `rule`, played by the machine. Every play starts where a bonus ends and runs its stretch to
/// the release; it tells every G it passes what the player sitting there buys (from the lowest
/// of its running gain from there on, the bonus and the rule's later games included). A long
/// stretch is rare, so every kSplitEvery games a play goes on as C copies with fresh random
/// streams, each with 1/C of its weight; C is drawn with mean 1/r, where r is the exact chance
/// to last the next kSplitEvery games, so every G keeps about as many plays as G = 0 and the
/// weights of a play's copies always add up to its own. Each row's mean is a ratio of weighted
/// sums; its standard error comes from the independent first plays (the roots), by the delta
/// method.
BoughtMeans playBoughtRows(const LevelGames& g, MachineStart start, std::size_t rows,
                           const PlayRule& rule, std::uint64_t roots, std::uint32_t seed,
                           const std::function<bool()>& keepGoing) {
    BoughtMeans out;
    const StartGames& s = startGames(g, start);
    std::seed_seq seq{seed, static_cast<std::uint32_t>(g.level.number()), 0xb0u};
    std::mt19937_64 draw(seq);
    StartDraw startDraw(g, start);

    std::vector<double> sumA(rows, 0.0), sumB(rows, 0.0), sumAA(rows, 0.0), sumAB(rows, 0.0),
        sumBB(rows, 0.0);
    std::vector<double> rootA(rows, 0.0), rootB(rows, 0.0);
    std::size_t touched = 0;
    std::vector<std::int64_t> balance; // running gain after t normal games of the stretch
    std::int64_t base = 0;

    const auto leaf = [&](TSlot& slot, double weight) {
        const std::size_t release = balance.size() - 1;
        const Path tail = playRule(slot, rule);
        ++out.paths;
        // The lowest running gain from game G + 1 on, G from the release game down.
        std::int64_t lowestAhead = balance[release] + tail.lowest;
        for (std::size_t since = release; since-- > 0;) {
            lowestAhead = std::min(lowestAhead, balance[since + 1]);
            if (since >= rows) continue;
            const std::int64_t lowest = std::min<std::int64_t>(0, lowestAhead - balance[since]);
            rootA[since] += weight * static_cast<double>(medalsBought(lowest, rule.medalsInHand));
            rootB[since] += weight;
        }
        touched = std::max(touched, std::min(release, rows));
    };
    // Plays the stretch on from the end of `balance` to its release, splitting at the marks.
    const auto stretch = [&](auto& self, TSlot& slot, double weight) -> void {
        for (;;) {
            slot.Play();
            balance.push_back(slot.Medals - base);
            if (!slot.NextGameIsNormal()) return leaf(slot, weight);
            const std::size_t t = balance.size() - 1;
            if (t >= rows) continue;
            const std::uint32_t copies = splitCopies(s, t, s.games, draw);
            if (copies <= 1) continue;
            const double each = weight / copies;
            for (std::uint32_t c = 0; c < copies; ++c) {
                TSlot copy = slot;
                copy.random().Seed(static_cast<std::uint32_t>(draw()));
                self(self, copy, each);
                balance.resize(t + 1);
            }
            return;
        }
    };

    TSlot slot(static_cast<std::uint32_t>(draw()));
    slot.SetFlevel(g.level);
    for (std::uint64_t root = 0; root < roots; ++root) {
        if ((root & 63) == 0 && keepGoing && !keepGoing()) {
            out.cancelled = true;
            return out;
        }
        slot.random().Seed(static_cast<std::uint32_t>(draw()));
        startDraw(slot, draw);
        base = slot.Medals;
        balance.assign(1, 0);
        stretch(stretch, slot, 1.0);
        for (std::size_t i = 0; i < touched; ++i) {
            const double a = rootA[i], b = rootB[i];
            sumA[i] += a;
            sumB[i] += b;
            sumAA[i] += a * a;
            sumAB[i] += a * b;
            sumBB[i] += b * b;
            rootA[i] = rootB[i] = 0.0;
        }
        touched = 0;
    }
    out.mean.assign(rows, std::numeric_limits<double>::quiet_NaN());
    out.se.assign(rows, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < rows; ++i) {
        if (!(sumB[i] > 0)) continue;
        const double ratio = sumA[i] / sumB[i];
        const double spread = sumAA[i] - 2.0 * ratio * sumAB[i] + ratio * ratio * sumBB[i];
        out.mean[i] = ratio;
        out.se[i] = std::sqrt(std::max(0.0, spread)) / sumB[i];
    }
    return out;
}

/// Medals bought with cash right after a bonus (G = 0) for every rule X = 0..maxX, from the
/// same plays: the machine plays the same games whatever the player decides until the player
/// quits, so each play runs the rule with the largest X and every smaller X quits on the way
/// (at the first bonus for X = 0, else X games after the first bonus whose next release took
/// more than X normal games).
BoughtMeans playBoughtByRule(const LevelGames& g, MachineStart start, std::int32_t maxX,
                             const PlayRule& rule, std::uint64_t paths, std::uint32_t seed,
                             const std::function<bool()>& keepGoing) {
    BoughtMeans out;
    const auto points = static_cast<std::size_t>(maxX) + 1;
    std::seed_seq seq{seed, static_cast<std::uint32_t>(g.level.number()), 0xb1u};
    std::mt19937_64 draw(seq);
    StartDraw startDraw(g, start);
    std::vector<double> sum(points, 0.0), squares(points, 0.0);
    std::vector<std::int64_t> lowest; // the lowest running gain after each game, from 0
    struct BonusEnd {
        std::size_t game;       ///< the game the bonus ended in (1-based)
        std::int64_t untilNext; ///< normal games to the next release, the release included
    };
    std::vector<BonusEnd> ends;
    TSlot slot(static_cast<std::uint32_t>(draw()));
    slot.SetFlevel(g.level);
    for (std::uint64_t n = 0; n < paths; ++n) {
        if ((n & 63) == 0 && keepGoing && !keepGoing()) {
            out.cancelled = true;
            return out;
        }
        slot.random().Seed(static_cast<std::uint32_t>(draw()));
        startDraw(slot, draw);
        const std::int64_t sat = slot.Medals;
        lowest.assign(1, 0);
        ends.clear();
        std::int64_t dry = 0;
        for (;;) {
            slot.Play();
            lowest.push_back(std::min<std::int64_t>(lowest.back(), slot.Medals - sat));
            if (slot.BonusEnded != 0) {
                ends.push_back({lowest.size() - 1, std::numeric_limits<std::int64_t>::max()});
                dry = 0;
                if (maxX == 0) break;
            } else if (!ends.empty() &&
                       ends.back().untilNext == std::numeric_limits<std::int64_t>::max()) {
                if (slot.NextGameIsNormal()) {
                    if (++dry >= maxX) break;
                } else {
                    ends.back().untilNext = dry + 1; // this game released
                }
            }
        }
        std::size_t quitting = 0; // the bonus after which X quits
        for (std::int32_t x = 0; x <= maxX; ++x) {
            std::size_t game = ends[0].game;
            if (x > 0) {
                while (ends[quitting].untilNext <= x)
                    ++quitting;
                game = ends[quitting].game + static_cast<std::size_t>(x);
            }
            const auto bought = static_cast<double>(medalsBought(lowest[game], rule.medalsInHand));
            sum[static_cast<std::size_t>(x)] += bought;
            squares[static_cast<std::size_t>(x)] += bought * bought;
        }
        ++out.paths;
    }
    out.mean.resize(points);
    out.se.resize(points);
    const auto count = static_cast<double>(paths);
    for (std::size_t x = 0; x < points; ++x) {
        const double mean = sum[x] / count;
        const double var =
            paths > 1 ? std::max(0.0, (squares[x] - count * mean * mean) / (count - 1)) : 0.0;
        out.mean[x] = mean;
        out.se[x] = std::sqrt(var / count);
    }
    return out;
}

} // namespace

std::int64_t medalsBought(std::int64_t lowest, std::int64_t medalsInHand) {
    const std::int64_t shortfall = std::max<std::int64_t>(0, -lowest - medalsInHand);
    return 50 * ((shortfall + 49) / 50);
}

double pathYen(std::int64_t gain, std::int64_t lowest, const PlayRule& rule) {
    const std::int64_t bought = medalsBought(lowest, rule.medalsInHand);
    return static_cast<double>(bought + gain) * 100.0 / rule.exchange.value() -
           20.0 * static_cast<double>(bought);
}

std::optional<std::string> checkExpectRequest(const ExpectRequest& request) {
    if (request.since < 0) return std::string(texts::kSinceNegative);
    if (auto bad = checkRule(request.rule)) return bad;
    if (request.trials < 1) return std::string(texts::kTrialsBelowOne);
    if (request.today && checkHallEvidence(*request.today)) {
        const HallEvidence& today = *request.today;
        const bool countsFit = today.games >= 1 && today.big >= 0 && today.reg >= 0;
        return std::string(countsFit && today.releases() > today.games
                               ? texts::kReleasesAboveGames
                               : texts::kTodayCountsInvalid);
    }
    return {};
}

std::int32_t sinceLimit(Level level, MachineStart start) {
    return limitOf(startGames(cachedLevel(level), start));
}

std::int32_t sinceSettled(Level level) {
    return static_cast<std::int32_t>(cachedLevel(level).settled);
}

std::array<double, kLevelCount> expectPosterior(const SettingPrior& prior,
                                                const std::optional<HallEvidence>& today,
                                                std::int32_t since, MachineStart start) {
    LevelLogLikelihood log{};
    if (today) log = hallLogLikelihood(*today, start);
    for (Level l : kAllLevels) {
        const StartGames& s = startGames(cachedLevel(l), start);
        const auto g = std::min<std::size_t>(static_cast<std::size_t>(std::max(since, 0)), s.games);
        double counter = s.survival[g];
        // A running machine is met at a random moment of its cycles: the counter shows G with
        // a chance proportional to P(the cycle lasts beyond G); a fresh one has shown no bonus
        // in G games since the reset.
        if (start == MachineStart::Running) {
            double mean = 0;
            for (double v : s.survival)
                mean += v;
            counter /= mean;
        }
        log[l.index()] +=
            counter > 0 ? std::log(counter) : -std::numeric_limits<double>::infinity();
    }
    return combine(prior, log).posterior;
}

ExpectResult expect(const ExpectRequest& request, const ExpectProgress& progress) {
    ExpectResult result;
    result.request = request;
    const PlayRule& rule = request.rule;
    std::array<double, kLevelCount> weights{};
    if (request.level) {
        weights[request.level->index()] = 1.0;
    } else {
        result.posterior =
            expectPosterior(request.prior, request.today, request.since, request.start);
        weights = *result.posterior;
    }
    std::array<PlayedPaths, kLevelCount> played;
    // A closing time cuts paths short, which only the plays follow: it is never left out.
    const bool plays = request.pathFigures || request.rule.closing.has_value();
    for (Level l : kAllLevels) {
        const LevelGames& g = cachedLevel(l);
        const StartGames& s = startGames(g, request.start);
        const std::int32_t limit = limitOf(s);
        result.sinceLimit[l.index()] = limit;
        const auto since = static_cast<std::size_t>(std::min(request.since, limit));
        const SitDown d = sitDown(s, since);
        const QuitRuleValue v = quitRuleValue(g, rule.quitAfter);
        const Reward r = figuresAt(g, d, v.value());

        ExpectFigures& f = result.perLevel[l.index()];
        f.evMedals = r.medals;
        f.meanNormalGames = r.normal;
        f.meanBonusGames = r.bonus;
        f.meanGames = r.normal + r.bonus;
        f.evYen = medalsToYen(r.medals, rule.exchange);
        f.yenPerHour = f.meanGames > 0 ? f.evYen * rule.gamesPerHour / f.meanGames : 0.0;
        f.pWin = f.pWinSe = std::numeric_limits<double>::quiet_NaN();
        f.yenQuantiles.fill(std::numeric_limits<double>::quiet_NaN());
        double within = 0;
        for (std::size_t t = since + 1; t <= s.games; ++t) {
            within += s.release[t] / d.survival;
            f.releaseWithin.push_back(std::min(within, 1.0));
            if (within >= 1.0 - kSinceTailLimit) break;
        }
        // Every level is played, so the per-level figures read alike; the mix's weights share
        // out the plays, a level out of it gets the fewest.
        if (plays) {
            const auto done = static_cast<double>(l.index()) / kLevelCount;
            // The plays are shared out by weight, so a mixed figure costs about one level's.
            const auto share = static_cast<std::uint64_t>(
                std::llround(static_cast<double>(request.trials) * weights[l.index()]));
            const std::uint64_t trials =
                std::max(share, std::min(request.trials, kMinPathsPerLevel));
            played[l.index()] =
                playPaths(g, request.start, static_cast<std::int32_t>(since), rule, trials,
                          request.seed, [&] { return !progress || progress(done); });
            if (played[l.index()].cancelled) {
                result.cancelled = true;
                break;
            }
            addPathFigures(f, played[l.index()], rule);
        }
        if (progress && !progress(static_cast<double>(l.index() + 1) / kLevelCount)) {
            result.cancelled = true;
            break;
        }
    }

    ExpectFigures& m = result.mixed;
    std::size_t curve = 0;
    for (std::size_t i = 0; i < kLevelCount; ++i)
        if (weights[i] > 0) curve = std::max(curve, result.perLevel[i].releaseWithin.size());
    m.releaseWithin.assign(curve, 0.0);
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        const double w = weights[i];
        if (w == 0) continue;
        const ExpectFigures& f = result.perLevel[i];
        m.evMedals += w * f.evMedals;
        m.evYen += w * f.evYen;
        m.meanGames += w * f.meanGames;
        m.meanNormalGames += w * f.meanNormalGames;
        m.meanBonusGames += w * f.meanBonusGames;
        for (std::size_t n = 0; n < curve; ++n)
            m.releaseWithin[n] += w * (n < f.releaseWithin.size() ? f.releaseWithin[n] : 1.0);
    }
    m.yenPerHour = m.meanGames > 0 ? m.evYen * rule.gamesPerHour / m.meanGames : 0.0;
    m.pWin = m.pWinSe = std::numeric_limits<double>::quiet_NaN();
    m.yenQuantiles.fill(std::numeric_limits<double>::quiet_NaN());
    const bool playedAll = plays && !result.cancelled;
    if (playedAll) {
        std::vector<std::pair<double, double>> sample;
        double evMedalsVar = 0, evYenVar = 0, pWinVar = 0;
        m.pWin = 0;
        for (std::size_t i = 0; i < kLevelCount; ++i) {
            const double w = weights[i];
            if (w == 0) continue;
            const ExpectFigures& f = result.perLevel[i];
            m.pWin += w * f.pWin;
            pWinVar += w * w * f.pWinSe * f.pWinSe;
            evMedalsVar += w * w * f.evMedalsSe * f.evMedalsSe;
            evYenVar += w * w * f.evYenSe * f.evYenSe;
            m.paths += f.paths;
            m.refused += f.refused;
            if (!played[i].paths.empty()) addYenSample(sample, played[i], rule, w);
        }
        m.pWinSe = std::sqrt(pWinVar);
        m.evMedalsSe = std::sqrt(evMedalsVar);
        m.evYenSe = std::sqrt(evYenVar);
        setQuantiles(m, std::move(sample));
        for (std::size_t i = 0; i < kLevelCount; ++i)
            if (!played[i].paths.empty()) {
                std::vector<std::pair<double, double>> one;
                addYenSample(one, played[i], rule, 1.0);
                setQuantiles(result.perLevel[i], std::move(one));
            }
    }

    result.method = std::string(texts::kMethodExact);
    for (Level l : kAllLevels)
        if (request.since > result.sinceLimit[l.index()])
            result.method +=
                texts::methodBeyondLimit(request.since, l.number(), result.sinceLimit[l.index()]);
    if (!playedAll) {
        result.method += texts::methodNotPlayed(!isEvenRate(rule.exchange));
        return result;
    }
    result.method += texts::methodPlayed(request.seed, request.trials, kMinPathsPerLevel, m.refused,
                                         m.paths, m.pWinSe);
    if (rule.closing)
        result.method += texts::methodClosing(*rule.closing, m.evMedalsSe, m.evYenSe);
    else if (!isEvenRate(rule.exchange))
        result.method += texts::methodCashLoss(m.evYenSe);
    result.method += "。";
    return result;
}

std::optional<std::string> checkZonesRequest(const ZonesRequest& request) {
    if (auto bad = checkLevels(request.levels)) return bad;
    if (auto bad = checkRule(request.rule)) return bad;
    if (request.maxQuitAfter < 0) return std::string(texts::kQuitAfterNegative);
    if (request.maxQuitAfter > kMaxQuitAfter) return texts::quitAfterTooLarge(kMaxQuitAfter);
    if (request.trials < 1) return std::string(texts::kTrialsBelowOne);
    return {};
}

ZonesResult zones(const ZonesRequest& request, const ExpectProgress& progress) {
    ZonesResult result;
    result.request = request;
    const PlayRule& rule = request.rule;
    for (std::size_t li = 0; li < request.levels.size(); ++li) {
        const Level level = request.levels[li];
        const LevelGames& g = cachedLevel(level);
        const StartGames& s = startGames(g, request.start);
        const std::int32_t limit = limitOf(s);
        const auto rows = static_cast<std::size_t>(limit) + 1;

        // The value of every rule X = 0..max, medals only for the search.
        const auto maxX = static_cast<std::size_t>(request.maxQuitAfter);
        std::vector<double> values((maxX + 1) * kStockStates);
        std::vector<Reward> ruleValue;
        QuitRuleValue v(g);
        for (std::size_t x = 0;; ++x) {
            for (std::size_t k = 0; k < kStockStates; ++k)
                values[x * kStockStates + k] = v.value()[k].medals;
            if (static_cast<std::int32_t>(x) == rule.quitAfter) ruleValue = v.value();
            if (x == maxX) break;
            v.advance();
        }
        if (ruleValue.empty()) ruleValue = quitRuleValue(g, rule.quitAfter).value();

        ZoneTable table;
        table.level = level;
        table.start = request.start;
        table.quitAfter = rule.quitAfter;
        table.exchange = rule.exchange;
        table.rows.resize(rows);
        // From the last G down, the sums over the games after G grow by one game a row.
        SitDown d;
        d.stockLeft.assign(kStockStates, 0.0);
        for (std::size_t t = s.games; t > rows; --t) {
            d.current.medals += s.medals[t];
            d.current.normal += s.survival[t - 1];
            const double* l = s.left(t);
            for (std::size_t k = 0; k < kStockStates; ++k)
                d.stockLeft[k] += l[k];
        }
        for (std::size_t since = rows; since-- > 0;) {
            const std::size_t t = since + 1;
            d.current.medals += s.medals[t];
            d.current.normal += s.survival[t - 1];
            const double* l = s.left(t);
            std::size_t top = 0;
            for (std::size_t k = 0; k < kStockStates; ++k) {
                d.stockLeft[k] += l[k];
                if (d.stockLeft[k] > 0) top = k + 1;
            }
            d.survival = s.survival[since];
            const Reward r = figuresAt(g, d, ruleValue);
            ZoneRow& row = table.rows[since];
            row.since = static_cast<std::int32_t>(since);
            row.evMedals = r.medals;
            row.evYen = medalsToYen(r.medals, rule.exchange);
            row.meanGames = r.normal + r.bonus;
            const double base = d.current.medals + d.survival * g.bonus.medals;
            double best = -std::numeric_limits<double>::infinity();
            for (std::size_t x = 0; x <= maxX; ++x) {
                const double* val = values.data() + x * kStockStates;
                double sum = base;
                for (std::size_t k = 0; k < top; ++k)
                    sum += d.stockLeft[k] * val[k];
                if (sum > best) {
                    best = sum;
                    row.bestQuitAfter = static_cast<std::int32_t>(x);
                }
            }
            row.evMedalsBest = best / d.survival;
        }
        if (!isEvenRate(rule.exchange)) {
            // Off 等価 the medals bought with cash lose (100 / R - 20) yen each: played.
            // Beyond `settled` the state behind the counter, and so what the player buys, no
            // longer depends on G: those rows take the last played one's figures.
            const std::size_t played = std::min(rows, g.settled + 1);
            const BoughtMeans bought =
                playBoughtRows(g, request.start, played, rule, request.trials, request.seed, [&] {
                    return !progress || progress(static_cast<double>(li) / request.levels.size());
                });
            if (bought.cancelled) {
                result.cancelled = true;
                break;
            }
            const double loss = yenLostPerBoughtMedal(rule.exchange);
            for (std::size_t i = 0; i < rows; ++i) {
                const std::size_t from = std::min(i, played - 1);
                table.rows[i].evYen += loss * bought.mean[from];
                table.rows[i].evYenSe = std::abs(loss) * bought.se[from];
            }
            table.paths = bought.paths;
        }
        for (std::size_t i = rows; i-- > 0;) {
            if (!(table.rows[i].evYen > 0)) break;
            table.targetFrom = static_cast<std::int32_t>(i);
        }
        result.tables.push_back(std::move(table));
        if (progress && !progress(static_cast<double>(li + 1) / request.levels.size())) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

std::optional<std::string> checkQuitCurveRequest(const QuitCurveRequest& request) {
    if (auto bad = checkLevels(request.levels)) return bad;
    if (request.maxQuitAfter < 0) return std::string(texts::kQuitAfterNegative);
    if (request.maxQuitAfter > kMaxQuitAfter) return texts::quitAfterTooLarge(kMaxQuitAfter);
    if (request.trials < 1) return std::string(texts::kTrialsBelowOne);
    PlayRule money = request.rule;
    money.quitAfter = 0;
    money.closing.reset();
    if (auto bad = checkRule(money)) return bad;
    return {};
}

QuitCurveResult quitCurve(const QuitCurveRequest& request, const ExpectProgress& progress) {
    QuitCurveResult result;
    result.request = request;
    for (std::size_t li = 0; li < request.levels.size(); ++li) {
        const Level level = request.levels[li];
        const LevelGames& g = cachedLevel(level);
        const SitDown d = sitDown(startGames(g, request.start), 0);
        QuitCurve curve;
        curve.level = level;
        QuitRuleValue v(g);
        double best = -std::numeric_limits<double>::infinity();
        for (std::int32_t x = 0;; ++x) {
            const Reward r = figuresAt(g, d, v.value());
            curve.points.push_back({.quitAfter = x,
                                    .evMedals = r.medals,
                                    .evYen = medalsToYen(r.medals, request.rule.exchange),
                                    .meanGames = r.normal + r.bonus});
            if (r.medals > best) {
                best = r.medals;
                curve.bestQuitAfter = x;
            }
            if (x == request.maxQuitAfter) break;
            v.advance();
        }
        if (!isEvenRate(request.rule.exchange)) {
            const BoughtMeans bought = playBoughtByRule(
                g, request.start, request.maxQuitAfter, request.rule, request.trials, request.seed,
                [&] {
                    return !progress || progress(static_cast<double>(li) / request.levels.size());
                });
            if (bought.cancelled) {
                result.cancelled = true;
                break;
            }
            const double loss = yenLostPerBoughtMedal(request.rule.exchange);
            for (std::size_t x = 0; x < curve.points.size(); ++x) {
                curve.points[x].evYen += loss * bought.mean[x];
                curve.points[x].evYenSe = std::abs(loss) * bought.se[x];
            }
            curve.paths = bought.paths;
        }
        result.curves.push_back(std::move(curve));
        if (progress && !progress(static_cast<double>(li + 1) / request.levels.size())) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

} // namespace zenoku::analysis
