#include "analysis/DaysReport.h"

#include <gtest/gtest.h>
#include <vector>

namespace zenoku::analysis {
namespace {

TEST(DaysReport, YenBinsAreFiveThousandYenUnlessTheRangeIsTooNarrowOrTooWide) {
    struct Case {
        std::vector<std::int64_t> values;
        std::int64_t width;
        std::int64_t first;
        std::size_t bins;
    };
    const Case cases[] = {
        // An everyday spread: bins of 5000 yen, edges on multiples of it.
        {{-100000, -4999, 0, 4999, 5000, 200000}, 5000, -100000, 61},
        {{-3, 123456}, 5000, -5000, 26},
        // Six bins of 5000 would say little: about 40 bins from the range.
        {{-12000, 3000, 14000}, 1000, -12000, 27},
        {{7}, 1, 7, 1},
        // Four hundred bins of 5000 would be unreadable.
        {{-1000000, 1000000}, 100000, -1000000, 21},
        // Edges lie on multiples of 5000, so a range can touch one bin more than its span
        // fills: 600000 yen from 1 touches 121 bins, 31000 from 4999 touches 8.
        {{1, 600000}, 20000, 0, 31},
        {{4999, 35000}, 5000, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.front());
        SparseCountHistogram yen;
        for (std::int64_t v : c.values)
            yen.add(v, 3);
        const Bins b = yenBins(yen);
        EXPECT_EQ(b.binWidth, c.width);
        EXPECT_EQ(b.first, c.first);
        EXPECT_EQ(b.counts.size(), c.bins);
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < b.counts.size(); ++i) {
            total += b.counts[i];
            // Every value lies in the bin whose range holds it.
            for (std::int64_t v : c.values) {
                if (v >= b.first + static_cast<std::int64_t>(i) * b.binWidth &&
                    v < b.first + static_cast<std::int64_t>(i + 1) * b.binWidth) {
                    EXPECT_GE(b.counts[i], 3u);
                }
            }
        }
        EXPECT_EQ(total, 3 * c.values.size());
    }
    EXPECT_TRUE(yenBins(SparseCountHistogram{}).counts.empty());
}

} // namespace
} // namespace zenoku::analysis
