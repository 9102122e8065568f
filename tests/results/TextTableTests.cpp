/*
 * Checks how text tables measure and align cells. displayWidth counts a wide character as two
 * columns, and appendAlignedTable pads each cell to its column's width, left-aligning the first
 * column and right-aligning the rest, as the expected rows show.
 */
#include "results/TextTable.h"

#include <gtest/gtest.h>

namespace zenoku {
namespace {

TEST(TextTable, WideCharactersTakeTwoColumnsAndNarrowSymbolsOne) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0}, {"BIG", 3}, {"収支(円)", 8}, {"≤ 5", 3}, {"〜", 2}, {"é", 1}, {"█", 2}};
    for (const auto& [text, width] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(displayWidth(text), width);
    }
}

TEST(TextTable, ColumnsLineUpByDisplayWidthAndWideCellsOverflow) {
    const std::vector<TextRow> rows{
        {"設定", "1%", "50%"}, {"BIG", "12", "3"}, {"差枚", "-123456", "7"}};
    std::string fitted;
    appendAlignedTable(fitted, rows, columnWidths(rows), "  ");
    EXPECT_EQ(fitted, "設定       1%  50%\n"
                      "BIG        12    3\n"
                      "差枚  -123456    7\n");
    // Fixed widths, the last serving every further column; a wider cell is kept whole.
    std::string fixed;
    // With widths {5, 4}, "-123456" is wider than 4 columns, so it pushes the later cells of its
    // row to the right rather than being cut.
    appendAlignedTable(fixed, rows, {5, 4});
    EXPECT_EQ(fixed, "設定   1% 50%\n"
                     "BIG    12   3\n"
                     "差枚 -123456   7\n");
}

} // namespace
} // namespace zenoku
