// The analysis window, offscreen:
// - 分布 of 100,000 days × 8000 games at level 6: the time from 開始 until both charts have
//   drawn the result, and the longest the event loop went without running a 10 ms timer
//   meanwhile (it must never block for long: the days play on worker threads);
// - 中止 during a long request: the time from the click until the window hears the days
//   have stopped;
// - for comparison, the longest gap of an idle event loop on the same machine at that time;
// - the 設定判別 tab made anew for a run of 10,000,000 normal games (its history read once,
//   the hall and history estimates, the charts drawn);
// - the 期待値 tab after an input changes: the exact figures worked out and drawn (the played
//   ones and the per-level curves follow from worker threads);
// - the longest event-loop gap while the 期待値 tab works out the per-level curves and the
//   played figures, with a key typed into the counter G every 120 ms meanwhile.
#include "analysiswindow/AnalysisForm.h"
#include "analysiswindow/DaysPanel.h"
#include "analysiswindow/EstimatePanel.h"
#include "analysiswindow/ExpectPanel.h"
#include "analysiswindow/MedalFanChart.h"
#include "analysiswindow/YenHistogramChart.h"
#include "results/Results.h"
#include "sim/Run.h"
#include "support/NoDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace zenoku {
namespace {

using bench::NoDialogs;

constexpr int kTickMs = 10;

/// The longest time between two ticks of a 10 ms timer while it runs.
class GapMeter {
public:
    GapMeter() {
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 stop() {
        m_timer.stop();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

/// The same timer with nothing else to do, for comparison: the longest gap the machine's own
/// load gives an idle event loop.
void BM_IdleEventLoopGap(benchmark::State& state) {
    double longestGap = 0;
    for (auto _ : state) {
        GapMeter gaps;
        gaps.start();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        longestGap = std::max(longestGap, static_cast<double>(gaps.stop()));
    }
    state.counters["longest_event_gap_ms"] = longestGap;
}
BENCHMARK(BM_IdleEventLoopGap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void setDaysInputs(DaysPanel* panel, int days) {
    panel->findChild<QComboBox*>(QStringLiteral("LevelBox"))->setCurrentText(QStringLiteral("6"));
    panel->findChild<QSpinBox*>(QStringLiteral("PlaysBox"))->setValue(8000);
    panel->findChild<QSpinBox*>(QStringLiteral("DaysBox"))->setValue(days);
    panel->findChild<QLineEdit*>(QStringLiteral("SeedEdit"))->setText(QStringLiteral("1"));
}

void BM_DaysTabStartToDrawn(benchmark::State& state) {
    NoDialogs dialogs;
    TAnalysisForm form(dialogs);
    form.resize(1000, 760);
    form.showTab(AnalysisTab::Days);
    QApplication::processEvents();
    DaysPanel* panel = form.daysPanel();
    setDaysInputs(panel, 100'000);
    QPushButton* start = panel->findChild<QPushButton*>(QStringLiteral("StartButton"));

    double longestGap = 0;
    for (auto _ : state) {
        GapMeter gaps;
        QEventLoop loop;
        bool shown = false, yenDrawn = false, fanDrawn = false;
        const auto drawn = [&] {
            if (shown && yenDrawn && fanDrawn) loop.quit();
        };
        const auto c1 = QObject::connect(panel, &DaysPanel::resultShown, [&] {
            shown = true;
            yenDrawn = fanDrawn = false;
        });
        const auto c2 = QObject::connect(panel->yenChart(), &QCustomPlot::afterReplot, [&] {
            yenDrawn = shown;
            drawn();
        });
        const auto c3 = QObject::connect(panel->fanChart(), &QCustomPlot::afterReplot, [&] {
            fanDrawn = shown;
            drawn();
        });
        gaps.start();
        start->click();
        loop.exec();
        longestGap = std::max(longestGap, static_cast<double>(gaps.stop()));
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        QObject::disconnect(c3);
    }
    state.counters["longest_event_gap_ms"] = longestGap;
    state.SetItemsProcessed(state.iterations() * 100'000 * 8000);
}
BENCHMARK(BM_DaysTabStartToDrawn)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DaysTabStop(benchmark::State& state) {
    NoDialogs dialogs;
    TAnalysisForm form(dialogs);
    form.showTab(AnalysisTab::Days);
    QApplication::processEvents();
    DaysPanel* panel = form.daysPanel();
    setDaysInputs(panel, 10'000'000);
    for (auto _ : state) {
        state.PauseTiming();
        panel->start();
        // Let the days get going on every worker.
        QEventLoop settle;
        QTimer::singleShot(500, &settle, &QEventLoop::quit);
        settle.exec();
        state.ResumeTiming();
        QEventLoop loop;
        const auto c = QObject::connect(panel, &DaysPanel::runStopped, &loop, &QEventLoop::quit);
        panel->cancel();
        loop.exec();
        QObject::disconnect(c);
    }
}
BENCHMARK(BM_DaysTabStop)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EstimateTabAfterLongRun(benchmark::State& state) {
    TSlot slot(1);
    const PlayedRun run = RunSimulation(slot, {10'000'000, 6, false});
    const auto results = std::make_shared<const Results>(*buildResults(run.history));
    NoDialogs dialogs;
    TAnalysisForm form(dialogs);
    form.resize(1000, 760);
    form.showTab(AnalysisTab::Estimate);
    QApplication::processEvents();
    for (auto _ : state) {
        form.setShownRun(results, 6, false);
        // The charts draw at the next pass of the event loop: that is part of the refresh.
        QApplication::processEvents();
    }
    state.counters["entries"] = static_cast<double>(run.history->size());
}
BENCHMARK(BM_EstimateTabAfterLongRun)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The 期待値 tab on screen, level `level` (0..5 for 1..6, 6 不明 with today's counts).
struct ExpectTab {
    explicit ExpectTab(int level) : form(dialogs) {
        form.resize(1000, 740);
        form.showTab(AnalysisTab::Expect);
        QApplication::processEvents();
        panel = form.expectPanel();
        since = panel->findChild<QSpinBox*>(QStringLiteral("SinceBox"));
        panel->findChild<QComboBox*>(QStringLiteral("ExpectLevelBox"))->setCurrentIndex(level);
        panel->findChild<QCheckBox*>(QStringLiteral("ExpectTodayBox"))->setChecked(true);
        since->setValue(300);
    }
    NoDialogs dialogs;
    TAnalysisForm form;
    ExpectPanel* panel = nullptr;
    QSpinBox* since = nullptr;
};

void BM_ExpectTabRefresh(benchmark::State& state) {
    ExpectTab tab(static_cast<int>(state.range(0)));
    tab.panel->refreshNow();
    int g = 300;
    for (auto _ : state) {
        tab.since->setValue(++g);
        tab.panel->refreshNow();
        // The figures and the marks draw at the next pass of the event loop.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ExpectTabRefresh)
    ->Arg(5)
    ->Arg(kLevelCount)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExpectTabGapWhileCurvesCompute(benchmark::State& state) {
    ExpectTab tab(kLevelCount);
    auto* exchange = tab.panel->findChild<QComboBox*>(QStringLiteral("ExpectExchangeBox"));
    const QStringList rates{QStringLiteral("5.6枚"), QStringLiteral("6.0枚")};
    double longestGap = 0;
    int round = 0;
    for (auto _ : state) {
        GapMeter gaps;
        QEventLoop loop;
        bool curves = false;
        const auto c = QObject::connect(tab.panel, &ExpectPanel::curvesShown, [&] {
            curves = true;
            loop.quit();
        });
        // Typing into G: each key restarts the pause after which the exact figures follow.
        QTimer typing;
        typing.setInterval(120);
        QObject::connect(&typing, &QTimer::timeout,
                         [&] { tab.since->setValue(tab.since->value() + 1); });
        gaps.start();
        typing.start();
        // A new rate: the curves of every level are worked out anew.
        exchange->setCurrentText(rates[round++ % rates.size()]);
        tab.panel->refreshNow();
        if (!curves) loop.exec();
        typing.stop();
        longestGap = std::max(longestGap, static_cast<double>(gaps.stop()));
        QObject::disconnect(c);
    }
    state.counters["longest_event_gap_ms"] = longestGap;
}
BENCHMARK(BM_ExpectTabGapWhileCurvesCompute)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace zenoku
