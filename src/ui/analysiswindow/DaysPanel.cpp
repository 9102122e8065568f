/*
 * Runs the 分布 tab. The constructor wires its buttons to a DaysRunner, whose progressed, finished
 * and stopped signals drive the bar, the buttons and the drawn result. start() turns the inputs
 * into a DaysRequest through request(), which shows a reason and gives none when an input is bad,
 * and passes the request to the runner. When the days finish, showResult keeps the result and its
 * view and fills both charts and both tables from the view. setExports builds export items that
 * read m_view and m_result only when used, so they save what is on screen then.
 */
#include "analysiswindow/DaysPanel.h"

#include "analysis/DaysReportFormats.h"
#include "analysis/JsonText.h"
#include "analysiswindow/AnalysisExports.h"
#include "analysiswindow/DaysRunner.h"
#include "analysiswindow/MedalFanChart.h"
#include "analysiswindow/YenHistogramChart.h"
#include "sim/StartInputs.h"
#include "ui_DaysPanel.h"
#include "window/WindowTexts.h"

#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <climits>
#include <ctime>

namespace zenoku {

namespace {

/// The days the box starts with: a result in seconds.
constexpr int kStartDays = 10000;
// The days box holds an int, so the largest day count must fit in one before the cast at
// setMaximum below.
static_assert(analysis::kMaxDays <= static_cast<std::uint64_t>(INT_MAX), "the days box is an int");

// The first row of `rows` is the header: three rows of four cells make two table rows and four
// columns. Empty `rows` clears the table to nothing. The first column is left-aligned as a label;
// the rest are right-aligned as figures.
void fillTable(QTableWidget* table, const std::vector<TextRow>& rows) {
    table->clear();
    table->setRowCount(rows.empty() ? 0 : static_cast<int>(rows.size()) - 1);
    table->setColumnCount(rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    if (rows.empty()) return;
    QStringList captions;
    for (const std::string& caption : rows[0])
        captions << QString::fromStdString(caption);
    table->setHorizontalHeaderLabels(captions);
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            table->setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
        }
    table->resizeColumnsToContents();
    // Every row stays in sight: the splitter gives the charts only what the tables leave.
    table->setMinimumHeight(2 * table->frameWidth() +
                            table->horizontalHeader()->sizeHint().height() +
                            table->verticalHeader()->length());
}

} // namespace

DaysPanel::DaysPanel(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::DaysPanel>()), m_runner(new DaysRunner(this)) {
    m_ui->setupUi(this);
    // The box offers every count the core plays.
    m_ui->DaysBox->setMaximum(static_cast<int>(analysis::kMaxDays));
    m_ui->DaysBox->setValue(kStartDays);
    // Up to ten digits pass the box. Whether the number fits a seed is left to parseSeed when the
    // days start.
    m_ui->SeedEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,10}")), m_ui->SeedEdit));
    newSeed();
    m_ui->DaysErrorLabel->hide();
    // The per-level table is shown only for a result at a hidden level; see showResult.
    m_ui->LevelTable->hide();
    // Nothing runs yet. setBusy swaps the start and stop buttons while days play.
    m_ui->StopButton->setEnabled(false);
    for (QTableWidget* table : {m_ui->QuantileTable, m_ui->LevelTable})
        table->verticalHeader()->hide();
    // The charts and the tables share the height the user gives them, the charts more.
    m_ui->ChartsRow->setContentsMargins(0, 0, 0, 0);
    m_ui->TablesRow->setContentsMargins(0, 0, 0, 0);
    m_ui->DaysSplitter->setStretchFactor(0, 3);
    m_ui->DaysSplitter->setStretchFactor(1, 2);

    connect(m_ui->StartButton, &QPushButton::clicked, this, &DaysPanel::start);
    connect(m_ui->StopButton, &QPushButton::clicked, this, &DaysPanel::cancel);
    connect(m_ui->NewSeedButton, &QPushButton::clicked, this, &DaysPanel::newSeed);
    connect(m_runner, &DaysRunner::progressed, this, [this](quint64 done, quint64 total) {
        // Scales done to the bar's range: with a maximum of 1000, 250 of 10000 days sets 250. A
        // total of zero leaves the bar at zero rather than dividing by it.
        m_ui->ProgressBar->setValue(
            static_cast<int>(total == 0 ? 0 : done * m_ui->ProgressBar->maximum() / total));
    });
    connect(m_runner, &DaysRunner::finished, this,
            [this](std::shared_ptr<const analysis::DaysResult> result,
                   std::shared_ptr<const analysis::DaysView> view) {
                setBusy(false);
                showResult(std::move(result), std::move(view));
                m_ui->StatusLabel->setText(qtext(texts::kDaysDone));
                emit resultShown();
            });
    connect(m_runner, &DaysRunner::stopped, this, [this](const QString& why) {
        setBusy(false);
        // Nothing of the stopped days is drawn: the bar goes back, the last result stays.
        m_ui->ProgressBar->setValue(0);
        m_ui->StatusLabel->setText(why);
        emit runStopped();
    });
}

DaysPanel::~DaysPanel() = default;

YenHistogramChart* DaysPanel::yenChart() const {
    return m_ui->YenChart;
}
MedalFanChart* DaysPanel::fanChart() const {
    return m_ui->FanChart;
}
bool DaysPanel::isRunning() const {
    return m_runner->isRunning();
}

void DaysPanel::newSeed() {
    // The clock's seconds are cut to 32 bits, the width of the seed parseSeed gives.
    m_ui->SeedEdit->setText(QString::number(static_cast<std::uint32_t>(std::time(nullptr))));
}

void DaysPanel::setExports(ExportMenus& exports) {
    // Every view saves the rows of the result on screen, as it was drawn from them.
    using RowsOf = std::vector<TextRow> (*)(const analysis::DaysView&);
    // Each export reads m_view and m_result when used, not now. Before any result its rows come
    // from an empty DaysView and hasContent is false, so its save items are greyed out.
    const auto what = [this](const QString& name, RowsOf rows) {
        AnalysisExport w;
        w.name = name;
        w.rows = [this, rows] { return rows(m_view ? *m_view : analysis::DaysView{}); };
        w.json = [this] { return json(); };
        w.hasContent = [this] { return m_result != nullptr; };
        return w;
    };
    // Kept by name so the JSON button saves through the same export, with the same empty check.
    const AnalysisExport yen = what(QStringLiteral("分布_収支"), [](const analysis::DaysView& v) {
        return analysis::binRows(v.yen);
    });
    addAnalysisChart(
        exports, m_ui->YenChart, [this] { m_ui->YenChart->interaction()->showFullView(true); },
        yen);
    addAnalysisChart(
        exports, m_ui->FanChart, [this] { m_ui->FanChart->interaction()->showFullView(true); },
        what(QStringLiteral("分布_差枚"),
             [](const analysis::DaysView& v) { return analysis::fanRows(v.fan); }));
    addAnalysisTable(exports, m_ui->QuantileTable,
                     what(QStringLiteral("分布_分位点"),
                          [](const analysis::DaysView& v) { return v.quantiles; }));
    addAnalysisTable(
        exports, m_ui->LevelTable,
        what(QStringLiteral("分布_設定別"), [](const analysis::DaysView& v) { return v.levels; }));
    connect(m_ui->DaysJsonButton, &QPushButton::clicked, this,
            [&exports, yen] { saveAnalysisJson(exports, yen); });
}

std::optional<analysis::DaysRequest> DaysPanel::request() {
    const auto refuse = [this](std::string_view why) {
        m_ui->DaysErrorLabel->setText(qtext(why));
        m_ui->DaysErrorLabel->show();
        return std::nullopt;
    };
    analysis::DaysRequest r;
    const QString level = m_ui->LevelBox->currentText();
    // The hidden choice leaves the level unset, which later makes showResult show the per-level
    // table.
    if (level == QLatin1String(kHiddenLevelText))
        r.level.reset();
    else
        r.level = Level::of(level.toInt()); // the box offers 1..6 and ? only
    // 据え置き: each day's machine has played long before and kept its stock.
    r.start = m_ui->StartBox->currentIndex() == 1 ? analysis::MachineStart::Running
                                                  : analysis::MachineStart::Fresh;
    r.plays = m_ui->PlaysBox->value();
    r.days = static_cast<std::uint64_t>(m_ui->DaysBox->value());
    const std::optional<std::uint32_t> seed = parseSeed(m_ui->SeedEdit->text().toStdString());
    if (!seed) return refuse(texts::kSeedInvalid);
    r.seed = *seed;

    // The offered rates and a typed one alike may carry the words the offered ones show.
    QString rate = m_ui->ExchangeBox->currentText();
    rate.remove(QStringLiteral("枚"));
    rate.remove(QStringLiteral("等価"));
    rate = rate.trimmed();
    const auto exchange = analysis::parseExchangeRate(rate.toStdString());
    if (!exchange) return refuse(texts::kExchangeRateInvalid);
    r.exchange = *exchange;
    // Any reason checkDaysRequest gives for the request as a whole stops here. The error label is
    // hidden only once every check passes.
    if (const auto bad = analysis::checkDaysRequest(r)) return refuse(*bad);
    m_ui->DaysErrorLabel->hide();
    return r;
}

// Gives false with nothing changed while days play. A refused request leaves its reason shown by
// request(), and a runner that will not start leaves the buttons as they were.
bool DaysPanel::start() {
    if (isRunning()) return false;
    const std::optional<analysis::DaysRequest> r = request();
    if (!r || !m_runner->start(*r)) return false;
    setBusy(true);
    m_ui->ProgressBar->setValue(0);
    m_ui->StatusLabel->setText(qtext(texts::kDaysRunning));
    return true;
}

void DaysPanel::cancel() {
    m_runner->cancel();
}

void DaysPanel::setBusy(bool busy) {
    m_ui->StartButton->setEnabled(!busy);
    m_ui->StopButton->setEnabled(busy);
}

void DaysPanel::showResult(std::shared_ptr<const analysis::DaysResult> result,
                           std::shared_ptr<const analysis::DaysView> view) {
    m_result = std::move(result);
    m_view = std::move(view);
    const analysis::DaysView& v = *m_view;
    m_ui->YenChart->setBins(v.yen);
    m_ui->FanChart->setFan(v.fan);
    fillTable(m_ui->QuantileTable, v.quantiles);
    // The per-level table shows only when the request's level was left hidden.
    m_ui->LevelTable->setVisible(!m_result->request.level);
    fillTable(m_ui->LevelTable, v.levels);
    m_ui->SummaryLabel->setText(QString::fromStdString(v.summary).trimmed());
    m_ui->ProgressBar->setValue(m_ui->ProgressBar->maximum());
}

// Empty before any finished result. A stopped run leaves m_result alone, so this still gives the
// last finished one.
std::string DaysPanel::json() const {
    return m_result ? analysis::jsonText(analysis::daysJson(*m_result)) : std::string();
}

} // namespace zenoku
