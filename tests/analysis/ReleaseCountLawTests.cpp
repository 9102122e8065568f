#include "analysis/ReleaseCountLaw.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace zenoku::analysis {
namespace {

/// The tails summed in closed form must be what walking them release by release gives, on
/// both sides of where the flags' own fall overtakes the least slope.
TEST(ReleaseTailSteps, SumsEqualTheStepByStepWalk) {
    struct Case {
        std::int32_t games;
        double q;
        std::int32_t first, last;
    };
    const Case cases[] = {
        {1, 0.5, 1, 1},
        {2, 0.5, 0, 1},
        {50, 0.3, 1, 50},
        {50, 0.3, 10, 40},
        {50, 0.3, 0, 49},
        {50, 0.3, 5, 20},
        {50, 0.3, 30, 29},
        {120, 1.0 / 150, 1, 119},
        {12'001, 1.0 / 128, 1, 12'000},
        {20'000, 1.0 / 128, 150, 400},
        {20'000, 1.0 / 128, 200, 210},
        {20'000, 1.0 / 128, 0, 140},
        {20'000, 1.0 / 128, 100, 150},
        {1'000'000, 1.0 / 150, 6'700, 9'000},
        {1'000'000, 1.0 / 150, 9'000, 400'000},
        {1'000'000, 1.0 / 150, 1, 6'000},
        {1'000'000, 1.0 / 150, 6'400, 6'600},
        {3'000'000, 1.0 / 100, 1, 2'999'999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.games << " " << c.q << " " << c.first << ".." << c.last);
        const ReleaseTailSteps tail{c.games, c.q};
        double up = 0, down = 0;
        for (std::int32_t k = c.first; k <= c.last; ++k) {
            if (k >= 1) up += tail.up(k);
            down += tail.down(k);
        }
        // The walk rounds at every step and the closed form in its log-gamma terms, of the
        // order of N log N: they differ by no more than that.
        const double walked = std::max(c.last - c.first + 1, 1);
        const auto near = [&](double expected) {
            return 1e-14 *
                   (walked * std::max(1.0, std::abs(expected)) + c.games * std::log(c.games + 1.0));
        };
        if (c.first >= 1) {
            EXPECT_NEAR(tail.upSum(c.first, c.last), up, near(up));
        }
        EXPECT_NEAR(tail.downSum(c.first, c.last), down, near(down));
    }
    // No day releases more than it plays.
    EXPECT_EQ(ReleaseTailSteps({50, 0.3}).upSum(40, 51), -std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace zenoku::analysis
