#pragma once

#include "analysis/MachineTheory.h"
#include "analysis/RunObservation.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QTableWidget;

namespace Ui {
class TheoryPanel;
}

namespace zenoku {

class ExportMenus;

/// The 理論値 tab: the six levels' figures as the command line's theory table, and beside
/// them, while a run is shown, the column "このRUN" with the run's figures and their z-scores
/// against a chosen level, coloured where they lie two or three errors away.
class TheoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TheoryPanel(QWidget* parent = nullptr);
    ~TheoryPanel() override;

    /// Gives the table its export menu; `exports` must outlive the panel.
    void setExports(ExportMenus& exports);
    /// Fills the levels' columns, once: the theory is worked out on first use.
    void ensureFilled();
    /// The run beside the table (null for none). Its level becomes the z-scores' reference
    /// unless it is hidden, which keeps the reference as it was.
    void setRun(std::shared_ptr<const analysis::RunObservation> run, int level, bool hidden);
    /// The reference level of the z-scores, 1..6.
    int comparedLevel() const;
    void setComparedLevel(int level);

    QTableWidget* table() const;
    /// The table as rows of texts: the header row, then one row per figure.
    std::vector<std::vector<std::string>> rows() const;
    /// `theory --format json` of the six levels.
    std::string json();

private:
    void fillRunColumn();

    std::unique_ptr<Ui::TheoryPanel> m_ui;
    std::vector<analysis::MachineTheory> m_theories;
    std::shared_ptr<const analysis::RunObservation> m_run;
    /// The texts of the run's column as shown, one per row; empty without a run.
    std::vector<std::string> m_runCells;
};

} // namespace zenoku
