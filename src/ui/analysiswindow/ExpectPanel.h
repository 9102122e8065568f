#pragma once

#include "analysis/Expectation.h"
#include "analysis/RunObservation.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace zenoku {

class ExportMenus;
class LevelLinesChart;

/// The heavy figures of the tab, one per level: the 天井・ゾーン table (期待値 at every G) and the
/// ヤメ時 curve, both for every level, whatever the level asked about.
struct ExpectCurves {
    analysis::ZonesResult zones;
    analysis::QuitCurveResult quit;
};

/// The 期待値 tab: what sitting down at a machine whose data counter shows G is worth, by
/// the rule and the money typed in, at a known level or mixed over the levels by the prior,
/// today's counts and G. Shows the exact figures (期待値 in yen, 時給, 差枚, games), the played
/// ones (P(勝ち), the quantiles, and everything under a closing time, with standard errors),
/// the chance of a release within n games, and, per level, 期待値 against G and against the
/// quit rule X. The shown run fills the inputs; a level played hidden stays 不明 here until
/// 設定確認.
class ExpectPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExpectPanel(QWidget* parent = nullptr);
    ~ExpectPanel() override;

    /// Gives the chart its export menu; `exports` must outlive the panel.
    void setExports(ExportMenus& exports);
    /// The shown run (null for none): its counts, its counter at the end (`since`) and its
    /// level, unless hidden.
    void setRun(std::shared_ptr<const analysis::RunObservation> run, std::int32_t since, int level,
                bool hidden);
    /// 設定確認: the shown run's level may be used.
    void revealLevel();

    /// Works the figures out now instead of after the typing pause.
    void refreshNow();
    /// The figures on screen; none while the inputs cannot be read.
    const std::optional<analysis::ExpectResult>& result() const { return m_result; }
    /// `expect --format json` of the figures on screen (empty when none).
    std::string json() const;
    QCustomPlot* zoneChart() const { return m_zoneChart; }
    LevelLinesChart* sinceChart() const { return m_sinceChart; }
    LevelLinesChart* quitChart() const { return m_quitChart; }
    /// The per-level curves on screen; null while they are worked out or cannot be.
    const std::shared_ptr<const ExpectCurves>& curves() const { return m_curves; }
    /// `zones --level all --format json` and `quit-curve --level all --format json` of the
    /// curves on screen (empty when none).
    std::string zonesJson() const;
    std::string quitCurveJson() const;

protected:
    void showEvent(QShowEvent* event) override;

signals:
    /// New figures are on screen, the played ones among them (or the reason there are none).
    void resultShown();
    /// The per-level curves of the latest inputs are on screen.
    void curvesShown();

private:
    /// The request the inputs describe, or none with the reason.
    std::optional<analysis::ExpectRequest> request(QString& error) const;
    void fillFromRun();
    void levelChosen();
    void showResult();
    /// Works the curves out away from the window's thread unless those on screen or under way
    /// already answer `r`; a computation for other inputs is told to stop.
    void startCurves(const analysis::ExpectRequest& r);
    void stopCurves();
    /// Tells the played figures under way to stop; their answer is not waited for.
    void stopPlaying();
    /// Draws the curves with the marks of the inputs on screen.
    void showCurves();

    QSpinBox* m_since = nullptr;
    QComboBox* m_start = nullptr;
    QComboBox* m_level = nullptr;
    QComboBox* m_prior = nullptr;
    QCheckBox* m_today = nullptr;
    QSpinBox* m_games = nullptr;
    QSpinBox* m_big = nullptr;
    QSpinBox* m_reg = nullptr;
    QSpinBox* m_quitAfter = nullptr;
    QComboBox* m_exchange = nullptr;
    QSpinBox* m_medals = nullptr;
    QSpinBox* m_perHour = nullptr;
    /// 閉店まで: games of any kind left, empty for no closing.
    QLineEdit* m_closing = nullptr;
    QPushButton* m_fromRun = nullptr;
    QPushButton* m_jsonButton = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_headline = nullptr;
    QLabel* m_details = nullptr;
    QLabel* m_posterior = nullptr;
    QLabel* m_played = nullptr;
    QCustomPlot* m_zoneChart = nullptr;
    LevelLinesChart* m_sinceChart = nullptr;
    LevelLinesChart* m_quitChart = nullptr;
    QLabel* m_curvesNote = nullptr;
    /// Typing restarts it; the figures are worked out once it runs out.
    QTimer* m_pause = nullptr;

    std::shared_ptr<const analysis::RunObservation> m_run;
    std::int32_t m_runSince = 0;
    int m_runLevel = 0;
    bool m_hidden = false;
    std::optional<analysis::ExpectResult> m_result;
    /// The inputs changed while the tab was hidden.
    bool m_stale = false;
    /// Runs the played figures and the curves; it waits for what still runs as it goes, so
    /// it goes after the watchers below.
    QThreadPool m_workers;
    /// The figures with the played ones, worked out away from the window's thread; a new
    /// request replaces the one it watches, so only the latest comes on screen.
    QFutureWatcher<analysis::ExpectResult> m_playing;
    std::shared_ptr<std::atomic<bool>> m_playingStop;
    /// The request the inputs on screen describe.
    std::optional<analysis::ExpectRequest> m_request;
    /// The zones request of the curves on screen or under way.
    std::optional<analysis::ZonesRequest> m_curvesFor;
    std::shared_ptr<const ExpectCurves> m_curves;
    /// Set to stop the computation under way; each computation has its own.
    std::shared_ptr<std::atomic<bool>> m_curvesStop;
    QFutureWatcher<std::shared_ptr<const ExpectCurves>> m_curving;
};

} // namespace zenoku
