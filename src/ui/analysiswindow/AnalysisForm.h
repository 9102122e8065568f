#pragma once

#include "analysis/RunObservation.h"
#include "results/Results.h"
#include "simfile/FileLayer.h"

#include <QWidget>
#include <memory>

namespace Ui {
class AnalysisForm;
}

namespace zenoku {

class DaysPanel;
class Dialogs;
class EstimatePanel;
class ExpectPanel;
class ExportMenus;
class TheoryPanel;
class TMainForm;

/// The tabs of the analysis window, in the order of the 分析 menu.
enum class AnalysisTab { Theory, Estimate, Days, Expect };

/// The analysis window: 理論値, 設定判別, 分布 and 期待値 in tabs of one resizable window beside
/// the main window. It follows the run the main window shows; of one start of the program it keeps
/// for the next only where the user put it, and that only when told where to keep it.
class TAnalysisForm final : public QWidget {
    Q_OBJECT
public:
    /// Exports are asked for through `dialogs` and written through `files`, as the main
    /// window's are; both must outlive the window. With a parent the window still stands on
    /// its own, and goes when the parent goes.
    explicit TAnalysisForm(Dialogs& dialogs, FileLayer& files = realFileLayer(),
                           QWidget* parent = nullptr);
    ~TAnalysisForm() override;

    /// Follows `main`: its 分析 menu opens the tabs here, a run it shows is shown here, and
    /// its 設定確認 reveals the shown run's level here too. `main` must outlive the window.
    void follow(TMainForm& main);

    /// Keeps the window's place and size in the settings file `file` (INI): it opens where it
    /// was last hidden, and beside the main window while the file holds none. Call before the
    /// window is first shown.
    void keepPlaceIn(const QString& file);

    /// Shows the window, brought to the front, at `tab`.
    void showTab(AnalysisTab tab);
    /// The run the main window shows (null for none): its results, its level, and whether
    /// that level is hidden. Worked out now when the window is open, else when it opens.
    void setShownRun(std::shared_ptr<const Results> results, int level, bool hidden);
    /// 設定確認 in the main window: the shown run's level may now be shown.
    void revealLevel();

    AnalysisTab currentTab() const;
    TheoryPanel* theoryPanel() const;
    EstimatePanel* estimatePanel() const;
    DaysPanel* daysPanel() const;
    ExpectPanel* expectPanel() const;
    /// What the window reads of the shown run, null when none is shown or not yet read.
    std::shared_ptr<const analysis::RunObservation> observation() const { return m_observation; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    /// Reads the shown run, if it changed, and hands it to the tabs.
    void refresh();
    void placeBesideParent();
    /// The frame the window manager draws around the window, or the best guess before then.
    QMargins frameMargins() const;
    /// Moves the window, and shrinks it where it must, so that it is on the desk frame and all.
    void keepOnDesk();
    /// Puts the window where the settings file says; false when it says nowhere.
    bool restorePlace();
    void savePlace() const;

    std::unique_ptr<Ui::AnalysisForm> m_ui;
    /// The shown run until it has been read.
    std::shared_ptr<const Results> m_results;
    int m_level = 0;
    bool m_hidden = false;
    /// The shown run's counter after its last game: normal games since its last bonus.
    std::int32_t m_since = 0;
    /// The shown run changed while the window was closed.
    bool m_stale = false;
    /// Placed beside the main window when first shown; left where the user puts it after.
    bool m_placed = false;
    /// Placed with a guess of its frame, and not framed yet.
    bool m_settling = false;
    /// The settings file that keeps the place; empty to keep none.
    QString m_placeFile;
    std::shared_ptr<const analysis::RunObservation> m_observation;
};

} // namespace zenoku
