#pragma once

#include "analysis/EstimateReport.h"
#include "analysis/RunObservation.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QDoubleSpinBox;

namespace Ui {
class EstimatePanel;
}

namespace zenoku {

class ExportMenus;
class PosteriorChart;

/// The 設定判別 tab: the hall counts and the bonus list (filled from the shown run, and
/// editable one gap at a time; the list is used when asked for), the prior,
/// and the posterior of each level drawn as bars with P(設定5以上), P(設定4以上) and the
/// reliability hint; beside it, while a run is shown, the estimate from its whole history.
/// A run played with a hidden level keeps it hidden here until 設定確認 reveals it.
class EstimatePanel : public QWidget {
    Q_OBJECT
public:
    explicit EstimatePanel(QWidget* parent = nullptr);
    ~EstimatePanel() override;

    /// Gives the charts their export menus; `exports` must outlive the panel.
    void setExports(ExportMenus& exports);
    /// The shown run (null for none) and its level, to be marked once it is not hidden. Its
    /// counts replace the hall inputs.
    void setRun(std::shared_ptr<const analysis::RunObservation> run, int level, bool hidden);
    /// 設定確認: marks the shown run's level.
    void revealLevel();

    /// The estimate from the whole history on screen; none while no run is shown.
    const std::optional<analysis::EstimateReport>& historyReport() const { return m_history; }
    PosteriorChart* hallChart() const;
    PosteriorChart* historyChart() const;

private:
    /// The prior the inputs describe, or none when its weights cannot be a prior.
    std::optional<analysis::SettingPrior> prior() const;
    /// The weight boxes of levels 1..6.
    std::array<QDoubleSpinBox*, kLevelCount> weightBoxes() const;
    void fillFromRun();
    /// Shows m_gaps in the list, `select` the row then chosen (-1 for none), and re-estimates.
    void showGaps(int select);
    void addGap();
    void editGap();
    void deleteGap();
    /// Why the hall inputs cannot be estimated, or empty.
    QString hallError(const analysis::HallEvidence& hall) const;
    void choosePreset(int index);
    void weightEdited();
    void refresh();
    void showLevelNote();

    std::unique_ptr<Ui::EstimatePanel> m_ui;
    std::shared_ptr<const analysis::RunObservation> m_run;
    int m_level = 0;
    bool m_hidden = false;
    /// The bonus list as typed or read from the run: the normal games before each bonus.
    std::vector<std::int32_t> m_gaps;
    std::optional<analysis::EstimateReport> m_hall;
    std::optional<analysis::EstimateReport> m_history;
};

} // namespace zenoku
