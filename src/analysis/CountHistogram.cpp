/*
 * Counts live in one vector indexed from m_first and widened by grow, so either end may hold zero
 * slots. min, max and operator== therefore look for nonzero slots rather than trusting m_first or
 * the size. Sums use the 128-bit Wide type so that value times count cannot overflow.
 */
#include "analysis/CountHistogram.h"

#include <algorithm>

namespace zenoku::analysis {

// Example: first 10 with 4 slots (10..13) meeting 15 gives margin 2 and slots 10..17. Meeting 8
// instead gives slots 6..13, with the old counts copied in at offset 4. With one slot the margin
// is 0.
void CountHistogram::grow(std::int64_t value) {
    if (m_counts.empty()) {
        m_first = value;
        m_counts.assign(1, 0);
        return;
    }
    const std::int64_t last = m_first + static_cast<std::int64_t>(m_counts.size()) - 1;
    // Half the present span again on the side that grows, so a histogram that widens value
    // by value is copied only a logarithmic number of times.
    const std::int64_t margin = static_cast<std::int64_t>(m_counts.size() / 2);
    const std::int64_t newFirst = value < m_first ? value - margin : m_first;
    const std::int64_t newLast = value > last ? value + margin : last;
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(newLast - newFirst + 1), 0);
    std::copy(m_counts.begin(), m_counts.end(), counts.begin() + (m_first - newFirst));
    m_counts.swap(counts);
    m_first = newFirst;
}

void CountHistogram::merge(const CountHistogram& other) {
    // An empty other has no min() or max() to cover, so it must return before the add calls.
    if (other.m_total == 0) return;
    // Adding 0 only widens the storage to the other's range; counts and m_total stay as they were.
    add(other.min(), 0);
    add(other.max(), 0);
    const std::int64_t offset = other.m_first - m_first;
    // Zero slots must be skipped: the other's storage may reach past its min and max, outside the
    // range just covered here.
    for (std::size_t i = 0; i < other.m_counts.size(); ++i)
        if (other.m_counts[i] != 0)
            m_counts[static_cast<std::size_t>(offset + static_cast<std::int64_t>(i))] +=
                other.m_counts[i];
    m_total += other.m_total;
}

std::int64_t CountHistogram::min() const {
    const auto it = std::find_if(m_counts.begin(), m_counts.end(), [](auto c) { return c != 0; });
    return m_first + (it - m_counts.begin());
}

std::int64_t CountHistogram::max() const {
    const auto it = std::find_if(m_counts.rbegin(), m_counts.rend(), [](auto c) { return c != 0; });
    return m_first + static_cast<std::int64_t>(m_counts.size()) - 1 - (it - m_counts.rbegin());
}

std::uint64_t CountHistogram::countBelow(std::int64_t value) const {
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < m_counts.size() && m_first + static_cast<std::int64_t>(i) < value;
         ++i)
        n += m_counts[i];
    return n;
}

// rank is ⌈total·percent/100⌉, computed in Wide so the product cannot overflow. For example, 7
// values at 50 give (350 + 99) / 100 = 4, the fourth smallest. Percent 0 becomes rank 1, the
// minimum. A rank above total, as for percent over 100, falls through to max().
std::int64_t CountHistogram::quantile(std::uint32_t percent) const {
    const auto wide = static_cast<Wide>(m_total) * percent;
    auto rank = static_cast<std::uint64_t>((wide + 99) / 100);
    if (rank == 0) rank = 1;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        seen += m_counts[i];
        if (seen >= rank) return m_first + static_cast<std::int64_t>(i);
    }
    return max();
}

CountHistogram::Wide CountHistogram::sum() const {
    Wide s = 0;
    for (std::size_t i = 0; i < m_counts.size(); ++i)
        s += static_cast<Wide>(m_first + static_cast<std::int64_t>(i)) * m_counts[i];
    return s;
}

CountHistogram::Wide CountHistogram::sumOfSquares() const {
    Wide s = 0;
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        const Wide v = m_first + static_cast<std::int64_t>(i);
        s += v * v * m_counts[i];
    }
    return s;
}

// Each side is indexed from its own m_first, so differing zero margins around equal counts do not
// matter.
bool operator==(const CountHistogram& a, const CountHistogram& b) {
    if (a.m_total != b.m_total) return false;
    if (a.m_total == 0) return true;
    const std::int64_t lo = a.min(), hi = a.max();
    if (b.min() != lo || b.max() != hi) return false;
    for (std::int64_t v = lo; v <= hi; ++v)
        if (a.m_counts[static_cast<std::size_t>(v - a.m_first)] !=
            b.m_counts[static_cast<std::size_t>(v - b.m_first)])
            return false;
    return true;
}

} // namespace zenoku::analysis
