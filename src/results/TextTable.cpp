/*
 * Measures UTF-8 text in terminal columns and pads cells to that width. The tables are laid out in
 * two steps: columnWidths finds the widest cell of each column, and appendAlignedTable pads each
 * cell to that width.
 */
#include "results/TextTable.h"

#include <algorithm>

namespace zenoku {

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four. A kanji (3 bytes) counts 2 columns, and an accented letter (2
        // bytes) counts 1.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Three-byte characters from U+1100 on (kana, kanji, full-width forms) are wide,
        // bar a few symbols such as "≤".
        width += length >= 3 && text.substr(i, 3) != "≤" ? 2 : 1;
        i += length;
    }
    return width;
}

std::string alignLeft(std::string_view text, std::size_t width) {
    const std::size_t used = displayWidth(text);
    std::string out(text);
    if (used < width) out.append(width - used, ' ');
    return out;
}

std::string alignRight(std::string_view text, std::size_t width) {
    const std::size_t used = displayWidth(text);
    return used >= width ? std::string(text) : std::string(width - used, ' ').append(text);
}

std::vector<std::size_t> columnWidths(const std::vector<TextRow>& rows) {
    std::vector<std::size_t> widths;
    for (const TextRow& row : rows) {
        // Rows may differ in length: the widths grow to the longest row, and a column is measured
        // only over the rows that have it.
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    return widths;
}

void appendAlignedTable(std::string& out, const std::vector<TextRow>& rows,
                        const std::vector<std::size_t>& widths, std::string_view gap) {
    for (const TextRow& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Empty widths give no padding. With widths {6, 4}, a third cell also uses 4.
            const std::size_t width = widths.empty() ? 0 : widths[std::min(c, widths.size() - 1)];
            if (c == 0) {
                out += alignLeft(row[c], width);
            } else {
                out += gap;
                out += alignRight(row[c], width);
            }
        }
        out += '\n';
    }
}

} // namespace zenoku
