#include "analysis/MachineTheory.h"

#include "machine/LotteryTables.h"
#include "machine/Slot.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace zenoku::analysis {

namespace {

/// Net medals of a JAC phase: 8 JAC games of 15 paid for a bet of 1.
constexpr int kJacPhaseNet = kJacPhaseGames * (kJacPay - kJacBet);

/// Kahan-compensated sum: the dropped mass and the residual are read at 1e-15.
class ExactSum {
public:
    void add(double x) {
        const double y = x - m_carry;
        const double t = m_sum + y;
        m_carry = (t - m_sum) - y;
        m_sum = t;
    }
    double value() const { return m_sum; }

private:
    double m_sum = 0, m_carry = 0;
};

/// The arrivals of one release cycle: the law of Bin(g - shift, q) mixed over the cycle's
/// law of g, for 0..limit arrivals (the chain never needs more), and its tails
/// tail[m] = P(arrivals >= m), summed from the top so they keep their precision.
struct ArrivalLaw {
    std::vector<double> pmf;
    std::vector<double> tail;
};

ArrivalLaw arrivals(const ServiceTimeLaw& cycle, int shift, double q, std::size_t limit) {
    ArrivalLaw law;
    // Terms beyond `limit` arrivals are kept (up to the longest cycle) only for the tails.
    const std::size_t top = cycle.pmf.size();
    std::vector<double> pmf(top + 1, 0.0);
    const double ratio = q / (1.0 - q);
    for (std::size_t g = 0; g < cycle.pmf.size(); ++g) {
        const double w = cycle.pmf[g];
        if (w == 0 || static_cast<int>(g) < shift) continue;
        const auto n = static_cast<std::size_t>(static_cast<int>(g) - shift);
        double term = std::pow(1.0 - q, static_cast<double>(n));
        for (std::size_t m = 0; m <= n; ++m) {
            pmf[m] += w * term;
            term *= ratio * static_cast<double>(n - m) / static_cast<double>(m + 1);
            if (term < 1e-300 && m > n * q) break; // the rest underflows
        }
    }
    std::vector<double> tail(top + 2, 0.0);
    for (std::size_t m = top + 1; m-- > 0;)
        tail[m] = tail[m + 1] + pmf[m];
    pmf.resize(limit + 2);
    tail.resize(limit + 2);
    law.pmf = std::move(pmf);
    law.tail = std::move(tail);
    return law;
}

/// E[s^(g - shift)] over a cycle's law, s >= 1.
double generating(const ServiceTimeLaw& cycle, int shift, double s) {
    double e = 0;
    for (std::size_t g = 1; g < cycle.pmf.size(); ++g)
        if (cycle.pmf[g] > 0) e += cycle.pmf[g] * std::pow(s, static_cast<double>(g) - shift);
    return e;
}

} // namespace

BigTheory bigTheory() {
    constexpr int kGames = kBigSmallRoleGames;
    // Net medals after any number of small-role games: each loses at most a bet, and gains at
    // most the best role, a JAC-IN with its phase.
    constexpr int kLowest = -kGames * kBigGameBet;
    constexpr int kHighest =
        kGames * (std::max({kFrogPay, kBigCherryPay, kBigBellPay, kJacInPay}) - kBigGameBet) +
        kBigJacPhases * kJacPhaseNet;
    constexpr auto kNets = static_cast<std::size_t>(kHighest - kLowest + 1);

    const double roleChance = 1.0 / kBigRoleModulus;
    const double frog = BigRoleDrawTable[0] * roleChance;
    const double cherry = BigRoleDrawTable[1] * roleChance;
    const double bell = BigRoleDrawTable[2] * roleChance;
    const double jacIn = BigRoleDrawTable[3] * roleChance;
    const double miss = 1.0 - frog - cherry - bell - jacIn;

    BigTheory big;
    big.netOffset = kLowest;
    big.netLaw.assign(kNets, 0.0);
    big.length.assign(static_cast<std::size_t>(kGames + kBigMaxJacGames + 1), 0.0);

    // The BIG before small-role game g, by the JAC-INs taken (0..2) and the net so far.
    std::array<std::vector<double>, kBigJacPhases> at;
    for (auto& v : at)
        v.assign(kNets, 0.0);
    at[0][static_cast<std::size_t>(-kLowest)] = 1.0;
    const auto end = [&](int games, int phases, std::size_t net, double p) {
        big.netLaw[net] += p;
        big.length[static_cast<std::size_t>(games + phases * kJacPhaseGames)] += p;
        big.jacPhases[static_cast<std::size_t>(phases)] += p;
    };
    for (int g = 1; g <= kGames; ++g) {
        std::array<std::vector<double>, kBigJacPhases> next;
        for (auto& v : next)
            v.assign(kNets, 0.0);
        const bool last = g == kGames;
        for (int j = 0; j < kBigJacPhases; ++j)
            for (std::size_t n = 0; n < kNets; ++n) {
                const double p = at[static_cast<std::size_t>(j)][n];
                if (p == 0) continue;
                // A game without a taken JAC-IN: its net change and chance.
                const bool taken = g > kDodgeUntilGame || j < kAlwaysTakenJacIns;
                const std::array<std::pair<int, double>, 4> plain{{
                    {kFrogPay - kBigGameBet, frog},
                    {kBigCherryPay - kBigGameBet, cherry},
                    {kBigBellPay - kBigGameBet, bell},
                    {-kBigGameBet, miss + (taken ? 0.0 : jacIn)}, // a miss or a dodged JAC-IN
                }};
                for (const auto& [gain, chance] : plain) {
                    const auto to = static_cast<std::size_t>(static_cast<int>(n) + gain);
                    if (last)
                        end(g, j, to, p * chance);
                    else
                        next[static_cast<std::size_t>(j)][to] += p * chance;
                }
                if (!taken) continue;
                const auto to = static_cast<std::size_t>(static_cast<int>(n) + kJacInPay -
                                                         kBigGameBet + kJacPhaseNet);
                // The third phase, or the phase a JAC-IN on the last small-role game starts,
                // ends the BIG.
                if (j + 1 == kBigJacPhases || last)
                    end(g, j + 1, to, p * jacIn);
                else
                    next[static_cast<std::size_t>(j + 1)][to] += p * jacIn;
            }
        at = std::move(next);
    }
    for (std::size_t n = 0; n < kNets; ++n) {
        const double net = static_cast<double>(static_cast<int>(n) + kLowest);
        big.netMedals += net * big.netLaw[n];
        big.netMedalsVariance += net * net * big.netLaw[n];
    }
    big.netMedalsVariance -= big.netMedals * big.netMedals;
    for (std::size_t l = 0; l < big.length.size(); ++l)
        big.games += static_cast<double>(l) * big.length[l];
    return big;
}

namespace {

/// The two cycle laws of a level and its flag chance, which every step below reads.
struct Cycles {
    const ServiceTimeLaw& afterBonus; ///< a cycle that starts with stock left
    const ServiceTimeLaw& firstStock; ///< the games after the flag that ends an empty stock
    double q = 0;                     ///< chance of a bonus flag per normal game
};

/// 1.-3. The stationary law pi of the stock k left after a release, for k = 0..limit, and
/// the largest residual of its balance equations.
///
/// The chain is embedded at release epochs. Between normal games the machine's state is the
/// stock, the countdown, whether a trigger is set, the replay run and whether the last game
/// was a replay; at a release the countdown is spent, no trigger is set and the run starts
/// afresh after the bonus, so the stock k left after the release says all. The next cycle
/// lasts g games of the after-bonus law when k >= 1, and idle games then g games of the
/// first-stock law when k = 0; every one of its games draws a flag with chance q (the
/// entering game's own flag is the one it serves), so
///     k' = k - 1 + Bin(g, q)   (k >= 1),      k' = Bin(g - 1, q)   (k = 0):
/// an M/G/1 queue, skip-free downwards.
std::vector<double> stockLaw(const Cycles& c, double load, std::size_t limit,
                             double& balanceResidual) {
    const ArrivalLaw a = arrivals(c.afterBonus, 0, c.q, limit);
    const ArrivalLaw b = arrivals(c.firstStock, 1, c.q, limit);

    // pi_0 from the drift: the mean change of k is E[A] - 1 above 0 and E[B] at 0.
    const double meanB = c.q * (c.firstStock.mean - 1.0);
    std::vector<double> pi(limit + 1, 0.0);
    pi[0] = (1.0 - load) / (1.0 - load + meanB);
    // Level crossing between j - 1 and j: down only from j with no arrival,
    // pi_j a_0 = pi_0 P(B >= j) + sum_{i=1}^{j-1} pi_i P(A >= j - i + 1); every term is
    // positive, so the recursion keeps its relative precision.
    for (std::size_t j = 1; j <= limit; ++j) {
        double up = pi[0] * b.tail[j];
        for (std::size_t i = 1; i < j; ++i)
            up += pi[i] * a.tail[j - i + 1];
        pi[j] = up / a.pmf[0];
    }
    // The balance equations pi_j = pi_0 b_j + sum_{i=1}^{j+1} pi_i a_{j-i+1}, as a check.
    balanceResidual = 0;
    for (std::size_t j = 0; j < limit; ++j) {
        ExactSum in;
        in.add(pi[0] * b.pmf[j]);
        for (std::size_t i = 1; i <= j + 1; ++i)
            in.add(pi[i] * a.pmf[j + 1 - i]);
        balanceResidual = std::max(balanceResidual, std::abs(in.value() - pi[j]));
    }
    return pi;
}

/// 4. A bound on the mass the truncation at `limit` drops. For 0 < theta with
/// phi = E[e^{theta (A - 1)}] < 1, the balance of E[e^{theta k}] gives
/// sum_{k>=1} pi_k e^{theta k} = pi_0 (E[e^{theta B}] - 1)/(1 - phi), so
/// P(k > limit) <= e^{-theta (limit + 1)} times that (Markov): the best theta on a grid.
double droppedMassBound(const Cycles& c, double pi0, std::size_t limit) {
    double bound = 1.0;
    for (int step = 1; step <= 400; ++step) {
        const double theta = 0.002 * step;
        const double s = 1.0 - c.q + c.q * std::exp(theta);
        const double phi = generating(c.afterBonus, 0, s) * std::exp(-theta);
        if (phi >= 1.0) break;
        const double moment = pi0 * (generating(c.firstStock, 1, s) - 1.0) / (1.0 - phi);
        bound = std::min(bound, std::exp(-theta * static_cast<double>(limit + 1)) * moment);
    }
    return bound;
}

/// The share of release cycles that start with an empty stock and with stock left.
struct CycleShares {
    double empty = 0;
    double stocked = 0;
};

/// 5. Renewal rewards per cycle, by the stock k it starts with: the released bonuses per
/// game, the mean stock, the mean games between releases and the trigger shares. Returns the
/// releases per normal game.
double renewalFigures(const Cycles& c, const std::vector<double>& pi, double bigShare,
                      CycleShares& shares, MachineTheory& t) {
    double cycles0 = pi[0], cyclesAbove = 0, stockAbove = 0;
    for (std::size_t k = 1; k < pi.size(); ++k) {
        cyclesAbove += pi[k];
        stockAbove += static_cast<double>(k) * pi[k];
    }
    const double total = cycles0 + cyclesAbove;
    t.stockAfterRelease.resize(pi.size());
    for (std::size_t k = 0; k < pi.size(); ++k)
        t.stockAfterRelease[k] = pi[k] / total;
    cycles0 /= total;
    cyclesAbove /= total;
    stockAbove /= total;
    const ServiceTimeLaw& afterBonus = c.afterBonus;
    const ServiceTimeLaw& firstStock = c.firstStock;
    const double q = c.q;
    const double idleGames = (1.0 - q) / q; // games before the flag that enters the stock
    const double gamesPerCycle =
        cycles0 * (idleGames + firstStock.mean) + cyclesAbove * afterBonus.mean;
    // Stock after each game of a cycle: what it started with, the flags so far, and one
    // fewer after the release game.
    const double stockPerCycle =
        cycles0 * (firstStock.mean + q * (firstStock.secondMoment - firstStock.mean) / 2 - 1) +
        stockAbove * afterBonus.mean +
        cyclesAbove * (q * (afterBonus.secondMoment + afterBonus.mean) / 2 - 1);
    const double releasesPerGame = 1.0 / gamesPerCycle;
    t.bigPerGame = releasesPerGame * bigShare;
    t.regPerGame = releasesPerGame * (1.0 - bigShare);
    t.stockMean = stockPerCycle / gamesPerCycle;
    t.sinceBonusMean = gamesPerCycle;
    for (std::size_t i = 0; i < kTriggerCount; ++i)
        t.triggerShare[i] =
            cycles0 * firstStock.triggerShare[i] + cyclesAbove * afterBonus.triggerShare[i];
    shares = {cycles0, cyclesAbove};
    return releasesPerGame;
}

/// 6. Medals per normal game. Every normal game draws a role; a release game's is dropped,
/// so a run records a little less of each, and a replay it dropped gives no free game.
void medalsPerGame(const Cycles& c, const CycleShares& shares, double releasesPerGame,
                   MachineTheory& t) {
    std::array<double, kRoleCount + 1> recorded{};
    for (std::size_t code = 0; code <= kRoleCount; ++code)
        recorded[code] = t.roleDraw[code].value() -
                         releasesPerGame * (shares.empty * c.firstStock.releaseRole[code] +
                                            shares.stocked * c.afterBonus.releaseRole[code]);
    for (std::size_t k = 0; k < kRoleCount; ++k)
        t.roleRate[k] = recorded[outcomeIndex(roleAt(k))];
    t.noBetRate = recorded[outcomeIndex(OutcomeCode::Replay)];
    double medals = -kNormalBet * (1.0 - t.noBetRate);
    for (std::size_t code = 0; code <= kRoleCount; ++code)
        medals += recorded[code] * kNormalPayout[code];
    medals += releasesPerGame * kReleasePay + t.bigPerGame * t.big.netMedals +
              t.regPerGame * t.regNetMedals;
    t.medalsPerGame = medals;
    t.payoutRate = 100.0 + 100.0 * medals / kNormalBet;
}

/// 7. The quantiles of SinceBonus of a release: g after a bonus with stock left, idle games
/// plus g when the stock was empty (idle games geometric: h(s) = (1 - q) h(s - 1) + q pmf(s)).
std::array<int, kQuantileLevels.size()> sinceBonusQuantiles(const Cycles& c,
                                                            const CycleShares& shares) {
    const ServiceTimeLaw& firstStock = c.firstStock;
    std::vector<double> law(c.afterBonus.pmf.size(), 0.0);
    for (std::size_t g = 0; g < law.size(); ++g)
        law[g] = shares.stocked * c.afterBonus.pmf[g];
    double h = 0, mass = 0;
    for (std::size_t s = 0;; ++s) {
        h = (1.0 - c.q) * h + c.q * (s < firstStock.pmf.size() ? firstStock.pmf[s] : 0.0);
        if (s >= law.size()) law.push_back(0.0);
        law[s] += shares.empty * h;
        mass += law[s];
        // The idle games' tail shrinks by (1 - q) a game: well below 1e-13 within 10^5 games.
        if ((s >= firstStock.pmf.size() && 1.0 - mass < 1e-13) || s > 100000) break;
    }
    std::array<int, kQuantileLevels.size()> quantiles{};
    double cumulative = 0;
    std::size_t next = 0;
    for (std::size_t s = 0; s < law.size() && next < kQuantileLevels.size(); ++s) {
        cumulative += law[s];
        while (next < kQuantileLevels.size() && cumulative >= kQuantileLevels[next])
            quantiles[next++] = static_cast<int>(s);
    }
    return quantiles;
}

} // namespace

MachineTheory machineTheory(Level level) {
    MachineTheory t;
    t.level = level;
    t.bigFlag = bigFlag(level);
    t.regFlag = regFlag(level);
    t.bonusFlag = bonusFlag(level);
    t.roleDraw = roleRates(level);
    t.big = bigTheory();

    const Cycles cycles{serviceTimeLaw(level, ServiceKind::AfterBonus),
                        serviceTimeLaw(level, ServiceKind::FirstStock), t.bonusFlag.value()};
    const double bigShare = t.bigFlag.value() / cycles.q; // kind of a stocked bonus
    t.load = cycles.q * cycles.afterBonus.mean;
    if (t.load >= 1.0) throw std::domain_error("the stock queue is not stable");
    constexpr int kLimit = TSlot::kStockCap - 2;
    t.stockLimit = kLimit;
    const std::size_t limit = kLimit;

    const std::vector<double> pi = stockLaw(cycles, t.load, limit, t.balanceResidual);
    t.droppedMass = droppedMassBound(cycles, pi[0], limit);
    CycleShares shares;
    const double releasesPerGame = renewalFigures(cycles, pi, bigShare, shares, t);
    medalsPerGame(cycles, shares, releasesPerGame, t);
    t.sinceBonusQuantile = sinceBonusQuantiles(cycles, shares);
    return t;
}

} // namespace zenoku::analysis
