#pragma once

#include "history/PlayHistory.h"
#include "machine/Slot.h"
#include "results/Results.h"
#include "sim/StartController.h"
#include "sim/StartInputs.h"
#include "simfile/FileLayer.h"
#include "simfile/SimFile.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QTimer;
class QTreeWidget;

namespace Ui {
class MainForm;
}

namespace zenoku {

class Dialogs;
class ExportMenus;
class GameListModel;
class HelpCommands;
class TAboutBox;

/// The main window: the inputs of a run, the start command, the results of the shown run,
/// the ".sim" file commands and the status bar with its clock. It owns the machine and the
/// play history for the life of the program. Its handlers only read inputs, call the core
/// and hand the core's texts to widgets.
class TMainForm final : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the window with its controls in their initial state and a machine whose random
    /// source is seeded once with `seed`. Dialogs and file pickers go through `dialogs`;
    /// ".sim" files are written through `files`. Both must outlive the window.
    TMainForm(Dialogs& dialogs, std::uint32_t seed, FileLayer& files = realFileLayer(),
              QWidget* parent = nullptr);
    ~TMainForm() override;

    /// The results on screen, null until a run or a file has been shown. The charts are
    /// filled from them.
    std::shared_ptr<const Results> shownResults() const { return m_shown; }
    /// The header a save writes: the machine's level and play count when the shown run was
    /// shown.
    SimHeader shownHeader() const { return m_shownHeader; }
    /// The level of the run on screen (the level played, or the one an opened file names),
    /// and whether it was drawn for "?" and is not to be shown.
    std::int32_t shownLevel() const { return m_shownLevel.level; }
    bool isShownLevelHidden() const { return m_shownLevel.hidden; }
    /// The history the last run, batch run or opened file filled (empty before any).
    const PlayHistory& history() const { return m_start.history(); }
    const TSlot& slot() const { return m_start.slot(); }
    /// Text of status-bar panel 0 (messages) or 1 (the clock).
    QString statusText(int panel) const;
    /// The context menus of the charts and lists.
    ExportMenus* exportMenus() const { return m_exports; }
    /// Gives the help menu its commands and the about box it shows; both must outlive the
    /// window. Until then the help items do nothing.
    void setHelp(HelpCommands& commands, TAboutBox& aboutBox);
    /// Replaces what the start command asks for the memory this process can still take
    /// (`availableMemoryBytes` by default), so tests can pretend a machine of any size.
    void setAvailableMemory(std::function<std::uint64_t()> available);

public slots:
    /// 開始(&G): checks the inputs, then plays one run and shows it, or plays a batch.
    void FileStartMenuClick();
    /// The 開始 button: the same as 開始(&G).
    void StartButtonClic();
    /// 設定確認: puts the machine's level into the level box.
    void FlevelButtonClick();
    /// 開く(&O): reads a ".sim" file and shows it.
    void FileOpenMenuClick();
    /// Reads the ".sim" file `name` and shows it, reporting what went wrong as 開く does once
    /// a file is chosen. Does nothing while a run, batch, open or save is in progress. The
    /// program's file argument and files dropped on the window open this way.
    void openSimFile(const QString& name);
    /// 保存(&S): writes the shown run to a ".sim" file.
    void FileSaveMenuClick();
    /// 終了(&X): closes the window, which ends the program.
    void FileExitMenuClick();
    /// Writes the local date and time into status panel 1.
    void Timer1Timer();
    /// バージョン情報(&A): shows the about box modally.
    void HelpAboutMenuClick();
    /// 取扱説明書(&C): opens the help file beside the program.
    void HelpManMenuClick();
    /// JWordのインストール: starts the toolbar installer beside the program.
    void JWord1Click();
    /// ホームページ: opens the homepage.
    void N3Click();
    /// 広告: opens the advertisement page.
    void N4Click();

    /// Handlers of the eight role check boxes: each shows its marker series on the slump graph
    /// while ticked and hides it otherwise; the points stay as they are. One table in the
    /// source pairs each box with its series and its handler.
    void BIGCheckBoxClick();
    void REGCheckBoxClick();
    void BellCheckBoxClick();
    void OrangeCheckBoxClick();
    void Cherry2CheckBoxClick();
    void Cherry4CheckBoxClick();
    void RReplayCheckBoxClick();
    void HazureCheckBoxClick();

signals:
    /// A run or a file has just been shown; `shownResults()` holds what is on screen.
    void resultsShown();
    /// The views were emptied and the shown run let go of (a new run is about to play into
    /// its memory, or it could not be shown): whoever keeps the shown results lets go too.
    void resultsCleared();
    /// An item of the 分析 menu was chosen: the tab to open, 0 理論値, 1 設定判別, 2 分布.
    void analysisRequested(int tab);
    /// 設定確認 has shown the machine's level.
    void levelRevealed();

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The level of a shown run and whether it is hidden.
    struct ShownLevel {
        std::int32_t level = 0;
        bool hidden = false;
    };

    /// Hands the results of `history` to the widgets, all drawn together once it returns; a
    /// save then writes `header`. False, with nothing changed, when the history cannot be
    /// shown. Throws std::bad_alloc when memory runs short, the views emptied if they had
    /// begun to change.
    bool ShowResults(std::shared_ptr<const PlayHistory> history, SimHeader header,
                     ShownLevel level);
    /// Hands the results to every view, in the order the window has always filled them.
    void showOnViews(const std::shared_ptr<const Results>& results);
    /// Empties every list and chart and lets go of the shown run, as before the first run.
    void clearResults();
    /// Plays one run and shows it with its status; nothing is drawn from the moment the run no
    /// longer lets events through until both are set.
    void runSingle(const StartInputs& inputs);
    /// True when every run of the batch was written.
    bool runBatch(const StartInputs& inputs);
    /// Empties the views and hands over the history of the run on screen (null when none),
    /// whose memory the next run may record into. Only once nothing is drawn any more.
    std::shared_ptr<const PlayHistory> letGoOfShown();
    /// The history on screen, null when none.
    std::shared_ptr<const PlayHistory> shownHistory() const;

    /// Shows or hides `marker`'s series as its check box says.
    void showMarker(Marker marker);
    void setStatus(const QString& text);
    void setHiddenLevelNotice(bool hidden);
    void setResultText(const QString& text);
    void fillBonusList(const std::vector<TextRow>& rows);
    void addExportMenus();
    void applyBonusScroll();

    std::unique_ptr<Ui::MainForm> m_ui;
    Dialogs& m_dialogs;
    FileLayer& m_files;
    HelpCommands* m_help = nullptr;
    TAboutBox* m_aboutBox = nullptr;
    /// The machine, the last history and the memory the runs record into.
    StartController m_start;
    std::shared_ptr<const Results> m_shown;
    SimHeader m_shownHeader;
    ShownLevel m_shownLevel;
    GameListModel* m_gameList = nullptr;
    ExportMenus* m_exports = nullptr;
    QLabel* m_statusPanels[2] = {nullptr, nullptr};
    QTimer* m_clock = nullptr;
    /// A run, batch, open or save is in progress: the file commands and Start do nothing.
    bool m_busy = false;
    bool m_centred = false;
    /// Where the bonus list is to stand once it is laid out (pixels from the top), or -1.
    int m_bonusScroll = -1;
};

} // namespace zenoku
