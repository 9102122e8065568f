/*
 * Checks ProgressLine, the self-erasing line the command line draws on err during long runs. The
 * fixture drives time by hand: the clock callback returns now, which tests advance before update
 * and finish. Drawing happens only when the context marks err as a terminal; text formats the line
 * alone.
 */
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>
#include <sstream>

namespace zenoku {
namespace {

using namespace std::chrono_literals;

struct ProgressFixture : testing::Test {
    std::ostringstream out, err;
    CliContext context{out, err};
    ProgressLine::Clock::time_point now{};
};

TEST_F(ProgressFixture, SilentWhenErrIsNoTerminal) {
    {
        ProgressLine p(context, 10, 8000, [this] { return now; });
        now += 1s;
        p.update(5);
        p.finish();
    }
    EXPECT_EQ(err.str(), "");
}

TEST_F(ProgressFixture, RedrawsInPlaceAtMostFiveTimesASecondAndErasesAtTheEnd) {
    context.errIsTerminal = true;
    ProgressLine p(context, 10, 8000, [this] { return now; });
    now += 1s;
    p.update(2); // 16000 games in 1 s, 8 days left at that pace: 4 s
    // "\r\x1b[K" returns to the line start and clears it before each drawing.
    EXPECT_EQ(err.str(), "\r\x1b[K2/10日  2万ゲーム/秒  残り 0:04");
    now += 100ms;
    p.update(3); // too soon: not drawn
    EXPECT_EQ(err.str().find("3/10"), std::string::npos);
    // 250 ms after the last drawing is long enough to draw again.
    now += 150ms;
    p.update(4);
    EXPECT_NE(err.str().find("\r\x1b[K4/10日"), std::string::npos);
    p.finish();
    EXPECT_TRUE(err.str().ends_with("\r\x1b[K"));
    const std::size_t size = err.str().size();
    now += 1s;
    p.update(10); // after finish nothing more is drawn
    p.finish();
    EXPECT_EQ(err.str().size(), size);
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressLineText, RatesInOkuAndManAndHoursWhenLong) {
    EXPECT_EQ(ProgressLine::text(0, 100, 8000, 0.0), "0/100日");
    EXPECT_EQ(ProgressLine::text(50000, 100000, 8000, 1.0),
              "50000/100000日  4.00億ゲーム/秒  残り 0:01");
    // 1 day of 100 games in 1000 s is 0.1 games a second, printed 0; 9 days at 1000 s each leave
    // 9000 s, or 2:30:00.
    EXPECT_EQ(ProgressLine::text(1, 10, 100, 1000.0), "1/10日  0ゲーム/秒  残り 2:30:00");
}

} // namespace
} // namespace zenoku
