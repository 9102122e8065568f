/*
 * Shows the theoretical figures of every setting level in a table and, while a run is attached,
 * one more column with the run's figures scored against a chosen reference level. ensureFilled
 * builds the level columns once and caches the theories in m_theories; fillRunColumn does nothing
 * until then, and runs again whenever the run or the compare box changes. The run column's texts
 * are kept in m_runCells so that rows() exports the table as shown. json() fills the table first,
 * so its export has the levels' theories even if the tab was never opened.
 */
#include "analysiswindow/TheoryPanel.h"

#include "analysis/JsonText.h"
#include "analysis/TheoryTable.h"
#include "analysiswindow/AnalysisExports.h"
#include "machine/Level.h"
#include "texts/TheoryTexts.h"
#include "ui_TheoryPanel.h"
#include "window/WindowTexts.h"

#include <QHeaderView>
#include <cmath>

namespace zenoku {

namespace {

/// The run's column, after the six levels'.
constexpr int kRunColumn = kLevelCount;
/// Where a z-score starts to stand out, and where it stands out strongly.
constexpr double kNoticeableZ = 2.0;
constexpr double kStrongZ = 3.0;

/// The background of a run's cell: red where the run lies above the level, blue below,
/// pale from two standard errors on and deep from three; none nearer.
QBrush zBrush(const std::optional<double>& z) {
    // Example: z = 2.5 gives a pale red (255, 200, 200), z = −3.2 a deep blue (120, 160, 255), and
    // z = 1.9 or no z the default brush, so no background.
    if (!z || std::abs(*z) < kNoticeableZ) return {};
    const bool strong = std::abs(*z) >= kStrongZ;
    if (*z > 0) return QColor(255, strong ? 120 : 200, strong ? 120 : 200);
    return QColor(strong ? 120 : 200, strong ? 160 : 220, 255);
}

QString cellText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TheoryPanel::TheoryPanel(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TheoryPanel>()) {
    m_ui->setupUi(this);
    // The note shows only while a run whose level is hidden is attached; setRun decides.
    m_ui->RunNoteLabel->hide();
    QTableWidget* t = m_ui->TheoryTable;
    // Rows are as tall as the font, plus four pixels.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
    // A new reference level rescores the run column; setComparedLevel relies on this signal to
    // refill.
    connect(m_ui->CompareLevelBox, &QComboBox::currentIndexChanged, this,
            &TheoryPanel::fillRunColumn);
}

TheoryPanel::~TheoryPanel() = default;

QTableWidget* TheoryPanel::table() const {
    return m_ui->TheoryTable;
}

void TheoryPanel::setExports(ExportMenus& exports) {
    AnalysisExport what;
    what.name = qtext(texts::kTheoryCaption);
    // The lambdas read the panel each time, so an export reflects the table as it is then.
    what.rows = [this] { return rows(); };
    what.json = [this] { return json(); };
    addAnalysisTable(exports, m_ui->TheoryTable, what);
    connect(m_ui->TheoryJsonButton, &QPushButton::clicked, this,
            [&exports, what] { saveAnalysisJson(exports, what); });
}

void TheoryPanel::ensureFilled() {
    // Filled once; the theories do not change afterwards.
    if (!m_theories.empty()) return;
    for (const Level level : kAllLevels)
        m_theories.push_back(analysis::machineTheory(level));
    const analysis::TheoryRow header = analysis::theoryHeader(m_theories);
    const std::vector<analysis::TheoryRow> rows = analysis::theoryRows(m_theories);

    QTableWidget* t = m_ui->TheoryTable;
    // One column per level, then the run's column at index kLevelCount.
    t->setColumnCount(kLevelCount + 1);
    t->setRowCount(static_cast<int>(rows.size()));
    QStringList captions;
    for (const std::string& cell : header.cells)
        captions << cellText(cell);
    captions << qtext(texts::kRunColumnCaption);
    t->setHorizontalHeaderLabels(captions);
    QStringList labels;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        labels << cellText(rows[r].label);
        for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cellText(rows[r].cells[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    t->setVerticalHeaderLabels(labels);
    // A run may have been set before the table was filled; its column is drawn now.
    fillRunColumn();
    t->resizeColumnsToContents();
}

int TheoryPanel::comparedLevel() const {
    // The box's index is taken as the level's index.
    return Level::atIndex(static_cast<std::size_t>(m_ui->CompareLevelBox->currentIndex())).number();
}

void TheoryPanel::setComparedLevel(int level) {
    m_ui->CompareLevelBox->setCurrentIndex(static_cast<int>(Level::of(level).index()));
}

void TheoryPanel::setRun(std::shared_ptr<const analysis::RunObservation> run, int level,
                         bool hidden) {
    m_run = std::move(run);
    // The note shows only when there is a run and its level is hidden.
    m_ui->RunNoteLabel->setVisible(m_run && hidden);
    m_ui->RunNoteLabel->setText(hidden ? qtext(texts::kLevelHidden) : QString());
    // Changing the reference refills the column; so does the new run.
    if (m_run && !hidden && Level::from(level) && level != comparedLevel())
        setComparedLevel(level);
    else
        fillRunColumn();
}

void TheoryPanel::fillRunColumn() {
    QTableWidget* t = m_ui->TheoryTable;
    // Before ensureFilled there are no header items to restyle and no theories to score against.
    if (m_theories.empty()) return;
    // The run column exists from the start but is hidden while no run is attached.
    t->setColumnHidden(kRunColumn, !m_run);
    m_runCells.clear();
    for (int c = 0; c < kLevelCount; ++c) {
        QTableWidgetItem* head = t->horizontalHeaderItem(c);
        QFont font = head->font();
        // The reference level's header is bold only while a run column is visible.
        font.setBold(m_run && static_cast<std::size_t>(c) == Level::of(comparedLevel()).index());
        head->setFont(font);
    }
    if (!m_run) return;
    const std::vector<analysis::RunCell> cells =
        analysis::runCells(*m_run, m_theories[Level::of(comparedLevel()).index()]);
    for (std::size_t r = 0; r < cells.size(); ++r) {
        m_runCells.push_back(analysis::runCellText(cells[r]));
        auto* item = new QTableWidgetItem(cellText(m_runCells.back()));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setBackground(zBrush(cells[r].z));
        // setItem replaces the cell's previous item, so refilling does not stack items.
        t->setItem(static_cast<int>(r), kRunColumn, item);
    }
    t->resizeColumnToContents(kRunColumn);
}

std::vector<std::vector<std::string>> TheoryPanel::rows() const {
    // The header's first cell heads the labels; before the table is filled it is all there is.
    const analysis::TheoryRow header = analysis::theoryHeader(m_theories);
    // The header's label heads the first column, over the row labels.
    std::vector<std::vector<std::string>> out{{header.label}};
    if (m_theories.empty()) return out;
    out[0].insert(out[0].end(), header.cells.begin(), header.cells.end());
    if (m_run) out[0].emplace_back(texts::kRunColumnCaption);
    const std::vector<analysis::TheoryRow> rows = analysis::theoryRows(m_theories);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> row{rows[r].label};
        row.insert(row.end(), rows[r].cells.begin(), rows[r].cells.end());
        // A row without a run cell gets an empty text, so every row has as many cells as the
        // header.
        if (m_run) row.push_back(r < m_runCells.size() ? m_runCells[r] : std::string());
        out.push_back(std::move(row));
    }
    return out;
}

std::string TheoryPanel::json() {
    // Without this, an export before the tab is opened would have no theories.
    ensureFilled();
    return analysis::jsonText(analysis::theoryJson(m_theories));
}

} // namespace zenoku
