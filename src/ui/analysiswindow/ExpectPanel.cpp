/*
 * Builds the expectation tab's inputs and charts in code and keeps its figures in step with them.
 * Every input edit restarts a short single-shot timer. When it fires on a visible tab, refreshNow
 * turns the widgets into an ExpectRequest, shows any error, and works out the exact figures on the
 * window's thread once the tables are built. It then starts worker jobs on the tab's own pool: the
 * full expect for the played figures, and the zone and quit curves, restarted only when their
 * inputs change. Each job has a shared stop flag and a watcher; showResult and showCurves redraw
 * from m_result, m_curves and m_request.
 */
#include "analysiswindow/ExpectPanel.h"

#include "analysis/ExpectationReport.h"
#include "analysis/JsonText.h"
#include "analysiswindow/AnalysisExports.h"
#include "analysiswindow/LevelLinesChart.h"
#include "charts/ChartStyle.h"
#include "sim/StartInputs.h"
#include "texts/ExpectTexts.h"
#include "window/WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <climits>
#include <cmath>
#include <cstdio>
#include <qcustomplot.h>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zenoku {

namespace {

/// The LevelBox entry of an unknown level, after 1..6.
constexpr int kUnknownLevel = kLevelCount;
/// How long typing may pause before the figures are worked out again.
constexpr int kTypingPauseMs = 150;

/// The exact figures rest on tables of every level that the first `expect` of the program
/// builds, which takes most of a second: until one has come back from a worker, the window's
/// thread leaves the exact figures to the workers too.
std::atomic<bool> exactTablesBuilt{false};

/// Lets the window's thread go first whenever it wants a core the workers hold: a
/// computation of a second may well wait a few milliseconds, the typing may not.
void yieldToTheWindow() {
#ifdef Q_OS_LINUX
    // The toolkit's thread priorities do nothing under Linux's normal scheduling; a thread's
    // own nice value does.
    thread_local const bool lowered = [] {
        // setpriority on this thread's id lowers only this worker, to nice 10. The thread_local is
        // initialised on the first call in each thread, so this runs once per thread; a failure
        // leaves the priority as it was.
        return setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10) == 0;
    }();
    (void)lowered;
#endif
}

// Every count box gets its range and start value here and shows the locale's group separators, so
// large counts stay readable.
QSpinBox* countBox(int minimum, int maximum, int value) {
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setGroupSeparatorShown(true);
    return box;
}

/// The curves answer the same zones and quit-curve requests: every level, and the same start
/// and money side of the rule.
bool sameCurves(const analysis::ZonesRequest& a, const analysis::ZonesRequest& b) {
    // zonesRequestOf copies only the start and these three rule fields, and always asks for every
    // level. Changing since, the level, the prior, today's counts, games per hour or closing
    // therefore reuses the curves already computed.
    return a.start == b.start && a.rule.quitAfter == b.rule.quitAfter &&
           a.rule.exchange == b.rule.exchange && a.rule.medalsInHand == b.rule.medalsInHand;
}

analysis::ZonesRequest zonesRequestOf(const analysis::ExpectRequest& r) {
    analysis::ZonesRequest z;
    z.levels.assign(kAllLevels.begin(), kAllLevels.end());
    z.start = r.start;
    z.rule.quitAfter = r.rule.quitAfter;
    z.rule.exchange = r.rule.exchange;
    z.rule.medalsInHand = r.rule.medalsInHand;
    return z;
}

// quitAfter is not passed on to the quit curve; the quit chart marks it on its x axis instead.
analysis::QuitCurveRequest quitCurveRequestOf(const analysis::ZonesRequest& z) {
    analysis::QuitCurveRequest q;
    q.levels = z.levels;
    q.start = z.start;
    q.rule.exchange = z.rule.exchange;
    q.rule.medalsInHand = z.rule.medalsInHand;
    return q;
}

/// Both curves of every level; cut short (null) once `stop` is set.
std::shared_ptr<const ExpectCurves> computeCurves(const analysis::ZonesRequest& z,
                                                  std::shared_ptr<std::atomic<bool>> stop) {
    yieldToTheWindow();
    // The progress callback ignores the fraction and answers whether to go on, so setting stop
    // makes zones or quitCurve return early, marked cancelled.
    const analysis::ExpectProgress go = [stop](double) { return !stop->load(); };
    auto curves = std::make_shared<ExpectCurves>();
    curves->zones = analysis::zones(z, go);
    // A cancelled part returns null, which the watcher's handler drops, so half-built curves never
    // reach the charts.
    if (curves->zones.cancelled) return nullptr;
    curves->quit = analysis::quitCurve(quitCurveRequestOf(z), go);
    if (curves->quit.cancelled) return nullptr;
    return curves;
}

/// The mix of the levels' lines by `weights` at x = 0.. up to the longest line; a line shorter
/// than that holds its last value (the law of its limit) beyond its end.
LevelLinesChart::Line mixLines(const std::vector<LevelLinesChart::Line>& lines,
                               const std::array<double, kLevelCount>& weights) {
    // Example: weights 0.5 and 0.5 over the lines [1, 2, 3] and [10] give [5.5, 6, 6.5], with the
    // short line held at 10. An empty line adds nothing, and lines beyond the weights are ignored.
    LevelLinesChart::Line mixed{qtext(texts::kMixedLineName), 0, {}};
    std::size_t length = 0;
    for (const auto& line : lines)
        length = std::max(length, line.yen.size());
    mixed.yen.assign(length, 0.0);
    for (std::size_t l = 0; l < lines.size() && l < weights.size(); ++l) {
        const std::vector<double>& yen = lines[l].yen;
        if (yen.empty()) continue;
        for (std::size_t x = 0; x < length; ++x)
            mixed.yen[x] += weights[l] * yen[std::min(x, yen.size() - 1)];
    }
    return mixed;
}

/// The least x from which every value of `yen` is above 0, as the zone table's 狙い目 is.
std::optional<int> positiveFrom(const std::vector<double>& yen) {
    // Walks back from the end while the values stay above 0. [-3, 2, -1, 4, 5] gives 3,
    // all-positive values give 0, and a last value of 0 or below gives none.
    std::size_t from = yen.size();
    while (from > 0 && yen[from - 1] > 0)
        --from;
    if (from == yen.size()) return std::nullopt;
    return static_cast<int>(from);
}

/// The rows of a tab-separated text, for a CSV file.
std::vector<TextRow> tsvRows(const std::string& tsv) {
    // Splits on newlines, then on tabs within each line. A trailing newline ends the text without
    // an empty last row, but an empty line in the middle gives a row with one empty cell; a last
    // line without a newline ends at the text's end.
    std::vector<TextRow> rows;
    std::size_t at = 0;
    while (at < tsv.size()) {
        const std::size_t end = std::min(tsv.find('\n', at), tsv.size());
        TextRow row;
        std::size_t cell = at;
        for (;;) {
            const std::size_t tab = tsv.find('\t', cell);
            if (tab == std::string::npos || tab >= end) {
                row.push_back(tsv.substr(cell, end - cell));
                break;
            }
            row.push_back(tsv.substr(cell, tab - cell));
            cell = tab + 1;
        }
        rows.push_back(std::move(row));
        at = end + 1;
    }
    return rows;
}

} // namespace

ExpectPanel::ExpectPanel(QWidget* parent) : QWidget(parent), m_pause(new QTimer(this)) {
    // The workers of this tab have a pool of their own: the toolkit fills large areas of a
    // picture with the threads of the shared pool, and would wait for these computations.
    m_workers.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    // The handler takes a result only from a valid future that holds one. When the future holds no
    // answer, resultShown is still emitted, so listeners learn that the tab has settled.
    connect(&m_playing, &QFutureWatcher<analysis::ExpectResult>::finished, this, [this] {
        if (m_playing.future().isValid() && m_playing.future().resultCount() > 0) {
            // The worker's result replaces the exact-only figures shown so far with the full ones,
            // played figures included.
            m_result = m_playing.result();
            showResult();
            // An unknown level's lines are mixed by the chances the figures carry.
            showCurves();
        }
        emit resultShown();
    });
    connect(&m_curving, &QFutureWatcher<std::shared_ptr<const ExpectCurves>>::finished, this,
            [this] {
                // The empty future stopCurves sets holds no result, so nothing is taken from it.
                if (!m_curving.future().isValid() || m_curving.future().resultCount() == 0) return;
                std::shared_ptr<const ExpectCurves> curves = m_curving.result();
                // A computation told to stop answers nothing.
                if (!curves) return;
                m_curves = std::move(curves);
                showCurves();
                emit curvesShown();
            });
    m_since = countBox(0, INT_MAX, 0);
    m_since->setObjectName(QStringLiteral("SinceBox"));
    m_start = new QComboBox;
    m_start->setObjectName(QStringLiteral("ExpectStartBox"));
    m_start->addItems({qtext(texts::kBoxStartRunning), qtext(texts::kBoxStartFresh)});
    m_level = new QComboBox;
    m_level->setObjectName(QStringLiteral("ExpectLevelBox"));
    for (int l = 1; l <= kLevelCount; ++l)
        m_level->addItem(QString::number(l));
    m_level->addItem(qtext(texts::kLevelUnknown));
    m_prior = new QComboBox;
    m_prior->setObjectName(QStringLiteral("ExpectPriorBox"));
    m_prior->addItems(
        {qtext(texts::kPriorUniform), qtext(texts::kPriorTypical), qtext(texts::kPriorEvent)});
    m_today = new QCheckBox(qtext(texts::kTodayCounts));
    m_today->setObjectName(QStringLiteral("ExpectTodayBox"));
    m_games = countBox(1, INT_MAX, 3000);
    m_games->setObjectName(QStringLiteral("ExpectGamesBox"));
    m_big = countBox(0, INT_MAX, 10);
    m_big->setObjectName(QStringLiteral("ExpectBigBox"));
    m_reg = countBox(0, INT_MAX, 5);
    m_reg->setObjectName(QStringLiteral("ExpectRegBox"));
    // The minimum, 0, shows the kUntilRelease text instead of a number.
    m_quitAfter = countBox(0, analysis::kMaxQuitAfter, 0);
    m_quitAfter->setObjectName(QStringLiteral("QuitAfterBox"));
    m_quitAfter->setSpecialValueText(qtext(texts::kUntilRelease));
    m_exchange = new QComboBox;
    m_exchange->setObjectName(QStringLiteral("ExpectExchangeBox"));
    // Editable so that a rate can be typed. NoInsert keeps typed rates out of the list, and
    // request() parses whatever text is current.
    m_exchange->setEditable(true);
    m_exchange->setInsertPolicy(QComboBox::NoInsert);
    m_exchange->addItems({qtext(texts::kRateEven), qtext(texts::kRate56), qtext(texts::kRate60)});
    m_medals = countBox(0, INT_MAX, 0);
    m_medals->setObjectName(QStringLiteral("MedalsBox"));
    m_perHour = countBox(1, 100000, static_cast<int>(analysis::kDefaultGamesPerHour));
    m_perHour->setObjectName(QStringLiteral("PerHourBox"));
    m_closing = new QLineEdit;
    m_closing->setObjectName(QStringLiteral("ClosingEdit"));
    m_closing->setPlaceholderText(qtext(texts::kClosingNone));
    // The digits hint does not stop other text, so request() still parses the field and reports
    // anything that is not an integer.
    m_closing->setInputMethodHints(Qt::ImhDigitsOnly);
    m_fromRun = new QPushButton(qtext(texts::kFillFromRun));
    m_fromRun->setObjectName(QStringLiteral("ExpectFromRunButton"));
    m_fromRun->setEnabled(false);
    m_jsonButton = new QPushButton(qtext(texts::kSaveJson));
    m_jsonButton->setObjectName(QStringLiteral("ExpectJsonButton"));

    auto* machine = new QFormLayout;
    machine->addRow(qtext(texts::kSinceLabel), m_since);
    machine->addRow(qtext(texts::kStartLabel), m_start);
    machine->addRow(qtext(texts::kLevelLabel), m_level);
    machine->addRow(qtext(texts::kPriorLabel), m_prior);
    auto* counts = new QHBoxLayout;
    counts->addWidget(m_today);
    counts->addWidget(m_games);
    counts->addWidget(new QLabel(QStringLiteral("BIG")));
    counts->addWidget(m_big);
    counts->addWidget(new QLabel(QStringLiteral("REG")));
    counts->addWidget(m_reg);
    machine->addRow(counts);
    machine->addRow(m_fromRun);
    auto* money = new QFormLayout;
    money->addRow(qtext(texts::kQuitAfterLabel), m_quitAfter);
    money->addRow(qtext(texts::kExchangeLabel), m_exchange);
    money->addRow(qtext(texts::kMedalsLabel), m_medals);
    money->addRow(qtext(texts::kPerHourLabel), m_perHour);
    auto* closing = new QHBoxLayout;
    closing->addWidget(m_closing);
    closing->addWidget(new QLabel(qtext(texts::kClosingUnit)));
    auto* closingLabel = new QLabel(qtext(texts::kClosingLabelWithKey));
    closingLabel->setBuddy(m_closing);
    money->addRow(closingLabel, closing);
    auto* inputs = new QHBoxLayout;
    inputs->addLayout(machine);
    inputs->addLayout(money);

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("ExpectErrorLabel"));
    m_error->setStyleSheet(QStringLiteral("color: red;"));
    m_error->hide();
    m_headline = new QLabel;
    m_headline->setObjectName(QStringLiteral("ExpectHeadline"));
    m_headline->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold;"));
    m_details = new QLabel;
    m_details->setObjectName(QStringLiteral("ExpectDetails"));
    m_posterior = new QLabel;
    m_posterior->setObjectName(QStringLiteral("ExpectPosterior"));

    m_zoneChart = new QCustomPlot;
    m_zoneChart->setObjectName(QStringLiteral("ZoneChart"));
    m_zoneChart->setMinimumSize(240, 140);
    m_zoneChart->setBackground(analysisBackground());
    addChartTitle(m_zoneChart, qtext(texts::kZoneChartTitle));
    m_zoneChart->addGraph();
    m_zoneChart->graph(0)->setPen(QPen(QColor(70, 110, 200), 2));
    styleAxis(m_zoneChart->xAxis, qtext(texts::kZoneAxisGames));
    styleAxis(m_zoneChart->yAxis, qtext(texts::kZoneAxisChance));
    // The zone chart plots chances, so its y axis is fixed to 0..1; showResult resets only the x
    // axis.
    m_zoneChart->yAxis->setRange(0, 1);

    m_sinceChart = new LevelLinesChart(qtext(texts::kSinceChartTitle), qtext(texts::kSinceAxis),
                                       QStringLiteral("G"));
    m_sinceChart->setObjectName(QStringLiteral("SinceChart"));
    m_sinceChart->setMinimumSize(320, 200);
    m_quitChart = new LevelLinesChart(qtext(texts::kQuitChartTitle), qtext(texts::kQuitAxis),
                                      QStringLiteral("X"));
    m_quitChart->setObjectName(QStringLiteral("QuitChart"));
    m_quitChart->setMinimumSize(240, 140);
    // Its lines have the colours of the chart beside it, which names them.
    m_quitChart->setLegendShown(false);
    m_curvesNote = new QLabel;
    m_curvesNote->setObjectName(QStringLiteral("CurvesNote"));
    auto* right = new QSplitter(Qt::Vertical);
    right->addWidget(m_quitChart);
    right->addWidget(m_zoneChart);
    auto* charts = new QSplitter(Qt::Horizontal);
    charts->setObjectName(QStringLiteral("ExpectCharts"));
    // Neither splitter lets a chart collapse to nothing.
    charts->setChildrenCollapsible(false);
    right->setChildrenCollapsible(false);
    charts->addWidget(m_sinceChart);
    charts->addWidget(right);
    // With stretch factors 3 and 2, the since chart takes three fifths of any extra width and the
    // right column two fifths.
    charts->setStretchFactor(0, 3);
    charts->setStretchFactor(1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_curvesNote);
    bottom->addStretch();
    bottom->addWidget(m_jsonButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(m_error);
    layout->addWidget(m_headline);
    layout->addWidget(m_details);
    m_played = new QLabel;
    m_played->setObjectName(QStringLiteral("ExpectPlayed"));
    m_played->setWordWrap(true);
    layout->addWidget(m_played);
    layout->addWidget(m_posterior);
    layout->addWidget(charts, 1);
    layout->addLayout(bottom);

    // Typing only restarts the pause: the figures follow once the typing stops.
    m_pause->setSingleShot(true);
    m_pause->setInterval(kTypingPauseMs);
    // Nothing is worked out for a tab nobody looks at: it catches up once shown.
    connect(m_pause, &QTimer::timeout, this, [this] {
        if (isVisible())
            refreshNow();
        else
            m_stale = true;
    });
    // Every input except the level box goes through the pause. Each edit restarts the 150 ms
    // timer, so typing 3000 digit by digit computes once, 150 ms after the last key.
    const auto later = [this] { m_pause->start(); };
    for (QSpinBox* box : {m_since, m_games, m_big, m_reg, m_quitAfter, m_medals, m_perHour})
        connect(box, &QSpinBox::valueChanged, this, later);
    for (QComboBox* box : {m_start, m_prior})
        connect(box, &QComboBox::currentIndexChanged, this, later);
    connect(m_exchange, &QComboBox::currentTextChanged, this, later);
    connect(m_closing, &QLineEdit::textChanged, this, later);
    connect(m_today, &QCheckBox::toggled, this, later);
    // The level box also enables or disables the evidence boxes, and levelChosen starts the pause
    // itself.
    connect(m_level, &QComboBox::currentIndexChanged, this, &ExpectPanel::levelChosen);
    connect(m_fromRun, &QPushButton::clicked, this, &ExpectPanel::fillFromRun);
    // Sets the enabled state for the starting level and queues the first refresh.
    levelChosen();
}

ExpectPanel::~ExpectPanel() {
    // Computations still under way stop soon, and the pool waits for them as it goes.
    stopCurves();
    stopPlaying();
}

void ExpectPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on the refresh that a hidden tab skipped.
    if (m_stale) refreshNow();
}

// Sets the flag the running worker polls, drops the panel's hold on it, and points the watcher at
// an empty future, so the old computation's answer is not shown. The worker keeps its own copy of
// the flag, so the flag lives on after this reset.
void ExpectPanel::stopPlaying() {
    if (m_playingStop) m_playingStop->store(true);
    m_playingStop.reset();
    m_playing.setFuture(QFuture<analysis::ExpectResult>());
}

// The zone export has one row per game count from 1, with the chance held in releaseWithin at nine
// decimals. Every callback reads m_result or m_curves when called, so exports follow the latest
// figures, and an empty result gives only the header row.
void ExpectPanel::setExports(ExportMenus& exports) {
    AnalysisExport what;
    what.name = qtext(texts::kExpectExportName);
    what.rows = [this] {
        std::vector<TextRow> rows{{"G", "当たる確率"}};
        if (!m_result) return rows;
        const std::vector<double>& within = m_result->mixed.releaseWithin;
        for (std::size_t n = 0; n < within.size(); ++n) {
            char p[32];
            std::snprintf(p, sizeof p, "%.9f", within[n]);
            rows.push_back({std::to_string(n + 1), p});
        }
        return rows;
    };
    what.json = [this] { return json(); };
    what.hasContent = [this] { return m_result.has_value(); };
    addAnalysisChart(
        exports, m_zoneChart,
        [this] {
            m_zoneChart->rescaleAxes();
            m_zoneChart->replot();
        },
        what);
    connect(m_jsonButton, &QPushButton::clicked, this,
            [&exports, what] { saveAnalysisJson(exports, what); });

    AnalysisExport since;
    since.name = qtext(texts::kSinceChartTitle);
    since.rows = [this] {
        return m_curves ? tsvRows(analysis::zonesTsv(m_curves->zones)) : std::vector<TextRow>{};
    };
    since.json = [this] { return zonesJson(); };
    since.hasContent = [this] { return m_curves != nullptr; };
    addAnalysisChart(
        exports, m_sinceChart, [this] { m_sinceChart->showFullView(); }, since);
    AnalysisExport quit;
    quit.name = qtext(texts::kQuitChartTitle);
    quit.rows = [this] {
        return m_curves ? tsvRows(analysis::quitCurveTsv(m_curves->quit)) : std::vector<TextRow>{};
    };
    quit.json = [this] { return quitCurveJson(); };
    // Both curve exports share one test, because the zones and the quit curve arrive together in
    // m_curves.
    quit.hasContent = since.hasContent;
    addAnalysisChart(
        exports, m_quitChart, [this] { m_quitChart->showFullView(); }, quit);
}

// With no run, only the button is disabled and the inputs stay as typed. A run fills the inputs,
// and fillFromRun queues the refresh.
void ExpectPanel::setRun(std::shared_ptr<const analysis::RunObservation> run, std::int32_t since,
                         int level, bool hidden) {
    m_run = std::move(run);
    m_runSince = since;
    m_runLevel = level;
    m_hidden = hidden;
    m_fromRun->setEnabled(m_run != nullptr);
    if (m_run) fillFromRun();
}

void ExpectPanel::revealLevel() {
    // Only a hidden level has anything to reveal. Choosing the run's level in the box fires
    // levelChosen when the index changes, which disables the evidence boxes and restarts the
    // pause.
    if (!m_hidden) return;
    m_hidden = false;
    if (m_run) m_level->setCurrentIndex(m_runLevel - 1);
}

void ExpectPanel::fillFromRun() {
    if (!m_run) return;
    {
        // One refresh for every box, not one per box.
        const QSignalBlocker a(m_since), b(m_games), c(m_big), d(m_reg), e(m_today);
        m_since->setValue(m_runSince);
        m_games->setValue(m_run->hall.games);
        m_big->setValue(m_run->hall.big);
        m_reg->setValue(m_run->hall.reg);
        m_today->setChecked(true);
    }
    // The level box is silenced too, and levelChosen is called once by hand, so the refresh is
    // queued whether or not the index changed.
    const QSignalBlocker quiet(m_level);
    // A level played hidden is not given away: the figures mix over the levels instead.
    m_level->setCurrentIndex(m_hidden || m_runLevel < 1 ? kUnknownLevel : m_runLevel - 1);
    levelChosen();
}

// The prior, today's box and the count boxes matter only when the level is unknown, so they are
// enabled only then.
void ExpectPanel::levelChosen() {
    const bool unknown = m_level->currentIndex() == kUnknownLevel;
    for (QWidget* w : std::initializer_list<QWidget*>{m_prior, m_today, m_games, m_big, m_reg})
        w->setEnabled(unknown);
    m_pause->start();
}

// Reads every widget into an ExpectRequest. It fills `error` and returns none at the first bad
// field: the exchange rate, then the closing games, then whatever checkExpectRequest rejects. A
// known level sets r.level and leaves the prior and today unset. An unknown level takes the prior
// box's preset and, when today's box is checked, today's counts.
std::optional<analysis::ExpectRequest> ExpectPanel::request(QString& error) const {
    analysis::ExpectRequest r;
    r.since = m_since->value();
    // Index 1 is a fresh start; any other index, -1 included, means Running.
    r.start = m_start->currentIndex() == 1 ? analysis::MachineStart::Fresh
                                           : analysis::MachineStart::Running;
    if (m_level->currentIndex() != kUnknownLevel) {
        // Box indexes 0..5 are levels 1..6.
        r.level = Level::from(m_level->currentIndex() + 1);
    } else {
        switch (m_prior->currentIndex()) {
        case 1:
            r.prior = analysis::typicalPrior();
            break;
        case 2:
            r.prior = analysis::eventPrior();
            break;
        default:
            r.prior = analysis::uniformPrior();
        }
        if (m_today->isChecked()) {
            analysis::HallEvidence today;
            today.games = m_games->value();
            today.big = m_big->value();
            today.reg = m_reg->value();
            r.today = today;
        }
    }
    r.rule.quitAfter = m_quitAfter->value();
    // The offered rates and a typed one alike may carry the words the offered ones show.
    QString rate = m_exchange->currentText();
    rate.remove(qtext(texts::kRateMedalsWord));
    rate.remove(qtext(texts::kRateEvenWord));
    // The words are removed first and the spaces left around the number are trimmed before
    // parsing.
    const auto exchange = analysis::parseExchangeRate(rate.trimmed().toStdString());
    if (!exchange) {
        error = qtext(texts::kExchangeRateInvalid);
        return std::nullopt;
    }
    r.rule.exchange = *exchange;
    r.rule.medalsInHand = m_medals->value();
    r.rule.gamesPerHour = m_perHour->value();
    // An empty closing field means no closing; otherwise it must be a whole number.
    if (const QString closing = m_closing->text().trimmed(); !closing.isEmpty()) {
        const auto games = parseInteger(closing.toStdString());
        if (!games) {
            error = qtext(texts::notAnInteger(closing.toStdString()));
            return std::nullopt;
        }
        r.rule.closing = *games;
    }
    if (const auto bad = analysis::checkExpectRequest(r)) {
        error = qtext(*bad);
        return std::nullopt;
    }
    return r;
}

// Stopping the pause keeps a pending timeout from refreshing again. Clearing m_result means that,
// until the worker answers, only the exact figures or none are shown.
void ExpectPanel::refreshNow() {
    m_pause->stop();
    m_stale = false;
    QString error;
    const std::optional<analysis::ExpectRequest> r = request(error);
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_result.reset();
    m_request = r;
    // With bad inputs both worker jobs are stopped and everything drawn is cleared, so no figures
    // from earlier inputs stay on screen.
    if (!r) {
        stopPlaying();
        stopCurves();
        showResult();
        showCurves();
        emit resultShown();
        return;
    }
    startCurves(*r);
    // The exact figures take milliseconds, so they follow the typing at once; the played ones
    // (P(勝ち), the quantiles, cash bought off 等価, a closing time) come from a worker.
    analysis::ExpectRequest exact = *r;
    exact.pathFigures = false;
    // With a closing time, or before any worker has returned, the exact figures wait for the
    // worker too, and the headline shows kExpectNone meanwhile.
    if (!r->rule.closing && exactTablesBuilt) m_result = analysis::expect(exact);
    showResult();
    m_played->setText(qtext(texts::kExpectPlaying));
    // The figures of earlier inputs are of no use any more.
    stopPlaying();
    // Each computation gets a fresh flag. The lambda owns copies of the flag and the request, so
    // it reads neither the widgets nor the panel.
    m_playingStop = std::make_shared<std::atomic<bool>>(false);
    m_playing.setFuture(QtConcurrent::run(&m_workers, [full = *r, stop = m_playingStop] {
        yieldToTheWindow();
        analysis::ExpectResult result =
            analysis::expect(full, [stop](double) { return !stop->load(); });
        // Set after any worker's expect returns, whether or not it was stopped. From then on
        // refreshNow works out the exact figures on the window's thread.
        exactTablesBuilt = true;
        return result;
    }));
    // Redraws the curves with the new request's marks; the mix weights come from m_result, which
    // may still be empty here.
    showCurves();
}

// Curves that are computed or under way for equal curve inputs are kept. Otherwise the old job is
// stopped and a new one started with its own flag, and m_curvesFor records what it is for.
void ExpectPanel::startCurves(const analysis::ExpectRequest& r) {
    analysis::ZonesRequest z = zonesRequestOf(r);
    if (m_curvesFor && sameCurves(*m_curvesFor, z)) return;
    stopCurves();
    m_curvesFor = z;
    m_curvesStop = std::make_shared<std::atomic<bool>>(false);
    m_curving.setFuture(QtConcurrent::run(&m_workers, computeCurves, std::move(z), m_curvesStop));
}

// m_curves is dropped too, so showCurves shows the computing note until the new curves arrive.
void ExpectPanel::stopCurves() {
    if (m_curvesStop) m_curvesStop->store(true);
    m_curvesStop.reset();
    m_curvesFor.reset();
    m_curves.reset();
    // Whatever the stopped computation answers is not watched for any more.
    m_curving.setFuture(QFuture<std::shared_ptr<const ExpectCurves>>());
}

// Draws only when both curves and a valid request exist. Otherwise the charts clear, and the note
// shows the computing text only while m_curvesFor marks a job.
void ExpectPanel::showCurves() {
    if (!m_curves || !m_request) {
        m_sinceChart->clearChart();
        m_quitChart->clearChart();
        m_curvesNote->setText(m_curvesFor ? qtext(texts::kCurvesComputing) : QString());
        return;
    }
    m_curvesNote->clear();
    const analysis::ExpectRequest& r = *m_request;
    // bold is the known level's index, 0..5; with an unknown level no line is bold.
    const std::optional<int> bold =
        r.level ? std::optional<int>(static_cast<int>(r.level->index())) : std::nullopt;
    // Posterior weights exist only when the figures were mixed over the levels. They add a mixed
    // line to both charts, and the shading starts where the mixed since line turns positive.
    const auto* weights = m_result && m_result->posterior ? &*m_result->posterior : nullptr;

    std::vector<LevelLinesChart::Line> since;
    // One line per level from its zone table, with y the expected yen of each row.
    for (const analysis::ZoneTable& t : m_curves->zones.tables) {
        LevelLinesChart::Line line{qtext(texts::levelLineName(t.level.number())), 0, {}};
        line.yen.reserve(t.rows.size());
        for (const analysis::ZoneRow& row : t.rows)
            line.yen.push_back(row.evYen);
        since.push_back(std::move(line));
    }
    std::vector<LevelLinesChart::Line> quit;
    for (const analysis::QuitCurve& c : m_curves->quit.curves) {
        LevelLinesChart::Line line{qtext(texts::levelLineName(c.level.number())), 0, {}};
        line.yen.reserve(c.points.size());
        for (const analysis::QuitCurvePoint& p : c.points)
            line.yen.push_back(p.evYen);
        quit.push_back(std::move(line));
    }
    m_sinceChart->setLines(since, bold);
    m_quitChart->setLines(quit, bold);
    std::optional<int> target;
    if (weights) {
        const LevelLinesChart::Line mixed = mixLines(since, *weights);
        target = positiveFrom(mixed.yen);
        m_sinceChart->setMixed(mixed);
        m_quitChart->setMixed(mixLines(quit, *weights));
    } else {
        m_sinceChart->setMixed(std::nullopt);
        m_quitChart->setMixed(std::nullopt);
        // A known level without weights shades from its zone table's targetFrom, indexed by the
        // level's index. With neither weights nor a level, nothing is shaded.
        if (bold) target = m_curves->zones.tables[static_cast<std::size_t>(*bold)].targetFrom;
    }
    m_sinceChart->setShadeFrom(target);
    // Each chart marks where the inputs sit on its curves: the since chart at since, the quit
    // chart at the quit point.
    m_sinceChart->setMark(r.since);
    m_quitChart->setMark(r.rule.quitAfter);
}

void ExpectPanel::showResult() {
    QCPGraph* zone = m_zoneChart->graph(0);
    // Without figures the headline says so, and every other label and the zone series are cleared.
    if (!m_result) {
        m_headline->setText(qtext(texts::kExpectNone));
        m_details->clear();
        m_played->clear();
        m_posterior->clear();
        zone->data()->clear();
        m_zoneChart->replot();
        return;
    }
    const analysis::ExpectFigures& f = m_result->mixed;
    m_headline->setText(qtext(texts::expectHeadline(f.evYen, f.evYenSe)));
    m_details->setText(
        qtext(texts::expectDetails(f.yenPerHour, f.evMedals, f.meanGames, f.evMedalsSe)));
    // A NaN pWin means there are no played figures. The played label then keeps its text, such as
    // the note refreshNow sets while the worker runs.
    if (!std::isnan(f.pWin))
        m_played->setText(qtext(texts::expectPlayedText(
            f.pWin, f.pWinSe, f.yenQuantiles.data(), analysis::kYenQuantilePercents.data(),
            static_cast<int>(analysis::kYenQuantilePercents.size()))));
    m_posterior->setText(m_result->posterior ? qtext(texts::expectPosteriorText(
                                                   m_result->posterior->data(), kLevelCount))
                                             : QString());
    // x runs from 1: point i is the chance within i + 1 games.
    QVector<double> n, p;
    for (std::size_t i = 0; i < f.releaseWithin.size(); ++i) {
        n << static_cast<double>(i + 1);
        p << f.releaseWithin[i];
    }
    zone->setData(n, p, true);
    // The x range runs to the number of points, and at least to 1, so an empty series still has a
    // range.
    m_zoneChart->xAxis->setRange(0, std::max(1.0, static_cast<double>(n.size())));
    m_zoneChart->replot();
}

// Gives empty text when there are no figures; the export's hasContent tests m_result before this
// is used.
std::string ExpectPanel::json() const {
    return m_result ? analysis::jsonText(analysis::expectJson(*m_result)) : std::string();
}

std::string ExpectPanel::zonesJson() const {
    return m_curves ? analysis::jsonText(analysis::zonesJson(m_curves->zones)) : std::string();
}

std::string ExpectPanel::quitCurveJson() const {
    return m_curves ? analysis::jsonText(analysis::quitCurveJson(m_curves->quit)) : std::string();
}

} // namespace zenoku
