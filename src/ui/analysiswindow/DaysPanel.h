#pragma once

#include "analysis/Days.h"
#include "analysis/DaysReportFormats.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

namespace Ui {
class DaysPanel;
}

namespace zenoku {

class DaysRunner;
class ExportMenus;
class MedalFanChart;
class YenHistogramChart;

/// The 分布 tab: many independent days at one setting, each from a reset (朝一) or on a machine
/// that played long before (据え置き), played on worker threads while the
/// window goes on, drawn as a histogram of the day's yen and a fan of `Medals` over the
/// day, with the quantile table, 勝率 and 平均機械割 ± SE. The seed starts from the clock
/// and stays on screen, so the command line can repeat a result. 中止 drops the days being
/// played and leaves the last result on screen.
class DaysPanel : public QWidget {
    Q_OBJECT
public:
    explicit DaysPanel(QWidget* parent = nullptr);
    ~DaysPanel() override;

    /// Gives the charts and tables their export menus; `exports` must outlive the panel.
    void setExports(ExportMenus& exports);

    /// 開始: reads the inputs and starts the days. False, with the reason shown, when an
    /// input cannot be read, and while days are being played.
    bool start();
    /// 中止.
    void cancel();
    bool isRunning() const;

    /// The last days played to the end, null before any.
    std::shared_ptr<const analysis::DaysResult> result() const { return m_result; }
    /// `days --format json` of the result on screen (empty before any).
    std::string json() const;

    YenHistogramChart* yenChart() const;
    MedalFanChart* fanChart() const;
    DaysRunner* runner() const { return m_runner; }

signals:
    /// A result has been drawn (after 開始, once every day is played).
    void resultShown();
    /// The days were stopped by 中止; what is on screen is unchanged.
    void runStopped();

private:
    /// The request the inputs describe, or none (the reason is then shown).
    std::optional<analysis::DaysRequest> request();
    void showResult(std::shared_ptr<const analysis::DaysResult> result,
                    std::shared_ptr<const analysis::DaysView> view);
    void setBusy(bool busy);
    void newSeed();

    std::unique_ptr<Ui::DaysPanel> m_ui;
    DaysRunner* m_runner = nullptr;
    std::shared_ptr<const analysis::DaysResult> m_result;
    /// What is drawn of m_result; the exports save its rows.
    std::shared_ptr<const analysis::DaysView> m_view;
};

} // namespace zenoku
