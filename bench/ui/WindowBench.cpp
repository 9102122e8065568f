// Start → results shown, offscreen: the time from pressing 開始 until the window has shown
// the run and drawn it, for 1 and 10 million games, into memory used before (every start
// after the first) and, once, into fresh memory (the first start); the heap the window holds per
// history entry on top of the history itself (the results, the list model and the views); and the
// peak of the process's resident memory while a run replaces the one on screen, against the
// resident memory with that run shown.
#include "sim/AvailableMemory.h"
#include "support/NoDialogs.h"
#include "window/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <string>

namespace zenoku {
namespace {

using bench::NoDialogs;

/// Bytes the C heap has handed out and not taken back, mapped blocks included. Qt allocates
/// with malloc, so this counts the views as well as the results.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/// A "Vm…" line of /proc/self/status in bytes, or 0 where there is none.
double statusBytes(const char* field) {
    const auto kib = kernelTableField(readKernelFile("/proc/self/status").value_or(""), field);
    return static_cast<double>(kib.value_or(0)) * 1024.0;
}

/// Starts the peak of the resident memory (VmHWM) afresh from what is resident now.
bool resetResidentPeak() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (f == nullptr) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

void BM_StartToResultsShown(benchmark::State& state) {
    NoDialogs dialogs;
    TMainForm form(dialogs, 1);
    form.show();
    QApplication::processEvents();
    form.findChild<QComboBox*>(QStringLiteral("FlevelComboBox"))
        ->setCurrentText(QString::number(state.range(0)));
    form.findChild<QLineEdit*>(QStringLiteral("PlayNumEdit"))
        ->setText(QString::number(state.range(1)));
    QPushButton* start = form.findChild<QPushButton*>(QStringLiteral("StartButton"));

    // The first start, measured for memory: nothing was shown before it.
    const std::size_t before = heapInUse();
    const auto firstStart = std::chrono::steady_clock::now();
    start->click();
    const std::size_t after = heapInUse();
    const double entries = static_cast<double>(form.history().size());
    const double historyBytes = static_cast<double>(form.history().capacity() * sizeof(PlayRecord));
    QApplication::processEvents();
    const std::chrono::duration<double, std::milli> firstShown =
        std::chrono::steady_clock::now() - firstStart;
    const double steady = statusBytes("VmRSS");
    const bool peakKnown = resetResidentPeak();

    // Every start from here on replaces the run on screen.
    for (auto _ : state) {
        start->click();
        // The window repaints once the command returns; that is part of showing the run.
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries));
    state.counters["entries"] = entries;
    state.counters["window_bytes_per_entry"] =
        (static_cast<double>(after - before) - historyBytes) / entries;
    state.counters["first_start_ms"] = firstShown.count();
    state.counters["steady_MB"] = steady / 1e6;
    if (peakKnown) state.counters["replace_peak_ratio"] = statusBytes("VmHWM") / steady;
}
BENCHMARK(BM_StartToResultsShown)
    ->ArgNames({"level", "plays"})
    ->Args({1, 1'000'000})
    ->Args({6, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StartToResultsShown)
    ->ArgNames({"level", "plays"})
    ->Args({6, 10'000'000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace zenoku
