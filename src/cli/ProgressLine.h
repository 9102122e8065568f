#pragma once

#include "cli/Command.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace zenoku {

/// A one-line progress display on the command line's error stream for commands that play
/// many days: days done of the total, normal games per second and the time left, redrawn
/// in place at most a few times a second. Silent when `err` is not a terminal, so
/// redirected output and the tests never see it. Safe to update from several threads.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    /// `gamesPerDay` is the day's normal games (Play数); the clock is for tests.
    ProgressLine(CliContext& context, std::uint64_t totalDays, std::uint64_t gamesPerDay,
                 std::function<Clock::time_point()> clock = &Clock::now);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    /// `daysDone` of the total are played; redraws the line unless it was drawn less than
    /// the redraw interval ago.
    void update(std::uint64_t daysDone);
    /// Erases the line, so what the command prints next starts on a clean line. Called by
    /// the destructor too; a second call does nothing.
    void finish();

    /// The text of the line (without the redraw codes) after `daysDone` days in `seconds`.
    static std::string text(std::uint64_t daysDone, std::uint64_t totalDays,
                            std::uint64_t gamesPerDay, double seconds);

private:
    CliContext& m_context;
    std::uint64_t m_totalDays;
    std::uint64_t m_gamesPerDay;
    std::function<Clock::time_point()> m_clock;
    Clock::time_point m_start;
    Clock::time_point m_lastDraw;
    bool m_drawn = false;
    bool m_finished = false;
    std::mutex m_mutex;
};

} // namespace zenoku
