/*
 * Checks playConditional against a slow replay of its rule, and its standard error against the
 * spread between seeds. naiveSamples walks each machine's path the same way and, at every asked
 * moment, hands a copy of the machine to follow, which plays the quit rule out alone. The first
 * test matches those samples one by one with what the sink received, and the figures with their
 * sums. The second runs 24 seeds and compares the spread of their means with the mean squared
 * standard error.
 */
#include "analysis/ConditionalPlay.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace zenoku::test {
namespace {

std::int32_t counterOf(const TSlot& s) {
    return s.BonusEnded != 0 ? 0 : s.SinceBonus;
}
bool atBoundary(const TSlot& s) {
    return s.BonusKind == 0 || s.BonusEnded != 0;
}

/// A player sitting down at a copy of the machine and following the rule game by game.
ConditionalSample follow(TSlot s, std::int32_t quitAfter, std::optional<std::int64_t> closing) {
    ConditionalSample f;
    const std::int32_t sitMedals = s.Medals;
    bool bonusEnded = false;
    for (;;) {
        const bool boundary = atBoundary(s);
        // Both stops are tested before each game: after a bonus end the counter reads 0, so with X
        // = 0 the player stops on the boundary the bonus ended at, and with T = 0 before any game.
        if (boundary && bonusEnded && counterOf(s) == quitAfter) break;
        if (closing && f.games == *closing) break;
        s.Play();
        ++f.games;
        if (boundary) ++f.normalGames;
        // normalGames already includes this game, so a release on the first normal game gives 1.
        if (boundary && s.BonusKind != 0 && f.releaseAfter == 0) f.releaseAfter = f.normalGames;
        if (s.BonusEnded != 0) bonusEnded = true;
    }
    f.gain = s.Medals - sitMedals;
    return f;
}

/// The samples of one machine found the slow way: at every moment, a copy of the machine
/// plays the rule out.
std::vector<ConditionalSample> naiveSamples(const ConditionalRequest& r, std::uint32_t machine) {
    std::vector<ConditionalSample> samples;
    // Requires a non-empty list of asked G.
    const std::int32_t lastG = *std::max_element(r.since.begin(), r.since.end());
    const auto asked = [&](std::int32_t g) {
        return std::find(r.since.begin(), r.since.end(), g) != r.since.end();
    };
    TSlot s = conditionalMachine(r, machine);
    std::int64_t games = 0, normal = 0;
    // A game is counted as normal by its position before Play, as in MachinePlay.
    const auto play = [&] {
        normal += atBoundary(s) ? 1 : 0;
        s.Play();
        ++games;
    };
    const auto sit = [&] {
        ConditionalSample f = follow(s, r.quitAfter, r.closing);
        f.machine = machine;
        f.since = counterOf(s);
        f.sitDownGame = games;
        samples.push_back(f);
        // The machine's game count at which this player quits.
        return games + f.games;
    };
    if (r.start == ConditionalStart::Running) {
        while (normal < r.warmUpGames)
            play();
        const std::int64_t end = normal + r.length;
        // The condition is tested before each game, so the moment right after the warm-up can be
        // sat at, and so can any moment while fewer than end normal games have been played.
        for (; normal < end; play())
            if (atBoundary(s) && asked(counterOf(s))) sit();
        return samples;
    }
    for (std::int64_t start = 0; start < r.length; ++start) {
        const RandomSource random = s.random();
        s = TSlot(0);
        s.random() = random;
        s.SetFlevel(r.level);
        // Moments until the first release or the last G asked for; then the machine plays
        // on until the last player sitting at it has quit.
        std::int64_t lastQuit = games;
        for (;;) {
            // No bonus has ended yet in a fresh start, so SinceBonus is the counter.
            if (asked(s.SinceBonus)) lastQuit = std::max(lastQuit, sit());
            if (s.SinceBonus >= lastG) break;
            play();
            if (s.BonusKind != 0) break;
        }
        // The fast loop keeps the machine playing while anyone sits, so playing on to the last
        // quit leaves the stream where the next start takes it over there too.
        while (games < lastQuit)
            play();
    }
    return samples;
}

TEST(ConditionalPlay, EverySampleIsThePlayerOfACopyOfTheMachine) {
    struct Case {
        ConditionalStart start;
        std::int32_t level;
        std::int32_t quitAfter;
        std::optional<std::int64_t> closing;
        std::int64_t length;
    };
    // Levels 1 and 6, X from 0 to 64, and no, zero or finite closing times; with T = 0 every
    // sample has 0 games and 0 gain.
    const Case cases[] = {
        {ConditionalStart::Running, 6, 64, std::nullopt, 30'000},
        {ConditionalStart::Running, 1, 0, 300, 30'000},
        {ConditionalStart::Running, 6, 5, 0, 5'000},
        {ConditionalStart::Fresh, 6, 64, std::nullopt, 200},
        {ConditionalStart::Fresh, 1, 3, 40, 200},
        {ConditionalStart::Fresh, 1, 0, std::nullopt, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.start == ConditionalStart::Running ? "running" : "fresh") << " level "
                     << c.level << " X " << c.quitAfter << " T " << c.closing.value_or(-1));
        ConditionalRequest r;
        r.level = c.level;
        r.start = c.start;
        // Unsorted, so the ascending order of the figures comes from playConditional's own sort;
        // six distinct G give six figures.
        r.since = {200, 0, 1, 5, 64, 50};
        r.quitAfter = c.quitAfter;
        r.closing = c.closing;
        r.machines = 3;
        r.length = c.length;
        r.warmUpGames = 20'000;
        r.seed = 9;
        std::vector<ConditionalSample> seen;
        // The sink runs under playConditional's lock, so this push_back is not reached from two
        // machines at once.
        const auto figures =
            playConditional(r, [&](const ConditionalSample& s) { seen.push_back(s); });
        std::vector<ConditionalSample> expected;
        for (std::uint32_t m = 0; m < r.machines; ++m) {
            const auto one = naiveSamples(r, m);
            expected.insert(expected.end(), one.begin(), one.end());
        }
        // A machine takes at most one seat per moment, so machine and sitting game identify a
        // sample; sorting the sink's samples, which arrive in quitting order from machines in any
        // order, by this key lines them up with the naive list.
        const auto key = [](const ConditionalSample& s) {
            return std::tuple(s.machine, s.sitDownGame);
        };
        std::sort(seen.begin(), seen.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            const ConditionalSample &a = seen[i], &e = expected[i];
            ASSERT_EQ(key(a), key(e));
            EXPECT_EQ(a.since, e.since);
            EXPECT_EQ(a.gain, e.gain);
            EXPECT_EQ(a.games, e.games);
            EXPECT_EQ(a.normalGames, e.normalGames);
            EXPECT_EQ(a.releaseAfter, e.releaseAfter);
        }
        // The figures are those of the samples; every G asked for has some.
        ASSERT_EQ(figures.size(), 6u);
        for (const ConditionalFigures& f : figures) {
            SCOPED_TRACE(f.since);
            std::int64_t n = 0, gain = 0, games = 0, within100 = 0;
            for (const ConditionalSample& e : expected) {
                if (e.since != f.since) continue;
                ++n;
                gain += e.gain;
                games += e.games;
                within100 += e.releaseAfter > 0 && e.releaseAfter <= 100 ? 1 : 0;
            }
            EXPECT_GT(n, 0);
            EXPECT_EQ(f.samples, static_cast<std::uint64_t>(n));
            EXPECT_DOUBLE_EQ(f.meanGain, static_cast<double>(gain) / n);
            EXPECT_DOUBLE_EQ(f.meanGames, static_cast<double>(games) / n);
            // Index 2 of the default release curve is n = 100.
            EXPECT_DOUBLE_EQ(f.releaseWithin[2], static_cast<double>(within100) / n);
        }
    }
}

/// The standard error says how far the mean of another seed lies: the means of independent
/// seeds spread as the errors claim, also where the samples of one G overlap most (right
/// after a bonus, playing on through the bonuses that follow within 64 games).
TEST(ConditionalPlay, TheStandardErrorIsTheSpreadOfIndependentSeeds) {
    struct Case {
        ConditionalStart start;
        std::int32_t level;
        std::int32_t since;
        std::int64_t length;
    };
    const Case cases[] = {{ConditionalStart::Running, 6, 0, 20'000},
                          {ConditionalStart::Fresh, 1, 100, 300}};
    constexpr int kSeeds = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.start == ConditionalStart::Running ? "running" : "fresh"));
        std::vector<double> means, errors;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            ConditionalRequest r;
            r.level = c.level;
            r.start = c.start;
            r.since = {c.since};
            // At G = 0 with X = 64 in the running case, many samples of one machine overlap.
            r.quitAfter = 64;
            r.machines = 16;
            r.length = c.length;
            r.warmUpGames = 5'000;
            r.seed = static_cast<std::uint32_t>(seed);
            const ConditionalFigures f = playConditional(r).front();
            means.push_back(f.meanGain);
            errors.push_back(f.se);
        }
        // spread is the sample variance of the 24 means (divided by 23), and claimed is the mean
        // squared se; if the errors are right, the square root of their ratio is near 1.
        double mean = 0, spread = 0, claimed = 0;
        for (int i = 0; i < kSeeds; ++i)
            mean += means[i] / kSeeds;
        for (int i = 0; i < kSeeds; ++i) {
            spread += (means[i] - mean) * (means[i] - mean) / (kSeeds - 1);
            claimed += errors[i] * errors[i] / kSeeds;
        }
        // With 24 seeds the spread is known to about ±15 %.
        const double ratio = std::sqrt(spread / claimed);
        EXPECT_GT(ratio, 0.6);
        EXPECT_LT(ratio, 1.5);
    }
}

} // namespace
} // namespace zenoku::test
