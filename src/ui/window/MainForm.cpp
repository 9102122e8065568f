#include "MainForm.h"

#include "CellTips.h"
#include "Dialogs.h"
#include "EnterPressesButtons.h"
#include "GameListModel.h"
#include "PaintHold.h"
#include "WindowTexts.h"
#include "about/AboutBox.h"
#include "charts/ChartStyle.h"
#include "export/ExportMenus.h"
#include "results/ResultListExport.h"
#include "shell/HelpCommands.h"
#include "sim/Batch.h"
#include "sim/Run.h"
#include "ui_MainForm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <utility>
#include <variant>

namespace zenoku {

namespace {

/// Size of the area below the menu bar, status bar included.
constexpr int kClientWidth = 604;
constexpr int kClientHeight = 701;
constexpr int kStatusBarHeight = 21;
constexpr int kMessagePanelWidth = 450;
constexpr int kClockPanelWidth = 80;
constexpr int kClockIntervalMs = 100;
/// Right edge of the hidden-level notice, which grows to the left.
constexpr int kNoticeRight = 149;
/// How far the bonus list scrolls each time a bonus row gets its medals.
constexpr int kBonusRowScroll = 10;
/// Where the progress bar stands once a run is shown.
constexpr int kProgressDone = 100;
/// Narrowest a label's font is condensed to make its text fit, in percent.
constexpr int kMinFontStretch = 75;
/// Room right of the summary inside its group box.
constexpr int kResultBoxMargin = 4;
/// What the window keeps per entry of the shown run besides its history: the bonus list, the
/// index of the slump graph's lines and the entries its markers list (the per-game list keeps
/// nothing per row). The window bench measures 6 to 7 bytes; the check counts more, as room
/// for runs richer in bonuses and markers than the bench's.
constexpr std::uint64_t kShownBytesPerEntry = 12;

/// Frame and caption of the group boxes: the frame's top edge at half the caption's height,
/// the caption on the window's colour over it.
constexpr char kGroupBoxStyle[] =
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px;"
    " padding: 0px 2px; background-color: palette(window); }";

constexpr std::array kGameListWidths{60, 60, 90, 70, 120, 65, 70};
constexpr std::array kBonusListWidths{60, 60, 100, 100, 70};
constexpr std::array kRoleListWidths{100, 70, 70, 80};
constexpr std::array kTriggerListWidths{100, 70, 70};

/// Runs `f` when the scope ends, however it ends.
template <class F> class OnExit {
public:
    explicit OnExit(F f) : m_f(std::move(f)) {}
    ~OnExit() { m_f(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F m_f;
};

template <std::size_t N> void setColumnWidths(QHeaderView* header, const std::array<int, N>& w) {
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsMovable(false);
    for (std::size_t c = 0; c < N; ++c)
        header->resizeSection(static_cast<int>(c), w[c]);
}

void fillRows(QTreeWidget* list, const std::vector<TextRow>& rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const TextRow& row : rows) {
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(row.size()));
        for (const std::string& cell : row)
            cells.append(QString::fromStdString(cell));
        items.append(new TextRowItem(cells));
    }
    list->addTopLevelItems(items);
}

/// The local date and time in the locale's formats: the short date, a blank, the time with
/// seconds (without a time-zone name).
QString clockText(const QDateTime& now) {
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), timeFormat.trimmed());
}

/// Condenses a label's font just enough for its widest line to fit `room` pixels. The
/// installed fonts that stand in for the layout's run wider than the ones it was drawn with,
/// and the layout's boxes have fixed sizes.
void condenseToFit(QLabel* label, int room) {
    QFont font = label->font();
    font.setStretch(QFont::Unstretched);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest > room && room > 0) font.setStretch(std::max(kMinFontStretch, 100 * room / widest));
    label->setFont(font);
}

/// The one local ".sim" file a drag carries, or the empty text.
QString droppedSimFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    const QString name = urls.front().toLocalFile();
    return name.endsWith(QStringLiteral(".sim"), Qt::CaseInsensitive) ? name : QString();
}

/// A role check box of the slump graph: the series it shows and the handler of its clicks.
struct MarkerBox {
    QCheckBox* Ui::MainForm::*box;
    Marker marker;
    void (TMainForm::*handler)();
};

constexpr MarkerBox kMarkerBoxes[] = {
    {&Ui::MainForm::BIGCheckBox, Marker::BIG, &TMainForm::BIGCheckBoxClick},
    {&Ui::MainForm::REGCheckBox, Marker::REG, &TMainForm::REGCheckBoxClick},
    {&Ui::MainForm::BellCheckBox, Marker::Bell, &TMainForm::BellCheckBoxClick},
    {&Ui::MainForm::OrangeCheckBox, Marker::Orange, &TMainForm::OrangeCheckBoxClick},
    {&Ui::MainForm::Cherry2CheckBox, Marker::Cherry2, &TMainForm::Cherry2CheckBoxClick},
    {&Ui::MainForm::Cherry4CheckBox, Marker::Cherry4, &TMainForm::Cherry4CheckBoxClick},
    {&Ui::MainForm::RReplayCheckBox, Marker::RReplay, &TMainForm::RReplayCheckBoxClick},
    {&Ui::MainForm::HazureCheckBox, Marker::Hazure, &TMainForm::HazureCheckBoxClick},
};
static_assert(std::size(kMarkerBoxes) == kMarkerCount);

} // namespace

TMainForm::TMainForm(Dialogs& dialogs, std::uint32_t seed, FileLayer& files, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::MainForm>()), m_dialogs(dialogs),
      m_files(files), m_start(seed, kShownBytesPerEntry) {
    m_ui->setupUi(this);

    // The layout is drawn in pixels, so its fonts are sized in pixels too (Designer stores
    // points only).
    QFont gothic(QStringLiteral("ＭＳ Ｐゴシック"));
    gothic.setPixelSize(12);
    setFont(gothic);
    QFont small = gothic;
    small.setPixelSize(11);
    m_ui->Label3->setFont(small);
    for (QLabel* label : {m_ui->Label1, m_ui->Label2, m_ui->Label6})
        condenseToFit(label, label->width());
    // A group box's frame runs through the middle of its caption: the layout sets the
    // summary's first line 12 pixels and the role boxes 16 pixels below the top of their
    // boxes, which the toolkit's styles give to the caption alone, so their frames would
    // strike through the first line.
    for (QGroupBox* box : {m_ui->GroupBox1, m_ui->GroupBox2})
        box->setStyleSheet(QString::fromLatin1(kGroupBoxStyle));
    // The bar chart lies over the top of the slump graph; the graph's title starts below it.
    keepTitleBelowCoveredTop(m_ui->SlumpChart,
                             m_ui->SlumpChart2->geometry().bottom() + 1 - m_ui->SlumpChart->y());
    QPalette notice = m_ui->Label3->palette();
    notice.setColor(QPalette::WindowText, Qt::red);
    m_ui->Label3->setPalette(notice);

    // Status bar: panel 0 for messages, panel 1 for the clock, which takes the rest.
    m_ui->StatusBar1->setFixedHeight(kStatusBarHeight);
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel(m_ui->StatusBar1);
        m_statusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    }
    m_statusPanels[0]->setFixedWidth(kMessagePanelWidth);
    m_statusPanels[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusPanels[1]->setMinimumWidth(kClockPanelWidth);
    m_statusPanels[1]->setAlignment(Qt::AlignCenter);
    m_ui->StatusBar1->addWidget(m_statusPanels[0]);
    m_ui->StatusBar1->addWidget(m_statusPanels[1], 1);

    // The per-game list is virtual: a model that makes a row's texts when it is drawn, and a
    // view that keeps nothing per row, its rows all of one height.
    m_gameList = new GameListModel(this);
    m_ui->ResultListView->setModel(m_gameList);
    m_gameList->setCutCheck([view = m_ui->ResultListView](const QModelIndex& index) {
        return cellTextIsCut(*view, index);
    });
    m_ui->ResultListView->setRowHeight(m_ui->ResultListView->fontMetrics().height() + 2);
    setColumnWidths(m_ui->ResultListView->horizontalHeader(), kGameListWidths);
    setColumnWidths(m_ui->BListView->header(), kBonusListWidths);
    setColumnWidths(m_ui->KoyakuListView->header(), kRoleListWidths);
    setColumnWidths(m_ui->RTCancelListView->header(), kTriggerListWidths);
    connect(m_ui->BListView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &TMainForm::applyBonusScroll);

    // Fixed size: the client area below the menu bar, no resizing, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_ui->centralwidget->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
    const int menuHeight = m_ui->MainMenu->heightForWidth(kClientWidth) > 0
                               ? m_ui->MainMenu->heightForWidth(kClientWidth)
                               : m_ui->MainMenu->sizeHint().height();
    setFixedSize(kClientWidth, menuHeight + kClientHeight);

    letEnterPressButtons(this);
    connect(m_ui->StartButton, &QPushButton::clicked, this, &TMainForm::StartButtonClic);
    connect(m_ui->FlevelButton, &QPushButton::clicked, this, &TMainForm::FlevelButtonClick);
    connect(m_ui->FileOpenMenu, &QAction::triggered, this, &TMainForm::FileOpenMenuClick);
    connect(m_ui->FileSaveMenu, &QAction::triggered, this, &TMainForm::FileSaveMenuClick);
    connect(m_ui->FileStartMenu, &QAction::triggered, this, &TMainForm::FileStartMenuClick);
    connect(m_ui->FileExitMenu, &QAction::triggered, this, &TMainForm::FileExitMenuClick);
    connect(m_ui->HelpAboutMenu, &QAction::triggered, this, &TMainForm::HelpAboutMenuClick);
    connect(m_ui->HelpManMenu, &QAction::triggered, this, &TMainForm::HelpManMenuClick);
    connect(m_ui->JWord1, &QAction::triggered, this, &TMainForm::JWord1Click);
    connect(m_ui->N3, &QAction::triggered, this, &TMainForm::N3Click);
    connect(m_ui->N4, &QAction::triggered, this, &TMainForm::N4Click);
    for (const MarkerBox& entry : kMarkerBoxes)
        connect(m_ui.get()->*entry.box, &QCheckBox::clicked, this, entry.handler);
    // The analysis window is not the main window's: it follows these requests on its own.
    const std::array<QAction*, 4> analyses{m_ui->AnalysisTheoryMenu, m_ui->AnalysisEstimateMenu,
                                           m_ui->AnalysisDaysMenu, m_ui->AnalysisExpectMenu};
    for (std::size_t tab = 0; tab < analyses.size(); ++tab)
        connect(analyses[tab], &QAction::triggered, this,
                [this, tab] { emit analysisRequested(static_cast<int>(tab)); });

    addExportMenus();
    // A ".sim" file dropped on the window opens as 開く would open it.
    setAcceptDrops(true);

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    m_clock->setInterval(kClockIntervalMs);
    connect(m_clock, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    m_clock->start();
}

TMainForm::~TMainForm() = default;

QString TMainForm::statusText(int panel) const {
    return panel == 0 || panel == 1 ? m_statusPanels[panel]->text() : QString();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_centred) return;
    m_centred = true;
    if (const QScreen* s = screen()) {
        const QRect desk = s->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(desk.center());
        // Keep the title bar on a desk smaller than the window.
        move(std::max(frame.left(), desk.left()), std::max(frame.top(), desk.top()));
    }
}

bool TMainForm::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab stop only at controls that take the focus themselves, in the order of
    // the focus chain. The toolkit also stops at parts that hand their focus on to a control
    // (a list's viewport); the form's tab order leaves the last list's viewport behind
    // ストッククリア, so Shift+Tab from the first control would land in that list.
    QWidget* from = focusWidget();
    if (from == nullptr) return QMainWindow::focusNextPrevChild(next);
    for (QWidget* at = next ? from->nextInFocusChain() : from->previousInFocusChain(); at != from;
         at = next ? at->nextInFocusChain() : at->previousInFocusChain()) {
        if (at->window() != this || at->focusProxy() != nullptr ||
            !(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(this) || !at->isEnabled())
            continue;
        at->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

// ---- start --------------------------------------------------------------------------------

void TMainForm::StartButtonClic() {
    FileStartMenuClick();
}

void TMainForm::FileStartMenuClick() {
    // A start chosen during the event pass a run makes before its games would play into the
    // history and the machine that run is using.
    if (m_busy) return;
    // Every input, the level included, is checked before anything starts: a refused input
    // changes nothing and never leaves the button disabled.
    const auto checked = m_start.checkInputs(
        m_ui->PlayNumEdit->text().toStdString(), m_ui->FlevelComboBox->currentText().toStdString(),
        m_ui->SimNumEdit->text().toStdString(), shownHistory());
    if (const auto* error = std::get_if<InputError>(&checked)) {
        if (error->kind == InputErrorKind::NotAnInteger) {
            m_dialogs.showToolkitError(this, QString::fromStdString(error->message));
        } else {
            m_dialogs.showError(this, QString::fromStdString(error->message));
            setStatus({});
        }
        return;
    }
    const StartInputs& inputs = std::get<StartInputs>(checked);

    m_busy = true;
    m_ui->StartButton->setEnabled(false);
    const OnExit idle([this] {
        m_ui->StartButton->setEnabled(true);
        m_busy = false;
    });
    setStatus(qtext(texts::kRunning));
    try {
        if (inputs.runs == 1) {
            runSingle(inputs);
        } else if (runBatch(inputs)) {
            setStatus(qtext(texts::kRunDone));
        }
    } catch (const std::bad_alloc&) {
        // The history or the results could not grow. A batch leaves the screen untouched; a
        // single run had let go of the run on screen, whose memory it was playing into, and
        // may have shown part of its own: the window is left as before the first run.
        if (inputs.runs == 1) clearResults();
        setStatus({});
        m_dialogs.showToolkitError(this, qtext(texts::kOutOfMemory));
    }
}

void TMainForm::runSingle(const StartInputs& inputs) {
    const RunRequest request{inputs.plays, inputs.level, m_ui->StockCheckBox->isChecked()};
    // The results appear at once, with the status that goes with them, when the hold ends on
    // the way out (an exception included, so the caller's error dialog is drawn).
    std::optional<PaintHold> hold;
    StartController::SingleRunHooks hooks;
    hooks.beforeGames = [&](const RunReport& report) {
        setHiddenLevelNotice(report.hidden);
        // The one point of a run where the window answers: the status text and the disabled
        // button are drawn here.
        QCoreApplication::processEvents();
        // From here until the new run is shown nothing is drawn, so the new run can play into
        // the memory of the run on screen: nobody reads it while it is overwritten, and a long
        // run never needs two histories and two displays at once.
        hold.emplace(this);
    };
    hooks.letGoOfShown = [this] { return letGoOfShown(); };
    PlayedRun run = m_start.playSingle(request, hooks);
    ShowResults(std::move(run.history), run.header, {run.header.level, run.hidden});
    setStatus(qtext(texts::kRunDone));
}

bool TMainForm::runBatch(const StartInputs& inputs) {
    const QString chosen = m_dialogs.saveFileName(this);
    if (chosen.isEmpty()) {
        // No name, no files: the batch ends before it plays anything.
        setStatus({});
        return false;
    }
    // The inputs are read once, here: edits made while the batch runs do not reach it.
    const BatchRequest request{{inputs.plays, inputs.level, m_ui->StockCheckBox->isChecked()},
                               inputs.runs,
                               fileSystemName(chosen)};
    BatchCallbacks callbacks;
    callbacks.beforeGames = [&](std::int32_t, const RunReport& report) {
        setHiddenLevelNotice(report.hidden);
        QCoreApplication::processEvents();
    };
    callbacks.saving = [&](const std::string& fileName, int progress) {
        setStatus(qtext(texts::kSaving) + QFile::decodeName(fileName.c_str()));
        m_ui->ProgressBar1->setValue(progress);
    };
    if (!m_start.playBatch(request, callbacks, m_files).completed) {
        setStatus(qtext(texts::kBatchFailed));
        return false;
    }
    setStatus(qtext(texts::kSaved));
    return true;
}

std::shared_ptr<const PlayHistory> TMainForm::letGoOfShown() {
    std::shared_ptr<const PlayHistory> shown = shownHistory();
    clearResults();
    return shown;
}

std::shared_ptr<const PlayHistory> TMainForm::shownHistory() const {
    return m_shown ? m_shown->history : nullptr;
}

void TMainForm::setAvailableMemory(std::function<std::uint64_t()> available) {
    m_start.setAvailableMemory(std::move(available));
}

void TMainForm::FlevelButtonClick() {
    m_ui->FlevelComboBox->setCurrentText(QString::number(m_start.slot().GetFlevel()));
    emit levelRevealed();
}

// ---- results ------------------------------------------------------------------------------

bool TMainForm::ShowResults(std::shared_ptr<const PlayHistory> history, SimHeader header,
                            ShownLevel level) {
    std::optional<Results> built = buildResults(std::move(history));
    if (!built) return false;
    auto results = std::make_shared<const Results>(std::move(*built));
    // Nothing is drawn until every view holds the new run: a view drawn early would show the
    // new run beside another view's old one.
    const PaintHold hold(this);
    try {
        showOnViews(results);
    } catch (const std::bad_alloc&) {
        // Half the views would show the new run and half the old one.
        clearResults();
        throw;
    }
    m_shown = std::move(results);
    m_shownHeader = header;
    m_shownLevel = level;
    emit resultsShown();
    return true;
}

void TMainForm::showOnViews(const std::shared_ptr<const Results>& results) {
    m_ui->BListView->clear();
    m_ui->KoyakuListView->clear();
    m_ui->RTCancelListView->clear();
    setResultText({});

    m_gameList->setTexts(results->gameList);
    fillBonusList(results->bonusRows);
    // The bar is drawn only once every view holds the run, so it goes straight to its end.
    m_ui->ProgressBar1->setValue(kProgressDone);
    fillRows(m_ui->KoyakuListView, results->roleRows);
    fillRows(m_ui->RTCancelListView, results->triggerRows);
    // The slump graph reads the shown run through the results it keeps alive.
    m_ui->SlumpChart->setChartData(std::shared_ptr<const ChartData>(results, &results->charts));
    m_ui->SlumpChart2->setChartData(results->charts);
    m_ui->KoyakuChart->setSlices(results->charts.rolePie);
    m_ui->RTCancelChart->setSlices(results->charts.triggerPie);
    setResultText(QString::fromStdString(results->summary));
    m_ui->FileSaveMenu->setEnabled(true);
}

void TMainForm::clearResults() {
    m_ui->BListView->clear();
    m_ui->KoyakuListView->clear();
    m_ui->RTCancelListView->clear();
    m_gameList->setTexts({});
    m_ui->SlumpChart->clearChart();
    m_ui->SlumpChart2->clearChart();
    m_ui->KoyakuChart->clearChart();
    m_ui->RTCancelChart->clearChart();
    setResultText({});
    // Nothing is shown that could be saved.
    m_ui->FileSaveMenu->setEnabled(false);
    m_shown.reset();
    m_shownLevel = {};
    emit resultsCleared();
}

void TMainForm::fillBonusList(const std::vector<TextRow>& rows) {
    QTreeWidget* list = m_ui->BListView;
    fillRows(list, rows);

    // The list scrolls down by a fixed step each time a bonus row gets its medals, which
    // happens while that row is the last one: the step is cut short while the rows up to it
    // still fit in the list.
    list->ensurePolished();
    const int rowHeight = rows.empty() ? 0 : list->sizeHintForRow(0);
    const int visible = list->height() - 2 * list->frameWidth() -
                        (list->header()->isHidden() ? 0 : list->header()->sizeHint().height());
    int offset = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() < kBonusListCaptions.size()) continue;
        const int overflow = static_cast<int>(r + 1) * rowHeight - visible;
        offset = std::min(offset + kBonusRowScroll, std::max(overflow, 0));
    }
    m_bonusScroll = offset;
    // A list on a tab not yet shown gets its scroll range only when it is laid out.
    list->verticalScrollBar()->setValue(0);
    list->doItemsLayout();
    applyBonusScroll();
}

void TMainForm::addExportMenus() {
    m_exports = new ExportMenus(this, m_dialogs, m_files);
    m_exports->addChart(m_ui->SlumpChart, QStringLiteral("スランプグラフ"),
                        [this] { m_ui->SlumpChart->interaction()->showFullView(true); });
    m_exports->addChart(m_ui->SlumpChart2, QStringLiteral("ボーナス間Play数"),
                        [this] { m_ui->SlumpChart2->interaction()->showFullView(true); });
    // The pies always show everything.
    m_exports->addChart(m_ui->KoyakuChart, m_ui->PageControl1->tabText(2), {});
    m_exports->addChart(m_ui->RTCancelChart, m_ui->PageControl1->tabText(3), {});

    // The lists are saved from the shown results, the per-game list row by row from the
    // history; before any run, their captions alone. They are in tab order, each named after
    // its tab.
    const std::pair<QAbstractItemView*, ResultList> lists[] = {
        {m_ui->ResultListView, ResultList::Games},
        {m_ui->BListView, ResultList::Bonuses},
        {m_ui->KoyakuListView, ResultList::Roles},
        {m_ui->RTCancelListView, ResultList::Triggers}};
    int tab = 0;
    for (const auto& [view, list] : lists) {
        m_exports->addList(view, m_ui->PageControl1->tabText(tab++),
                           [this, list = list](std::ostream& out) {
                               static const Results kNothingShown{};
                               writeResultList(out, m_shown ? *m_shown : kNothingShown, list,
                                               TableWriter::Format::Csv);
                           });
    }
}

void TMainForm::applyBonusScroll() {
    if (m_bonusScroll < 0) return;
    QScrollBar* bar = m_ui->BListView->verticalScrollBar();
    bar->setValue(std::min(m_bonusScroll, bar->maximum()));
    if (bar->maximum() >= m_bonusScroll) m_bonusScroll = -1;
}

// ---- files --------------------------------------------------------------------------------

void TMainForm::FileOpenMenuClick() {
    if (m_busy) return;
    QString name;
    {
        // Nothing starts while the picker is up.
        m_busy = true;
        const OnExit idle([this] { m_busy = false; });
        name = m_dialogs.openFileName(this);
    }
    if (!name.isEmpty()) openSimFile(name);
}

void TMainForm::openSimFile(const QString& name) {
    if (m_busy) return;
    m_busy = true;
    const OnExit idle([this] { m_busy = false; });
    // The file is read whole before anything changes, so a file that turns out to be wrong
    // leaves the history and the views as they were.
    SimFileContents contents;
    const ReadStatus status = readSimFile(fileSystemName(name), contents, m_files);
    if (status == ReadStatus::CannotOpen || status == ReadStatus::ReadFailed ||
        status == ReadStatus::OutOfMemory) {
        const std::string_view why = status == ReadStatus::CannotOpen   ? texts::kCannotOpen
                                     : status == ReadStatus::ReadFailed ? texts::kReadFailed
                                                                        : texts::kOutOfMemory;
        m_dialogs.showError(this, qtext(why) + QLatin1Char('\n') + name);
        return;
    }

    m_ui->StartButton->setEnabled(false);
    const OnExit enable([this] { m_ui->StartButton->setEnabled(true); });
    setStatus(qtext(texts::kLoading));
    if (status != ReadStatus::Ok) {
        m_dialogs.showError(
            this, qtext(status == ReadStatus::NotSimFile ? texts::kNotSimFile : texts::kNoRecords));
        setStatus(qtext(texts::kLoadStopped));
        return;
    }
    m_start.adoptHistory(shareHistory(std::move(contents.history)));
    m_ui->FlevelComboBox->setCurrentText(QString::number(contents.header.level));
    m_ui->PlayNumEdit->setText(QString::number(contents.header.plays));
    // Opening a file leaves the machine alone: a save writes the last run's level and play
    // count, not the file's.
    try {
        ShowResults(m_start.lastHistory(), m_start.playedHeader(), {contents.header.level, false});
    } catch (const std::bad_alloc&) {
        // The results of the file did not fit beside the run on screen: that run stays when
        // they could not be built, the views are emptied when they could not take them.
        m_dialogs.showError(this, qtext(texts::kOutOfMemory) + QLatin1Char('\n') + name);
        setStatus(qtext(texts::kLoadStopped));
        return;
    }
    setStatus(qtext(texts::kLoaded));
}

void TMainForm::FileSaveMenuClick() {
    if (m_busy || !m_shown) return;
    m_busy = true;
    const OnExit idle([this] { m_busy = false; });

    const QString name = m_dialogs.saveFileName(this);
    if (name.isEmpty()) return;
    // The run on screen is saved, with the header it was shown with, whatever a later batch
    // left in the current history.
    const WriteStatus status = writeSimFile(fileSystemName(name), SimVariant::Saved, m_shownHeader,
                                            *m_shown->history, m_files);
    if (status == WriteStatus::Ok)
        setStatus(qtext(texts::kSaved));
    else
        m_dialogs.showError(this, writeFailureText(status, name));
}

void TMainForm::FileExitMenuClick() {
    close();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedSimFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    if (!droppedSimFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString name = droppedSimFile(event->mimeData());
    if (name.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the program the file came from need not wait while an
    // error dialog is up.
    QMetaObject::invokeMethod(
        this, [this, name] { openSimFile(name); }, Qt::QueuedConnection);
}

// ---- role markers ---------------------------------------------------------------------------

void TMainForm::showMarker(Marker marker) {
    for (const MarkerBox& entry : kMarkerBoxes)
        if (entry.marker == marker)
            m_ui->SlumpChart->setMarkerVisible(marker, (m_ui.get()->*entry.box)->isChecked());
}

void TMainForm::BIGCheckBoxClick() {
    showMarker(Marker::BIG);
}
void TMainForm::REGCheckBoxClick() {
    showMarker(Marker::REG);
}
void TMainForm::BellCheckBoxClick() {
    showMarker(Marker::Bell);
}
void TMainForm::OrangeCheckBoxClick() {
    showMarker(Marker::Orange);
}
void TMainForm::Cherry2CheckBoxClick() {
    showMarker(Marker::Cherry2);
}
void TMainForm::Cherry4CheckBoxClick() {
    showMarker(Marker::Cherry4);
}
void TMainForm::RReplayCheckBoxClick() {
    showMarker(Marker::RReplay);
}
void TMainForm::HazureCheckBoxClick() {
    showMarker(Marker::Hazure);
}

// ---- help menu ------------------------------------------------------------------------------

void TMainForm::setHelp(HelpCommands& commands, TAboutBox& aboutBox) {
    m_help = &commands;
    m_aboutBox = &aboutBox;
}

void TMainForm::HelpAboutMenuClick() {
    if (m_aboutBox) m_aboutBox->exec();
}

void TMainForm::HelpManMenuClick() {
    if (m_help) m_help->HelpManMenuClick();
}

void TMainForm::JWord1Click() {
    if (m_help) m_help->JWord1Click();
}

void TMainForm::N3Click() {
    if (m_help) m_help->N3Click();
}

void TMainForm::N4Click() {
    if (m_help) m_help->N4Click();
}

// ---- small writers ------------------------------------------------------------------------

void TMainForm::Timer1Timer() {
    m_statusPanels[1]->setText(clockText(QDateTime::currentDateTime()));
}

void TMainForm::setStatus(const QString& text) {
    // A batch names the file it writes, and a long folder would push the name's end, which
    // tells the runs apart, out of the panel: a text too long loses its middle instead, and
    // shows whole as the panel's tooltip.
    QLabel* panel = m_statusPanels[0];
    const QString shown =
        panel->fontMetrics().elidedText(text, Qt::ElideMiddle, panel->contentsRect().width());
    panel->setText(shown);
    panel->setToolTip(shown == text ? QString() : text);
}

void TMainForm::setHiddenLevelNotice(bool hidden) {
    QLabel* label = m_ui->Label3;
    label->setText(hidden ? qtext(texts::kHiddenLevelNotice) : QString());
    condenseToFit(label, kNoticeRight);
    label->adjustSize();
    label->move(kNoticeRight - label->width(), label->y());
}

void TMainForm::setResultText(const QString& text) {
    QLabel* label = m_ui->ResultLabel;
    label->setText(text);
    condenseToFit(label, m_ui->GroupBox2->width() - label->x() - kResultBoxMargin);
    label->adjustSize();
}

} // namespace zenoku
