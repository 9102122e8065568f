#include "analysiswindow/DaysRunner.h"

#include "texts/Messages.h"
#include "window/WindowTexts.h"

#include <QMetaObject>
#include <algorithm>
#include <new>

namespace zenoku {

namespace {

/// Progress signals per request: enough for a smooth bar, few enough to cost nothing.
constexpr std::uint64_t kProgressSteps = 1000;

} // namespace

DaysRunner::DaysRunner(QObject* parent)
    : QObject(parent),
      m_play([](const analysis::DaysRequest& request, const analysis::DaysProgress& progress) {
          return analysis::playDays(request, progress);
      }) {
    qRegisterMetaType<std::shared_ptr<const analysis::DaysResult>>();
    qRegisterMetaType<std::shared_ptr<const analysis::DaysView>>();
}

DaysRunner::~DaysRunner() {
    m_cancel.store(true);
    join();
}

void DaysRunner::join() {
    if (m_thread.joinable()) m_thread.join();
}

bool DaysRunner::start(const analysis::DaysRequest& request) {
    if (m_running) return false;
    // The last request's thread has ended (its result arrived); its handle is let go here.
    join();
    m_cancel.store(false);
    m_running = true;
    m_thread = std::thread([this, request, play = m_play] {
        // Nothing may leave the thread: an exception there would end the program, and with it
        // the run the main window has not saved.
        try {
            work(request, play);
        } catch (const std::bad_alloc&) {
            fail(texts::kDaysOutOfMemory);
        } catch (...) {
            fail(texts::kDaysFailed);
        }
    });
    return true;
}

void DaysRunner::work(const analysis::DaysRequest& request, const Play& play) {
    const std::uint64_t total = request.daysRequested();
    const std::uint64_t step = std::max<std::uint64_t>(1, total / kProgressSteps);
    std::uint64_t reported = 0;
    auto result = std::make_shared<analysis::DaysResult>(play(request, [&](std::uint64_t done) {
        // Called by one worker at a time; the window hears of it by a queued call.
        if (done - reported >= step || done == total) {
            reported = done;
            QMetaObject::invokeMethod(
                this, [this, done, total] { emit progressed(done, total); }, Qt::QueuedConnection);
        }
        return !m_cancel.load();
    }));
    // The figures, bins and rows are worked out here too: the window's thread only hands
    // them to its widgets.
    std::shared_ptr<const analysis::DaysView> view;
    if (!result->cancelled)
        view = std::make_shared<analysis::DaysView>(analysis::daysView(*result));
    QMetaObject::invokeMethod(
        this,
        [this, result = std::shared_ptr<const analysis::DaysResult>(std::move(result)),
         view = std::move(view)] { onDone(result, view); },
        Qt::QueuedConnection);
}

void DaysRunner::fail(std::string_view why) {
    QMetaObject::invokeMethod(
        this,
        [this, why] {
            join();
            m_running = false;
            emit stopped(qtext(why));
        },
        Qt::QueuedConnection);
}

void DaysRunner::cancel() {
    if (m_running) m_cancel.store(true);
}

void DaysRunner::onDone(std::shared_ptr<const analysis::DaysResult> result,
                        std::shared_ptr<const analysis::DaysView> view) {
    join();
    m_running = false;
    if (result->cancelled || m_cancel.load())
        emit stopped(qtext(texts::kDaysStopped));
    else
        emit finished(std::move(result), std::move(view));
}

} // namespace zenoku
