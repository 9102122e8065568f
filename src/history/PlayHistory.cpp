#include "history/PlayHistory.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace zenoku {

namespace {

/// Has the kernel back the grown part of a block, from byte `from` to byte `to`, with
/// written pages in one call instead of one fault per page while the games are recorded.
///
/// Measured on `play --plays 10000000` (10 runs each, 2 shared cores, kernel defrag setting
/// "madvise"; median / worst wall time, system time at the median):
///
///   way                                   idle             page cache filled (12 GB)
///   MADV_HUGEPAGE                         2.23 / 3.88 s    1.29 / 3.44 s, sys 0.31 s
///   MADV_HUGEPAGE + populate              2.12 / 3.85 s    1.81 / 3.08 s, sys 0.47 s
///   pre-fault, then MADV_HUGEPAGE         1.43 / 1.96 s    1.17 / 1.44 s, sys 0.26 s
///   pre-fault only                        1.44 / 1.64 s    1.19 / 1.53 s, sys 0.24 s
///   no advice (as a plain std::vector)    1.30 / 2.71 s    1.15 / 1.58 s, sys 0.21 s
///   MADV_POPULATE_WRITE                   1.23 / 1.86 s    0.97 / 1.33 s, sys 0.20 s
///
/// The cores were shared with other work, which stretches every wall time alike; the time
/// the program itself took (user + system, median of 10, idle) was 0.30 s populated, 0.32 s
/// without advice and 0.51 s with MADV_HUGEPAGE.
///
/// Huge pages are asked for no more: with that setting a fault in an advised block
/// compacts memory on the spot, a stall of up to a second once the page cache is full. They
/// do pay where one process frees such a block and allocates the next (the fresh-history
/// bench records in 140-180 ms of CPU with them, 280-340 ms without), since the freed huge
/// pages come back without compaction; a window reuses its run's block instead.
/// Kernels before 5.14 refuse the advice, and the pages are then faulted as they are
/// written. The whole grown part is backed, room a run may leave unused included, which the
/// start's memory check counts already.
void populate(void* block, std::size_t from, std::size_t to) {
#ifdef MADV_POPULATE_WRITE
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::size_t kWorthIt = std::size_t{1} << 20;
    if (to - from < kWorthIt) return;
    const auto base = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t begin = (base + from + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (base + to) & ~(kPage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)block, (void)from, (void)to;
#endif
}

} // namespace

void PlayHistory::reallocate(std::size_t n) {
    if (n > SIZE_MAX / sizeof(PlayRecord)) throw std::bad_alloc();
    void* p = std::realloc(m_data, n * sizeof(PlayRecord));
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t kept = m_capacity * sizeof(PlayRecord);
    m_data = static_cast<PlayRecord*>(p);
    m_capacity = n;
    populate(p, kept, n * sizeof(PlayRecord));
}

} // namespace zenoku
