#include "machine/RandomSource.h"

#include <gtest/gtest.h>

namespace zenoku {
namespace {

/// The full 64-bit state, so two sources compare exactly.
std::uint64_t stateOf(const RandomSource& r) {
    return std::uint64_t{r.high()} << 32 | r.low();
}

TEST(RandomSkip, EqualsThatManyCallsOfNext) {
    for (std::uint32_t seed : {0u, 1u, 4000000000u}) {
        RandomSource stepped;
        stepped.Seed(seed);
        for (std::uint64_t k = 0; k <= 300; ++k) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", k " << k);
            RandomSource skipped;
            skipped.Seed(seed);
            skipped.Skip(k);
            ASSERT_EQ(stateOf(skipped), stateOf(stepped));
            ASSERT_EQ(skipped.Next(), stepped.Next());
        }
    }
}

TEST(RandomSkip, SkipsCompose) {
    constexpr std::uint64_t kMax = ~std::uint64_t{0};
    struct Case {
        std::uint64_t a, b;
    };
    // The last cases add up past 2^64: the period is 2^64, so skips wrap around it.
    const Case cases[] = {{0, 0},
                          {1, 1},
                          {12345, 678910},
                          {std::uint64_t{1} << 40, std::uint64_t{3} << 40},
                          {0x0123456789ABCDEFull, 0x0FEDCBA987654321ull},
                          {kMax, 1},
                          {kMax, kMax},
                          {std::uint64_t{1} << 63, std::uint64_t{1} << 63},
                          {0xF000000000000001ull, 0x3000000000000005ull}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        RandomSource twice, once;
        twice.Seed(7);
        once.Seed(7);
        twice.Skip(c.a);
        twice.Skip(c.b);
        once.Skip(c.a + c.b); // modulo 2^64
        EXPECT_EQ(stateOf(twice), stateOf(once));
    }
    // A whole period returns to the start.
    RandomSource r, start;
    r.Seed(3);
    start.Seed(3);
    r.Skip(kMax);
    r.Next();
    EXPECT_EQ(stateOf(r), stateOf(start));
}

} // namespace
} // namespace zenoku
