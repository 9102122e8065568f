/*
 * Pins the machine's random source and its lottery draws to exact values. RandomSource is checked
 * against its first outputs for two seeds. The draw tests use ScriptedSlot, whose random source
 * hands out values pushed onto it, so each draw sees exactly the value under test and left() shows
 * how many a draw consumed. Cases sit on the last and first value of each table interval, and
 * table totals and flag weights are cross-checked against the draws themselves.
 */
#include "machine/FlagRate.h"
#include "machine/LotteryTables.h"
#include "machine/RandomSource.h"
#include "machine/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace zenoku {
namespace {

using test::ScriptedSlot;

// Seeding sets low from the seed and high to 0, and fixes the first five outputs of Next for seeds
// 0 and 1.
TEST(RandomSource, SeedVectors) {
    struct Case {
        std::uint32_t seed;
        std::uint32_t low;
        std::vector<std::int32_t> first;
    };
    const Case cases[] = {
        {0, 1, {346, 13854878, 1621890440, 816282396, 1778554774}},
        {1, 22695478, {1410184549, 672584604, 1915668986, 576821944, 167078712}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomSource r;
        r.Seed(c.seed);
        EXPECT_EQ(r.low(), c.low);
        EXPECT_EQ(r.high(), 0u);
        for (std::int32_t expected : c.first)
            EXPECT_EQ(r.Next(), expected);
    }
}

TEST(LotteryDraw, IntervalsAreHalfOpenAndBeyondIsTheEntryCount) {
    // Weights 5, 0 and 3 give entry 0 the values 0 to 4, entry 1 none and entry 2 the values 5 to
    // 7; anything from 8 up, or below 0, returns 3, the entry count.
    const std::array<std::int32_t, 3> w{5, 0, 3};
    const std::pair<std::int32_t, std::int32_t> cases[] = {{-1, 3}, {0, 0}, {4, 0},   {5, 2},
                                                           {7, 2},  {8, 3}, {1000, 3}};
    for (auto [v, index] : cases) {
        SCOPED_TRACE(v);
        EXPECT_EQ(LotteryDraw(w, v), index);
    }
}

// One boundary case: the level set on the slot, the single scripted value and the result wanted.
template <class Result> struct DrawCase {
    const char* name;
    std::int32_t level;
    std::int32_t value;
    Result expected;
};

// Boundary values of every table, checked through the machine's draw operations so the
// index-to-result mapping is covered too.
TEST(Draws, BonusAndRoleBoundaries) {
    constexpr BonusDraw Big = BonusDraw::Big, Reg = BonusDraw::Reg, None = BonusDraw::None;
    // At level 1, 151 is the last BIG value and 152 the first REG; values from the table total,
    // 228, upward draw None. 65536 + 151 is reduced modulo 65536 and still draws BIG.
    const DrawCase<BonusDraw> bonus[] = {
        {"L1 last BIG", 1, 151, Big}, {"L1 first REG", 1, 152, Reg},
        {"L1 last REG", 1, 227, Reg}, {"L1 beyond", 1, 228, None},
        {"L1 top", 1, 65535, None},   {"L4 last REG", 4, 255, Reg},
        {"L4 beyond", 4, 256, None},  {"L6 last REG", 6, 291, Reg},
        {"L6 beyond", 6, 292, None},  {"reduced mod 65536", 1, 65536 + 151, Big},
    };
    for (const auto& c : bonus) {
        SCOPED_TRACE(c.name);
        // A fresh slot per case keeps any unused scripted value from reaching the next draw.
        ScriptedSlot slot(0);
        slot.SetFlevel(Level::of(c.level));
        slot.random().push({c.value});
        EXPECT_EQ(slot.DrawBonus(), c.expected);
    }
    using enum OutcomeCode;
    // Role values are reduced modulo 2^25 = 33554432; the last pure miss is 8841596 at level 1 and
    // 8 lower at level 6.
    const DrawCase<OutcomeCode> role[] = {
        {"bell", 1, 0, Bell},
        {"orange", 1, 3808676, Orange},
        {"last rare replay", 1, 8839548, RareReplay},
        {"first pure miss", 1, 8839549, PureMiss},
        {"last pure miss", 1, 8841596, PureMiss},
        {"beyond", 1, 8841597, Miss},
        {"L6 last rare replay", 6, 8839540, RareReplay},
        {"L6 first pure miss", 6, 8839541, PureMiss},
        {"L6 last pure miss", 6, 8841588, PureMiss},
        {"L6 beyond", 6, 8841589, Miss},
        {"reduced mod 2^25", 1, 33554432 + 3808676, Orange},
    };
    for (const auto& c : role) {
        SCOPED_TRACE(c.name);
        ScriptedSlot slot(0);
        slot.SetFlevel(Level::of(c.level));
        slot.random().push({c.value});
        EXPECT_EQ(slot.DrawRole(), c.expected);
    }
    // The level field is not applied here, so these draws run on the slot as constructed; 16383 is
    // one past the last JAC-IN value.
    const DrawCase<BigRole> big[] = {
        {"frog", 1, 0, BigRole::Frog},         {"last frog", 1, 13551, BigRole::Frog},
        {"cherry", 1, 13552, BigRole::Cherry}, {"last cherry", 1, 13556, BigRole::Cherry},
        {"bell", 1, 13557, BigRole::Bell},     {"last bell", 1, 13622, BigRole::Bell},
        {"JAC-IN", 1, 13623, BigRole::JacIn},  {"last JAC-IN", 1, 16382, BigRole::JacIn},
        {"no role", 1, 16383, BigRole::None},
    };
    for (const auto& c : big) {
        SCOPED_TRACE(c.name);
        ScriptedSlot slot(0);
        slot.random().push({c.value});
        EXPECT_EQ(slot.DrawBigRole(), c.expected);
    }
}

// Countdown draws: class from the first value, range from a second one; fixed classes take
// one value only.
TEST(Draws, CountdownClassesAndValuesConsumed) {
    struct Case {
        const char* name;
        int kind; // 0 first release, 1 post-bonus release, 2 replay run
        std::int32_t level;
        std::vector<std::int32_t> values;
        std::int32_t expected;
    };
    // At level 1, values 0 to 17 are class 0 and take a second value, 0 giving 1 and 149 giving
    // 150, while 18 is a fixed class drawing 151 with no second value. Post class 8 starts at 54 +
    // 112 + 124 + 52 + 28 + 18 + 12 + 20 = 420, and its span of 128 maps 127 to 634. 22005 mod 22
    // = 5 gives 6.
    const Case cases[] = {
        {"first: class 0 low", 0, 1, {0, 0}, 1},
        {"first: class 0 high", 0, 1, {17, 149}, 150},
        {"first: class 1 fixed", 0, 1, {18}, 151},
        {"first: class 3 fixed", 0, 1, {56}, 248},
        {"first: class 4 spans 73", 0, 1, {104, 72}, 321},
        {"first: class 5 fixed", 0, 1, {108}, 313},
        {"first: class 7 fixed", 0, 1, {174}, 378},
        {"first: L1 v=511 is class 15", 0, 1, {511, 31}, 1498},
        {"first: L2 v=510 is class 14", 0, 2, {510, 0}, 1211},
        {"first: L2 v=511 is class 14", 0, 2, {511, 255}, 1466},
        {"post: L1 v=0 is class 0", 1, 1, {0, 21}, 22},
        {"post: L1 v=53 is class 0", 1, 1, {53, 0}, 1},
        {"post: L1 v=502 is class 19", 1, 1, {502, 0}, 1819},
        {"post: L1 v=511 is class 19", 1, 1, {511, 31}, 1850},
        {"post: class 8 spans 128", 1, 1, {54 + 112 + 124 + 52 + 28 + 18 + 12 + 20, 127}, 634},
        {"post: remainder of the whole value", 1, 1, {0, 22 * 1000 + 5}, 6},
        {"replay: v=47 is class 0", 2, 1, {47, 7}, 8},
        {"replay: v=48 is class 1", 2, 1, {48, 0}, 9},
        {"replay: v=63 is class 1", 2, 1, {63, 7}, 16},
        {"replay: v=64 is class 2", 2, 1, {64, 15}, 32},
        {"replay: v=223 is class 2", 2, 1, {223, 0}, 17},
        {"replay: v=224 is class 3", 2, 1, {224, 31}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSlot slot(0);
        slot.SetFlevel(Level::of(c.level));
        for (std::int32_t v : c.values)
            slot.random().push({v});
        const std::int32_t got = c.kind == 0   ? slot.DrawFirstRelease()
                                 : c.kind == 1 ? slot.DrawPostBonusRelease()
                                               : slot.DrawReplayRunRelease();
        EXPECT_EQ(got, c.expected);
        // Every scripted value is consumed: one by a fixed class, two by a ranged class.
        EXPECT_EQ(slot.random().left(), 0u);
    }
}

TEST(Draws, QuarterDrawUsesTheLowTwoBits) {
    ScriptedSlot slot(0);
    slot.random().push({0, 1, 2, 3, 4, 2147483644});
    // Low bits 00 give 0 and any other give 1; 4 and 2147483644 both end in 00.
    const std::int32_t expected[] = {0, 1, 1, 1, 0, 0};
    for (std::int32_t e : expected)
        EXPECT_EQ(slot.QuarterDraw(), e);
}

TEST(Draws, EveryCountdownIsAtLeastOne) {
    // A seeded source gives varied values, and each call is a new draw, so the lower and upper
    // checks test different values.
    TSlot slot(12345);
    for (int level = 1; level <= 6; ++level) {
        slot.SetFlevel(Level::of(level));
        for (int i = 0; i < 20000; ++i) {
            ASSERT_GE(slot.DrawFirstRelease(), 1);
            // The upper bounds 1498 and 1850 are the largest countdowns among the cases above.
            ASSERT_LE(slot.DrawFirstRelease(), 1498);
            ASSERT_GE(slot.DrawPostBonusRelease(), 1);
            ASSERT_LE(slot.DrawPostBonusRelease(), 1850);
            const std::int32_t r = slot.DrawReplayRunRelease();
            ASSERT_TRUE(r >= 1 && r <= 64);
        }
    }
}

// Each post-bonus table totals 512; first-release tables total 512 except level 2 at 514, and
// bonus tables total 228 to 292, the point past which a draw gives None.
TEST(Tables, PostBonusTablesTotalTheirModulus) {
    for (const auto& t : PostBonusReleaseTable)
        EXPECT_EQ(tableTotal(t), 512);
    const std::int32_t firstTotals[] = {512, 514, 512, 512, 512, 512};
    for (int l = 0; l < 6; ++l)
        EXPECT_EQ(tableTotal(FirstReleaseTable[l]), firstTotals[l]);
    const std::int32_t bonusTotals[] = {228, 228, 248, 256, 276, 292};
    for (int l = 0; l < 6; ++l)
        EXPECT_EQ(tableTotal(BonusDrawTable[l]), bonusTotals[l]);
}

// The flag chance the analyses use is the share of draw values on which the machine's own
// bonus lottery raises that flag.
TEST(Draws, FlagRatesCountTheDrawValuesThatRaiseEachFlag) {
    // Scripting each of the kBonusModulus values once counts how many raise BIG and how many REG.
    for (const Level level : kAllLevels) {
        SCOPED_TRACE(level.number());
        ScriptedSlot slot(0);
        slot.SetFlevel(level);
        std::int32_t big = 0, reg = 0;
        for (std::int32_t v = 0; v < kBonusModulus; ++v) {
            slot.random().push({v});
            const BonusDraw d = slot.DrawBonus();
            big += d == BonusDraw::Big ? 1 : 0;
            reg += d == BonusDraw::Reg ? 1 : 0;
        }
        EXPECT_EQ(flagWeight(level, Flag::Big), big);
        EXPECT_EQ(flagWeight(level, Flag::Reg), reg);
        EXPECT_EQ(flagWeight(level, Flag::Either), big + reg);
        // At level 1, 0 to 151 raise BIG and 152 to 227 REG, so Either's rate is 228 / 65536,
        // about 0.00348.
        EXPECT_DOUBLE_EQ(flagRate(level, Flag::Either), (big + reg) / 65536.0);
    }
}

} // namespace
} // namespace zenoku
