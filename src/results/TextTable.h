#pragma once

#include "results/ResultLists.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zenoku {

/// Columns `text` (UTF-8) takes on a terminal: two for a character of three or more bytes
/// (kana, kanji, full-width forms), bar a few narrow symbols such as "≤"; one for the others.
std::size_t displayWidth(std::string_view text);

/// `text` left-aligned (right-aligned) in `width` columns; text as wide or wider is kept whole.
std::string alignLeft(std::string_view text, std::size_t width);
std::string alignRight(std::string_view text, std::size_t width);

/// The display width of each column of `rows`: that of its widest cell.
std::vector<std::size_t> columnWidths(const std::vector<TextRow>& rows);

/// Appends `rows` as lines of aligned text, each ending in a line feed: the first column
/// left-aligned in widths[0], the others right-aligned in widths[c] (the last width serving
/// every further column), `gap` before each column after the first. The command line's text
/// tables are written through it.
void appendAlignedTable(std::string& out, const std::vector<TextRow>& rows,
                        const std::vector<std::size_t>& widths, std::string_view gap = {});

} // namespace zenoku
