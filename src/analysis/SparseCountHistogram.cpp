/*
 * Merges, counts and ranks the values of a sparse histogram by walking its ordered map, which
 * keeps values in rising order.
 */
#include "analysis/SparseCountHistogram.h"

namespace zenoku::analysis {

void SparseCountHistogram::merge(const SparseCountHistogram& other) {
    for (const auto& [value, count] : other.m_counts)
        m_counts[value] += count;
    m_total += other.m_total;
}

std::uint64_t SparseCountHistogram::countBelow(std::int64_t value) const {
    std::uint64_t n = 0;
    for (auto it = m_counts.begin(); it != m_counts.end() && it->first < value; ++it)
        n += it->second;
    return n;
}

std::int64_t SparseCountHistogram::quantile(std::uint32_t percent) const {
    __extension__ typedef unsigned __int128 Wide;
    // The rank is the ceiling of total * percent / 100, computed in 128 bits so the product cannot
    // overflow. E.g. total 10 and percent 50 give rank 5: the first value where the running count
    // reaches 5.
    auto rank = static_cast<std::uint64_t>((static_cast<Wide>(m_total) * percent + 99) / 100);
    // A percent of 0 gives rank 0, which is raised to 1, so the minimum is returned.
    if (rank == 0) rank = 1;
    std::uint64_t seen = 0;
    for (const auto& [value, count] : m_counts) {
        seen += count;
        if (seen >= rank) return value;
    }
    // Reached when a percent above 100 makes the rank exceed the total.
    return max();
}

} // namespace zenoku::analysis
