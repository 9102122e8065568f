/*
 * Drives the estimate tab. The hall count boxes, the editable gap list and the prior boxes all
 * feed refresh, which rebuilds a HallEvidence and a prior from the widgets. It runs
 * estimateFromHall and, while a run is set, estimateFromHistory, then draws each report on its
 * chart with two percentages and a hint. setRun and fillFromRun copy a run's counts and gaps into
 * the widgets with the count boxes' signals blocked, so one refresh follows instead of three.
 * m_gaps holds the gaps, and showGaps rebuilds the list from it after every add, edit or delete.
 */
#include "analysiswindow/EstimatePanel.h"

#include "analysis/JsonText.h"
#include "analysiswindow/AnalysisExports.h"
#include "analysiswindow/PosteriorChart.h"
#include "texts/EstimateTexts.h"
#include "texts/GapsTexts.h"
#include "ui_EstimatePanel.h"
#include "window/WindowTexts.h"

#include <QDoubleSpinBox>
#include <QListWidget>
#include <array>
#include <cstdio>

namespace zenoku {

namespace {

/// The presets in the order of the prior box; the last entry is カスタム.
enum PriorChoice { Uniform, Typical, Event, Custom };

/// The prior of a preset of the prior box; none for カスタム.
std::optional<analysis::SettingPrior> presetPrior(int index) {
    // Maps a combo index to a preset. Custom and any other index, such as -1 from an empty box,
    // give none, which prior() reads as "take the typed weights".
    switch (index) {
    case Uniform:
        return analysis::uniformPrior();
    case Typical:
        return analysis::typicalPrior();
    case Event:
        return analysis::eventPrior();
    default:
        return std::nullopt;
    }
}

// Turns a probability into a percentage with one decimal: 0.4567 gives "45.7%".
QString percentText(double p) {
    return QString::number(100.0 * p, 'f', 1) + QLatin1Char('%');
}

// The export rows are a caption row, then one row per level numbered from 1 with its posterior to
// six decimals. With no report only the caption row comes back, so an export of an empty tab still
// has its header.
std::vector<TextRow> posteriorRows(const std::optional<analysis::EstimateReport>& report) {
    std::vector<TextRow> rows{
        {std::string(texts::kLevelCaption), std::string(texts::kPosteriorCaption)}};
    if (!report) return rows;
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        char p[32];
        std::snprintf(p, sizeof p, "%.6f", report->estimate.posterior[i]);
        rows.push_back({std::to_string(i + 1), p});
    }
    return rows;
}

} // namespace

EstimatePanel::EstimatePanel(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::EstimatePanel>()) {
    // setupUi must run first, because every connect below reaches its widgets through m_ui.
    m_ui->setupUi(this);
    // Fills the weight boxes from the first preset and runs a first refresh before any of the
    // signals below are connected.
    choosePreset(Uniform);
    for (QSpinBox* box : {m_ui->GamesBox, m_ui->BigBox, m_ui->RegBox})
        connect(box, &QSpinBox::valueChanged, this, &EstimatePanel::refresh);
    connect(m_ui->RunningBox, &QCheckBox::toggled, this, &EstimatePanel::refresh);
    connect(m_ui->FromRunButton, &QPushButton::clicked, this, &EstimatePanel::fillFromRun);
    // activated fires only on a user's choice, never on setCurrentIndex, so choosePreset and
    // weightEdited setting the index do not call back here.
    connect(m_ui->PriorBox, &QComboBox::activated, this, &EstimatePanel::choosePreset);
    for (QDoubleSpinBox* w : weightBoxes())
        connect(w, &QDoubleSpinBox::valueChanged, this, &EstimatePanel::weightEdited);
    // Stays off until setRun gives a run.
    m_ui->FromRunButton->setEnabled(false);
    // Gap editing is live only with gaps mode checked. Toggling re-chooses the current row so the
    // edit and delete buttons follow the new state, and showGaps's refresh lets hall.gapsKnown
    // change the estimate.
    connect(m_ui->GapsModeBox, &QCheckBox::toggled, this, [this](bool on) {
        m_ui->GapsList->setEnabled(on);
        m_ui->GapBox->setEnabled(on);
        m_ui->AddGapButton->setEnabled(on);
        showGaps(m_ui->GapsList->currentRow());
    });
    connect(m_ui->AddGapButton, &QPushButton::clicked, this, &EstimatePanel::addGap);
    connect(m_ui->EditGapButton, &QPushButton::clicked, this, &EstimatePanel::editGap);
    connect(m_ui->DeleteGapButton, &QPushButton::clicked, this, &EstimatePanel::deleteGap);
    // Editing and deleting need both a chosen row and gaps mode on. Choosing a row loads its gap
    // into GapBox, ready to be edited.
    connect(m_ui->GapsList, &QListWidget::currentRowChanged, this, [this](int row) {
        const bool chosen = row >= 0 && m_ui->GapsModeBox->isChecked();
        m_ui->EditGapButton->setEnabled(chosen);
        m_ui->DeleteGapButton->setEnabled(chosen);
        // The list's rows mirror m_gaps one to one, as showGaps builds them, so a row of 0 or more
        // indexes m_gaps directly.
        if (row >= 0) m_ui->GapBox->setValue(m_gaps[static_cast<std::size_t>(row)]);
    });
    // Emitting the signal by hand runs the handler above once, so the gap widgets start disabled,
    // as they are for an unchecked box.
    emit m_ui->GapsModeBox->toggled(false);
}

EstimatePanel::~EstimatePanel() = default;

PosteriorChart* EstimatePanel::hallChart() const {
    return m_ui->HallChart;
}
PosteriorChart* EstimatePanel::historyChart() const {
    return m_ui->HistoryChart;
}

// Each chart gets an export entry whose callbacks dereference a pointer to m_hall or m_history
// when called. They therefore export the report refresh last computed, and an empty report gives
// empty JSON text.
void EstimatePanel::setExports(ExportMenus& exports) {
    const auto add = [&](PosteriorChart* chart, QPushButton* button, const QString& name,
                         const std::optional<analysis::EstimateReport>* report) {
        AnalysisExport what;
        what.name = name;
        what.rows = [report] { return posteriorRows(*report); };
        what.json = [report] {
            return *report ? analysis::jsonText(analysis::estimateJson(**report)) : std::string();
        };
        what.hasContent = [report] { return report->has_value(); };
        addAnalysisChart(
            exports, chart, [chart] { chart->showFullView(); }, what);
        // Capturing exports by reference relies on it outliving the panel, as the header requires.
        connect(button, &QPushButton::clicked, this,
                [&exports, what] { saveAnalysisJson(exports, what); });
    };
    add(m_ui->HallChart, m_ui->HallJsonButton, qtext(texts::kHallExportName), &m_hall);
    add(m_ui->HistoryChart, m_ui->HistoryJsonButton, qtext(texts::kHistoryExportName), &m_history);
}

// With a run, the hall inputs are replaced through fillFromRun, which ends in a refresh. With no
// run only a refresh is needed, so the history side clears and its hint names the missing run.
void EstimatePanel::setRun(std::shared_ptr<const analysis::RunObservation> run, int level,
                           bool hidden) {
    m_run = std::move(run);
    m_level = level;
    m_hidden = hidden;
    m_ui->FromRunButton->setEnabled(m_run != nullptr);
    if (m_run)
        fillFromRun();
    else
        refresh();
}

void EstimatePanel::fillFromRun() {
    if (!m_run) return;
    // One estimate for the three counts, not one per box.
    for (QSpinBox* box : {m_ui->GamesBox, m_ui->BigBox, m_ui->RegBox})
        box->blockSignals(true);
    m_ui->GamesBox->setValue(m_run->hall.games);
    m_ui->BigBox->setValue(m_run->hall.big);
    m_ui->RegBox->setValue(m_run->hall.reg);
    for (QSpinBox* box : {m_ui->GamesBox, m_ui->BigBox, m_ui->RegBox})
        box->blockSignals(false);
    // The gaps come from the run too. showGaps(-1) rebuilds the list with no row chosen and runs
    // the single refresh for all of it.
    m_gaps = m_run->hall.gaps;
    showGaps(-1);
}

void EstimatePanel::showGaps(int select) {
    {
        // Signals stay quiet while the list is cleared and refilled, so the row handler runs only
        // for the final choice below.
        const QSignalBlocker quiet(m_ui->GapsList);
        m_ui->GapsList->clear();
        for (std::size_t i = 0; i < m_gaps.size(); ++i)
            m_ui->GapsList->addItem(qtext(texts::gapItemText(i, m_gaps[i])));
    }
    // Choosing the row again sets the buttons and the box for it.
    m_ui->GapsList->setCurrentRow(-1);
    // Clamps select to the last row. After deleting the last of four gaps, select 3 in a list now
    // of 3 chooses row 2; an empty list gives -1.
    m_ui->GapsList->setCurrentRow(std::min(select, static_cast<int>(m_gaps.size()) - 1));
    // Every change to the list changes the evidence, so the estimate is redone here and not by
    // each caller.
    refresh();
}

void EstimatePanel::addGap() {
    // The new gap goes to the end and is chosen, so it can be edited at once.
    m_gaps.push_back(m_ui->GapBox->value());
    showGaps(static_cast<int>(m_gaps.size()) - 1);
}

void EstimatePanel::editGap() {
    const int row = m_ui->GapsList->currentRow();
    if (row < 0) return;
    m_gaps[static_cast<std::size_t>(row)] = m_ui->GapBox->value();
    showGaps(row);
}

void EstimatePanel::deleteGap() {
    const int row = m_ui->GapsList->currentRow();
    if (row < 0) return;
    m_gaps.erase(m_gaps.begin() + row);
    // The gap that took its place is chosen, so deleting again goes on down the list.
    showGaps(row);
}

void EstimatePanel::revealLevel() {
    // Only the level mark changes, but refresh redraws it through showLevelNote.
    m_hidden = false;
    refresh();
}

std::array<QDoubleSpinBox*, kLevelCount> EstimatePanel::weightBoxes() const {
    return {m_ui->Weight1, m_ui->Weight2, m_ui->Weight3,
            m_ui->Weight4, m_ui->Weight5, m_ui->Weight6};
}

// Only a preset writes the weight boxes, each with its signals blocked so that weightEdited does
// not switch the box to Custom.
void EstimatePanel::choosePreset(int index) {
    // カスタム keeps the weights as they stand.
    if (const std::optional<analysis::SettingPrior> preset = presetPrior(index)) {
        m_ui->PriorBox->setCurrentIndex(index);
        const auto boxes = weightBoxes();
        for (std::size_t i = 0; i < kLevelCount; ++i) {
            const QSignalBlocker quiet(boxes[i]);
            // The boxes show 100 times the preset's weight: a weight of 0.25 shows as 25.
            boxes[i]->setValue(100.0 * preset->weights[i]);
        }
    }
    refresh();
}

void EstimatePanel::weightEdited() {
    // Any hand edit makes the prior custom, so prior() reads the boxes from then on.
    m_ui->PriorBox->setCurrentIndex(Custom);
    refresh();
}

std::optional<analysis::SettingPrior> EstimatePanel::prior() const {
    if (auto preset = presetPrior(m_ui->PriorBox->currentIndex())) return preset;
    // Typed weights, normalised as the command line's --prior normalises its weights.
    std::array<double, kLevelCount> weights{};
    const auto boxes = weightBoxes();
    for (std::size_t i = 0; i < kLevelCount; ++i)
        weights[i] = boxes[i]->value();
    // customPrior gives none when the weights cannot form a prior, and refresh then shows
    // kPriorAllZero.
    return analysis::customPrior(weights);
}

// Recomputes everything shown from the widgets and m_gaps on each call; only the two reports are
// kept between calls. The hall side is estimated only when both the prior and the hall evidence
// pass. The history side needs a prior and a run, and takes the run's own counts, not the boxes.
void EstimatePanel::refresh() {
    const std::optional<analysis::SettingPrior> p = prior();
    analysis::HallEvidence hall;
    hall.games = m_ui->GamesBox->value();
    hall.big = m_ui->BigBox->value();
    hall.reg = m_ui->RegBox->value();
    hall.gapsKnown = m_ui->GapsModeBox->isChecked();
    // Gaps count as evidence only with gaps mode on; otherwise the list is kept but unused.
    if (hall.gapsKnown) hall.gaps = m_gaps;
    // A bad prior is reported before anything about the hall. hallError gives empty when
    // checkHallEvidence finds nothing wrong.
    QString error = p ? hallError(hall) : qtext(texts::kPriorAllZero);
    m_ui->EstimateErrorLabel->setText(error);
    m_ui->EstimateErrorLabel->setVisible(!error.isEmpty());

    const auto start = m_ui->RunningBox->isChecked() ? analysis::MachineStart::Running
                                                     : analysis::MachineStart::Fresh;
    // Both reports are cleared first, so a failed input leaves no stale figures on screen.
    m_hall.reset();
    if (error.isEmpty()) m_hall = analysis::estimateFromHall(hall, start, *p);
    m_history.reset();
    // The history estimate reads m_run's evidence and hall. Editing the boxes leaves it unchanged,
    // but a new prior changes it.
    if (p && m_run) m_history = analysis::estimateFromHistory(m_run->evidence, m_run->hall, *p);

    const auto show = [](const std::optional<analysis::EstimateReport>& report,
                         PosteriorChart* chart, QLabel* p5, QLabel* p4, QLabel* hint,
                         const QString& empty) {
        // With no report the chart is emptied and both percentages show the no-figure text. The
        // hint takes `empty`, which on the history side names the missing run.
        if (!report) {
            chart->clearChart();
            p5->setText(qtext(texts::kLevel5OrMore) + qtext(texts::kNoFigure));
            p4->setText(qtext(texts::kLevel4OrMore) + qtext(texts::kNoFigure));
            hint->setText(empty);
            return;
        }
        chart->setPosterior(report->estimate.posterior);
        p5->setText(qtext(texts::kLevel5OrMore) + percentText(report->estimate.pLevel5OrMore));
        p4->setText(qtext(texts::kLevel4OrMore) + percentText(report->estimate.pLevel4OrMore));
        // No level the prior allows can give what was seen: the bars are the prior itself,
        // and how often such an estimate is right says nothing of it.
        hint->setText(report->estimate.consistent ? QString::fromStdString(report->reliability)
                                                  : qtext(texts::kEstimateInconsistent));
    };
    show(m_hall, m_ui->HallChart, m_ui->HallP5Label, m_ui->HallP4Label, m_ui->HallHintLabel, {});
    show(m_history, m_ui->HistoryChart, m_ui->HistoryP5Label, m_ui->HistoryP4Label,
         m_ui->HistoryHintLabel, m_run ? QString() : qtext(texts::kNoRunShown));
    showLevelNote();
}

// Finds which rule the evidence broke by testing the rules in turn. Big and reg are widened to 64
// bits before they are added, so two counts near the largest int cannot overflow the sum. Anything
// left after the first two tests falls to kGapsAboveGames.
QString EstimatePanel::hallError(const analysis::HallEvidence& hall) const {
    if (!analysis::checkHallEvidence(hall)) return {};
    // The boxes take no negative count and no gap below 1: what is left is one of these.
    if (static_cast<std::int64_t>(hall.big) + hall.reg > hall.games)
        return qtext(texts::kReleasesAboveGames);
    // With the counts in order, a list whose length differs from releases() is the fault, and
    // gapCountText reports both numbers.
    if (hall.gaps.size() != static_cast<std::size_t>(hall.releases()))
        return qtext(texts::gapCountText(hall.releases(), hall.gaps.size()));
    return qtext(texts::kGapsAboveGames);
}

void EstimatePanel::showLevelNote() {
    // The level is marked only where it is known and may be shown.
    const std::optional<int> mark = m_run && !m_hidden ? std::optional<int>(m_level) : std::nullopt;
    m_ui->HallChart->markLevel(mark);
    m_ui->HistoryChart->markLevel(mark);
    m_ui->LevelNoteLabel->setText(!m_run     ? QString()
                                  : m_hidden ? qtext(texts::kLevelHidden)
                                             : qtext(texts::revealedLevelText(m_level)));
}

} // namespace zenoku
