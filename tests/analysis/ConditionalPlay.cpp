/*
 * Replays each machine of a request game by game, turns the players who sit down at asked-for
 * counter values into per-G sums, and then into means, release shares and a standard error.
 * playConditional sorts and dedupes the asked G and runs one MachinePlay per machine in parallel.
 * It then merges their Tally vectors, which are indexed by a G's position in that sorted list.
 * Inside MachinePlay, both the Running and Fresh loops call playGame, then boundary at a
 * normal-game boundary, then closingTime. So the quit rule acts before a new seat is taken, and
 * the closing time acts after both.
 */
#include "analysis/ConditionalPlay.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace zenoku::test {

namespace {

/// The sums of one G over the samples of one machine.
struct Tally {
    std::int64_t samples = 0;
    std::int64_t gain = 0;
    std::int64_t games = 0;
    std::int64_t normalGames = 0;
    // One count per n of the request's releaseWithin: samples whose release came after more than 0
    // and at most n normal games.
    std::vector<std::int64_t> within;
};

/// A player who has sat down and not yet quit.
struct Seat {
    std::size_t g = 0; ///< index into the sorted G
    // The counter value the player sat down at; sitGame, sitNormal and sitMedals are the machine's
    // totals then, subtracted on quitting.
    std::int32_t since = 0;
    std::int64_t sitGame = 0;
    std::int64_t sitNormal = 0;
    std::int32_t sitMedals = 0;
    std::int64_t releaseAfter = 0;
};

/// One machine played through, its samples tallied per G.
class MachinePlay {
public:
    // The request, sorted G list and sink are held by reference; the machine starts from
    // conditionalMachine, so its play depends only on the seed and its index.
    MachinePlay(const ConditionalRequest& r, const std::vector<std::int32_t>& since,
                std::uint32_t machine, const ConditionalSampleSink& sink)
        : m_r(r), m_since(since), m_machine(machine), m_sink(sink),
          m_slot(conditionalMachine(r, machine)), m_tallies(since.size()) {
        for (Tally& t : m_tallies)
            t.within.assign(r.releaseWithin.size(), 0);
    }

    std::vector<Tally> run() {
        if (m_r.start == ConditionalStart::Running)
            runRunning();
        else
            runFresh();
        return std::move(m_tallies);
    }

private:
    bool atBoundary() const { return m_slot.BonusKind == 0 || m_slot.BonusEnded != 0; }
    std::int32_t counter() const { return m_slot.BonusEnded != 0 ? 0 : m_slot.SinceBonus; }

    /// Plays one game and answers the seats: a release, a closing time.
    void playGame() {
        // Read before Play: a game that starts at a boundary is normal, so the game that releases
        // a bonus counts as a normal game.
        const bool normal = atBoundary();
        m_slot.Play();
        ++m_games;
        if (normal) ++m_normal;
        if (normal && m_slot.BonusKind != 0 && m_slot.BonusEnded == 0) {
            // A release. Only seats that have seen no bonus end can be waiting for one.
            for (std::size_t i = m_endedSeats; i < m_seats.size(); ++i)
                if (m_seats[i].releaseAfter == 0)
                    m_seats[i].releaseAfter = m_normal - m_seats[i].sitNormal;
        }
    }

    /// At a boundary: a bonus that has just ended, the quit rule, then a new seat when
    /// `open` and the counter shows an asked-for G.
    void boundary(bool open) {
        // Seats are kept in the order they were taken; those that have seen a bonus end
        // are a prefix, and every way of quitting ends a prefix.
        if (m_slot.BonusEnded != 0) m_endedSeats = m_seats.size();
        // Quitting comes before sitting, so a player who sits at G equal to X has seen no bonus
        // end and is not among those who quit; with X = 0 the ended prefix quits at the very
        // boundary its bonus ended on.
        const std::int32_t g = counter();
        if (g == m_r.quitAfter) quit(m_endedSeats);
        if (open) {
            // m_since is sorted and free of duplicates, so one binary search tells both whether g
            // is asked and its tally index; at most one seat is taken per moment.
            const auto it = std::lower_bound(m_since.begin(), m_since.end(), g);
            if (it != m_since.end() && *it == g)
                m_seats.push_back(Seat{static_cast<std::size_t>(it - m_since.begin()), g, m_games,
                                       m_normal, m_slot.Medals, 0});
        }
    }

    /// Ends the seats whose closing time has come.
    void closingTime() {
        if (!m_r.closing) return;
        std::size_t n = 0;
        // sitGame does not decrease along the deque, so the seats that are due form a prefix; with
        // T = 0 a seat taken at this boundary quits at once with 0 games.
        while (n < m_seats.size() && m_games - m_seats[n].sitGame >= *m_r.closing)
            ++n;
        quit(n);
    }

    /// The first `n` seats quit now.
    void quit(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const Seat& s = m_seats.front();
            ConditionalSample sample{m_machine,           s.since,
                                     s.sitGame,           std::int64_t{m_slot.Medals} - s.sitMedals,
                                     m_games - s.sitGame, m_normal - s.sitNormal,
                                     s.releaseAfter};
            Tally& t = m_tallies[s.g];
            ++t.samples;
            t.gain += sample.gain;
            t.games += sample.games;
            t.normalGames += sample.normalGames;
            for (std::size_t k = 0; k < m_r.releaseWithin.size(); ++k)
                t.within[k] += s.releaseAfter > 0 && s.releaseAfter <= m_r.releaseWithin[k] ? 1 : 0;
            if (m_sink) m_sink(sample);
            m_seats.pop_front();
        }
        // A closing time can pop more seats than the ended prefix holds, so the count is clamped
        // at 0.
        m_endedSeats -= std::min(m_endedSeats, n);
    }

    void runRunning() {
        while (m_normal < m_r.warmUpGames)
            playGame();
        // Moments stay open while fewer than windowEnd normal games have been played; with a
        // warm-up of 200 000 and a length of 200 000, the last open moment comes after 399 999.
        const std::int64_t windowEnd = m_normal + m_r.length;
        if (atBoundary()) boundary(true);
        closingTime();
        // Once the window closes, play goes on without new seats until every seated player has
        // quit.
        while (m_normal < windowEnd || !m_seats.empty()) {
            playGame();
            if (atBoundary()) boundary(m_normal < windowEnd);
            closingTime();
        }
    }

    void runFresh() {
        // -1 when nothing is asked, so the loop below plays no game and each start only resets the
        // machine.
        const std::int32_t lastG = m_since.empty() ? -1 : m_since.back();
        for (std::int64_t start = 0; start < m_r.length; ++start) {
            // A new machine that goes on with the stream of the last one.
            const RandomSource random = m_slot.random();
            m_slot = TSlot(0);
            m_slot.random() = random;
            m_slot.SetFlevel(m_r.level);
            bool released = false;
            boundary(true);
            closingTime();
            // A start ends once its seats are gone and either its first release has come or the
            // counter has reached the largest asked G. m_games and m_normal run on across starts,
            // so sitGame counts from the machine's first start.
            while (!m_seats.empty() || (!released && m_slot.SinceBonus < lastG)) {
                playGame();
                released = released || m_slot.BonusKind != 0;
                if (atBoundary()) boundary(!released);
                closingTime();
            }
        }
    }

    const ConditionalRequest& m_r;
    const std::vector<std::int32_t>& m_since;
    std::uint32_t m_machine;
    const ConditionalSampleSink& m_sink;
    TSlot m_slot;
    std::vector<Tally> m_tallies;
    std::deque<Seat> m_seats;
    // Count of front seats that have seen a bonus end; it is set to the deque's size and lowered
    // by each quit, so it never exceeds the size.
    std::size_t m_endedSeats = 0;
    std::int64_t m_games = 0;
    std::int64_t m_normal = 0;
};

} // namespace

TSlot conditionalMachine(const ConditionalRequest& request, std::uint32_t machine) {
    TSlot slot(request.seed);
    // The product is taken in 64 bits: machine 3 starts 3·2^40 values into the seed's stream.
    slot.random().Skip(machine * kConditionalMachineStride);
    slot.SetFlevel(request.level);
    return slot;
}

std::vector<ConditionalFigures> playConditional(const ConditionalRequest& request,
                                                const ConditionalSampleSink& sink) {
    // Sorted and deduplicated so tally indices follow ascending G and a repeated G gives one
    // figure; {200, 0, 5, 0} becomes {0, 5, 200}.
    std::vector<std::int32_t> since = request.since;
    std::sort(since.begin(), since.end());
    since.erase(std::unique(since.begin(), since.end()), since.end());

    // Each task writes only its own machine's slot, and the merge below adds integer sums in
    // machine order, so the figures do not depend on the thread count.
    std::vector<std::vector<Tally>> machines(request.machines);
    std::mutex sinkMutex;
    // Serialises the caller's sink across parallel machines; when the caller gave none, the empty
    // sink is passed so MachinePlay skips the call.
    const ConditionalSampleSink lockedSink = [&](const ConditionalSample& s) {
        const std::lock_guard lock(sinkMutex);
        sink(s);
    };
    tbb::parallel_for(tbb::blocked_range<std::uint32_t>(0, request.machines, 1),
                      [&](const tbb::blocked_range<std::uint32_t>& range) {
                          for (std::uint32_t m = range.begin(); m != range.end(); ++m)
                              machines[m] =
                                  MachinePlay(request, since, m, sink ? lockedSink : sink).run();
                      });

    std::vector<ConditionalFigures> figures;
    for (std::size_t g = 0; g < since.size(); ++g) {
        ConditionalFigures f;
        f.since = since[g];
        Tally all;
        all.within.assign(request.releaseWithin.size(), 0);
        for (const auto& m : machines) {
            const Tally& t = m[g];
            all.samples += t.samples;
            all.gain += t.gain;
            all.games += t.games;
            all.normalGames += t.normalGames;
            for (std::size_t k = 0; k < t.within.size(); ++k)
                all.within[k] += t.within[k];
        }
        f.samples = static_cast<std::uint64_t>(all.samples);
        // Sized for every requested n even when G has no samples; the shares and means then stay
        // 0.
        f.releaseWithin.assign(request.releaseWithin.size(), 0.0);
        if (all.samples > 0) {
            const auto n = static_cast<double>(all.samples);
            f.meanGain = static_cast<double>(all.gain) / n;
            f.meanGames = static_cast<double>(all.games) / n;
            f.meanNormalGames = static_cast<double>(all.normalGames) / n;
            f.meanBonusGames = f.meanGames - f.meanNormalGames;
            for (std::size_t k = 0; k < all.within.size(); ++k)
                f.releaseWithin[k] = static_cast<double>(all.within[k]) / n;
            // The ratio estimator's standard error over the machines, each one batch.
            const auto batches = static_cast<double>(machines.size());
            // Residual per machine: its summed gain minus the mean times its sample count. With
            // two machines of one sample each and gains 10 and 30, the mean is 20, the residuals
            // are -10 and 10, and sqrt(200 / 2) / 1 gives se 10.
            if (machines.size() >= 2) {
                double squares = 0;
                for (const auto& m : machines) {
                    const double d = static_cast<double>(m[g].gain) -
                                     f.meanGain * static_cast<double>(m[g].samples);
                    squares += d * d;
                }
                const double meanSamples = n / batches;
                f.se = std::sqrt(squares / (batches * (batches - 1))) / meanSamples;
            }
        }
        figures.push_back(std::move(f));
    }
    return figures;
}

} // namespace zenoku::test
