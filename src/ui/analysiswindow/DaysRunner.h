#pragma once

#include "analysis/Days.h"
#include "analysis/DaysReportFormats.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

namespace zenoku {

/// Plays a days request on worker threads, away from the window's thread: the core's days
/// run on its thread pool from a thread of their own, and report back only through queued
/// signals, so no widget is ever touched from a worker.
class DaysRunner : public QObject {
    Q_OBJECT
public:
    explicit DaysRunner(QObject* parent = nullptr);
    /// Stops a request still running and waits for its thread.
    ~DaysRunner() override;

    /// Starts `request`, which must pass checkDaysRequest. False, with nothing started, while
    /// another request is still running.
    bool start(const analysis::DaysRequest& request);
    /// Asks the running request to stop; its days stop within a day's checkpoint and
    /// `stopped` follows. Nothing happens when none is running.
    void cancel();
    bool isRunning() const { return m_running; }

    /// How the days are played: the core's playDays, or in tests a stand-in that fails.
    using Play = std::function<analysis::DaysResult(const analysis::DaysRequest&,
                                                    const analysis::DaysProgress&)>;
    /// Replaces how the next requests are played.
    void setPlay(Play play) { m_play = std::move(play); }

signals:
    /// `done` of `total` days are played. Sent at most once per thousandth of the days.
    void progressed(quint64 done, quint64 total);
    /// Every day of the request is played; `view` is what a window draws of it, worked out on
    /// the worker too.
    void finished(std::shared_ptr<const analysis::DaysResult> result,
                  std::shared_ptr<const analysis::DaysView> view);
    /// The request was cancelled, or failed (memory ran out): what it played is dropped.
    /// `why` is the status to show.
    void stopped(const QString& why);

private:
    /// The worker's part: plays the request and works out its view.
    void work(const analysis::DaysRequest& request, const Play& play);
    /// Reports from the worker that the request failed, `why` to be shown.
    void fail(std::string_view why);
    void join();
    void onDone(std::shared_ptr<const analysis::DaysResult> result,
                std::shared_ptr<const analysis::DaysView> view);

    Play m_play;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
};

} // namespace zenoku
