#pragma once

// The thread pool the many-day analyses share out their blocks of days on. Built without it
// (ZENOKU_HAVE_TBB undefined: the WebAssembly build, where a page runs one shard per worker),
// the blocks run in order on the calling thread and the results are the same, since every
// analysis makes its figures independent of the thread count.
#include <cstdint>

#ifdef ZENOKU_HAVE_TBB
#include <algorithm>
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#endif

namespace zenoku::analysis {

/// Runs `body(block, state)` for every block of [0, blocks) on up to `threads` threads, each
/// thread with its own `State`, default-constructed on first use and kept from run to run.
template <class State> class BlockPool {
public:
    /// `threads`: 0 for one per core; more than the cores are not used (they would only wait
    /// for one another).
    explicit BlockPool(unsigned threads = 0)
#ifdef ZENOKU_HAVE_TBB
        : m_arena(threads == 0 ? tbb::info::default_concurrency()
                               : std::min(tbb::info::default_concurrency(),
                                          static_cast<int>(std::min(threads, 1u << 16))))
#endif
    {
        (void)threads;
    }

    /// Blocks are taken one at a time, in no fixed order across threads.
    template <class Body> void run(std::uint64_t blocks, const Body& body) {
#ifdef ZENOKU_HAVE_TBB
        m_arena.execute([&] {
            tbb::parallel_for(
                tbb::blocked_range<std::uint64_t>(0, blocks, 1),
                [&](const tbb::blocked_range<std::uint64_t>& range) {
                    State& state = m_states.local();
                    for (std::uint64_t b = range.begin(); b != range.end(); ++b)
                        body(b, state);
                },
                tbb::simple_partitioner());
        });
#else
        for (std::uint64_t b = 0; b < blocks; ++b)
            body(b, m_state);
#endif
    }

    /// Calls `f(state)` for each thread's state.
    template <class F> void forEachState(const F& f) {
#ifdef ZENOKU_HAVE_TBB
        for (State& state : m_states)
            f(state);
#else
        f(m_state);
#endif
    }

private:
#ifdef ZENOKU_HAVE_TBB
    tbb::task_arena m_arena;
    tbb::enumerable_thread_specific<State> m_states;
#else
    State m_state{};
#endif
};

} // namespace zenoku::analysis
