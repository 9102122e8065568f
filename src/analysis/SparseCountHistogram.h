#pragma once

#include <cstdint>
#include <map>

namespace zenoku::analysis {

/// Exact counts of integer values, like CountHistogram, for values spread thinly over a
/// wide range: the yen of a day are about 18 to 20 times its medals, so most yen values
/// never occur, and a dense table of them would be mostly zeros.
class SparseCountHistogram {
public:
    void add(std::int64_t value, std::uint64_t n = 1) {
        m_counts[value] += n;
        m_total += n;
    }
    void merge(const SparseCountHistogram& other);

    std::uint64_t total() const { return m_total; }
    bool empty() const { return m_total == 0; }
    /// The smallest and largest value counted (total() must not be 0).
    std::int64_t min() const { return m_counts.begin()->first; }
    std::int64_t max() const { return m_counts.rbegin()->first; }
    std::uint64_t countBelow(std::int64_t value) const;
    /// The lower nearest-rank quantile, as CountHistogram::quantile.
    std::int64_t quantile(std::uint32_t percent) const;

    /// Calls fn(value, count) for every value counted, in rising order.
    template <class Fn> void forEach(Fn&& fn) const {
        for (const auto& [value, count] : m_counts)
            if (count != 0) fn(value, count);
    }
    friend bool operator==(const SparseCountHistogram& a, const SparseCountHistogram& b) {
        return a.m_total == b.m_total && a.m_counts == b.m_counts;
    }

private:
    std::map<std::int64_t, std::uint64_t> m_counts;
    std::uint64_t m_total = 0;
};

} // namespace zenoku::analysis
