/*
 * Draws a one-line progress display on the error stream and erases it when done. update computes
 * the elapsed time from the injected clock, skips redraws that come too soon after the last one,
 * and writes an erase-line code followed by the text built by text(). The mutex guards the draw
 * time and the drawn and finished flags, so updates from several threads do not interleave. After
 * finish, which the destructor also calls, later updates draw nothing.
 */
#include "cli/ProgressLine.h"

#include <cstdio>
#include <ostream>

namespace zenoku {

namespace {

/// Redraws closer together than this would only flicker and cost time.
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);
/// Carriage return and "erase to the end of the line".
constexpr const char* kEraseLine = "\r\x1b[K";

/// A rate in the units a Japanese reader counts in: 億 (10^8) and 万 (10^4).
std::string rateText(double perSecond) {
    char buffer[32];
    // For example, 250000000 per second gives "2.50億" and 123456 gives "12万".
    if (perSecond >= 1e8)
        std::snprintf(buffer, sizeof buffer, "%.2f億", perSecond / 1e8);
    else if (perSecond >= 1e4)
        std::snprintf(buffer, sizeof buffer, "%.0f万", perSecond / 1e4);
    else
        std::snprintf(buffer, sizeof buffer, "%.0f", perSecond);
    return buffer;
}

/// h:mm:ss, or m:ss under an hour.
std::string durationText(double seconds) {
    // Rounds to the nearest second: 3725.4 s becomes 3725, shown as "1:02:05"; 125 becomes "2:05".
    const auto s = static_cast<std::uint64_t>(seconds + 0.5);
    char buffer[32];
    if (s >= 3600)
        std::snprintf(
            buffer, sizeof buffer, "%llu:%02llu:%02llu", static_cast<unsigned long long>(s / 3600),
            static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60));
    else
        std::snprintf(buffer, sizeof buffer, "%llu:%02llu", static_cast<unsigned long long>(s / 60),
                      static_cast<unsigned long long>(s % 60));
    return buffer;
}

} // namespace

ProgressLine::ProgressLine(CliContext& context, std::uint64_t totalDays, std::uint64_t gamesPerDay,
                           std::function<Clock::time_point()> clock)
    : m_context(context), m_totalDays(totalDays), m_gamesPerDay(gamesPerDay),
      m_clock(std::move(clock)), m_start(m_clock()), m_lastDraw(m_start) {}

// Erases the line even when the command never called finish itself.
ProgressLine::~ProgressLine() {
    finish();
}

std::string ProgressLine::text(std::uint64_t daysDone, std::uint64_t totalDays,
                               std::uint64_t gamesPerDay, double seconds) {
    std::string line = std::to_string(daysDone) + "/" + std::to_string(totalDays) + "日";
    // Before the first day is done, or with no elapsed time, the rate and time left are left out,
    // which avoids dividing by zero.
    if (seconds > 0 && daysDone > 0) {
        const double games = static_cast<double>(daysDone) * static_cast<double>(gamesPerDay);
        line += "  " + rateText(games / seconds) + "ゲーム/秒";
        // Linear extrapolation: 10 of 100 days in 20 s leaves 20 × 90 / 10 = 180 s, shown as
        // "3:00".
        const double left =
            seconds * static_cast<double>(totalDays - daysDone) / static_cast<double>(daysDone);
        line += "  残り " + durationText(left);
    }
    return line;
}

void ProgressLine::update(std::uint64_t daysDone) {
    // When err is not a terminal, nothing is drawn and the mutex is not even taken.
    if (!m_context.errIsTerminal) return;
    const std::lock_guard lock(m_mutex);
    if (m_finished) return;
    const Clock::time_point now = m_clock();
    // The first draw always happens; later ones come at most once per kRedrawInterval.
    if (m_drawn && now - m_lastDraw < kRedrawInterval) return;
    m_lastDraw = now;
    m_drawn = true;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    // daysDone is clamped to the total so that totalDays - daysDone in text() cannot wrap around
    // as an unsigned value.
    m_context.err << kEraseLine
                  << text(daysDone < m_totalDays ? daysDone : m_totalDays, m_totalDays,
                          m_gamesPerDay, seconds)
                  << std::flush;
}

void ProgressLine::finish() {
    const std::lock_guard lock(m_mutex);
    if (m_finished) return;
    m_finished = true;
    // A line is erased only if one was drawn, so a silent progress line writes nothing at all.
    if (m_drawn) m_context.err << kEraseLine << std::flush;
}

} // namespace zenoku
