#pragma once

#include <cstdint>
#include <vector>

namespace zenoku::analysis {

/// Exact counts of integer values: how many times each value was seen. Histograms of the
/// same quantity add up exactly, whatever order they were filled and merged in, which is
/// what lets days played on different threads and machines give the same figures.
class CountHistogram {
public:
    /// Counts `value` `n` more times.
    void add(std::int64_t value, std::uint64_t n = 1) {
        if (m_counts.empty() || value < m_first ||
            value >= m_first + static_cast<std::int64_t>(m_counts.size()))
            grow(value);
        m_counts[static_cast<std::size_t>(value - m_first)] += n;
        m_total += n;
    }
    void merge(const CountHistogram& other);

    /// Number of values counted.
    std::uint64_t total() const { return m_total; }
    bool empty() const { return m_total == 0; }
    /// The smallest and largest value counted (total() must not be 0).
    std::int64_t min() const;
    std::int64_t max() const;
    /// Values counted below `value`.
    std::uint64_t countBelow(std::int64_t value) const;
    /// The lower nearest-rank quantile: the smallest value v with at least ⌈percent·n/100⌉
    /// of the n values at or below it (the minimum for 0). total() must not be 0.
    std::int64_t quantile(std::uint32_t percent) const;
    /// Sum and sum of squares of the values, exact.
    __extension__ typedef __int128 Wide;
    Wide sum() const;
    Wide sumOfSquares() const;

    /// Dense storage: counts of first(), first() + 1, … (zeros included). Equal counts
    /// compare equal whatever the storage holds around them.
    std::int64_t first() const { return m_first; }
    const std::vector<std::uint64_t>& counts() const { return m_counts; }
    friend bool operator==(const CountHistogram& a, const CountHistogram& b);

private:
    void grow(std::int64_t value);

    std::int64_t m_first = 0;
    std::vector<std::uint64_t> m_counts;
    std::uint64_t m_total = 0;
};

} // namespace zenoku::analysis
