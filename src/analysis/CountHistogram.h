#pragma once

#include <cstdint>
#include <vector>

namespace zenoku::analysis {

/// Exact counts of integer values: how many times each value was seen. Histograms of the
/// same quantity add up exactly, whatever order they were filled and merged in, which is
/// what lets days played on different threads and machines give the same figures.
/// Dense: for values that fill most of their range (medals, bonus counts).
class CountHistogram {
public:
    /// Counts `value` `n` more times.
    void add(std::int64_t value, std::uint32_t n = 1) {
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

    /// Calls fn(value, count) for every value counted, in rising order.
    template <class Fn> void forEach(Fn&& fn) const {
        for (std::size_t i = 0; i < m_counts.size(); ++i)
            if (m_counts[i] != 0) fn(m_first + static_cast<std::int64_t>(i), m_counts[i]);
    }
    /// Equal counts compare equal whatever the storage holds around them.
    friend bool operator==(const CountHistogram& a, const CountHistogram& b);

private:
    void grow(std::int64_t value);

    std::int64_t m_first = 0;
    /// Counts of m_first, m_first + 1, … A count never exceeds the days of a request
    /// (kMaxDays), so 32 bits hold it, and half the memory keeps more of it in the cache.
    std::vector<std::uint32_t> m_counts;
    std::uint64_t m_total = 0;
};

} // namespace zenoku::analysis
