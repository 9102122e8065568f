#include "analysiswindow/ExpectPanel.h"

#include "analysis/ExpectationReport.h"
#include "analysis/JsonText.h"
#include "analysiswindow/AnalysisExports.h"
#include "texts/ExpectTexts.h"
#include "window/WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <climits>
#include <cmath>
#include <cstdio>
#include <qcustomplot.h>

namespace zenoku {

namespace {

/// The LevelBox entry of an unknown level, after 1..6.
constexpr int kUnknownLevel = kLevelCount;
/// How long typing may pause before the figures are worked out again.
constexpr int kTypingPauseMs = 150;

QSpinBox* countBox(int minimum, int maximum, int value) {
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setGroupSeparatorShown(true);
    return box;
}

} // namespace

ExpectPanel::ExpectPanel(QWidget* parent) : QWidget(parent), m_pause(new QTimer(this)) {
    connect(&m_playing, &QFutureWatcher<analysis::ExpectResult>::finished, this, [this] {
        if (m_playing.future().isValid() && m_playing.future().resultCount() > 0) {
            m_result = m_playing.result();
            showResult();
        }
        emit resultShown();
    });
    m_since = countBox(0, INT_MAX, 0);
    m_since->setObjectName(QStringLiteral("SinceBox"));
    m_start = new QComboBox;
    m_start->setObjectName(QStringLiteral("ExpectStartBox"));
    m_start->addItems({QStringLiteral("前から稼働"), QStringLiteral("朝一")});
    m_level = new QComboBox;
    m_level->setObjectName(QStringLiteral("ExpectLevelBox"));
    for (int l = 1; l <= kLevelCount; ++l)
        m_level->addItem(QString::number(l));
    m_level->addItem(QStringLiteral("不明"));
    m_prior = new QComboBox;
    m_prior->setObjectName(QStringLiteral("ExpectPriorBox"));
    m_prior->addItems(
        {QStringLiteral("一様"), QStringLiteral("通常営業"), QStringLiteral("イベント")});
    m_today = new QCheckBox(QStringLiteral("今日の数字"));
    m_today->setObjectName(QStringLiteral("ExpectTodayBox"));
    m_games = countBox(1, INT_MAX, 3000);
    m_games->setObjectName(QStringLiteral("ExpectGamesBox"));
    m_big = countBox(0, INT_MAX, 10);
    m_big->setObjectName(QStringLiteral("ExpectBigBox"));
    m_reg = countBox(0, INT_MAX, 5);
    m_reg->setObjectName(QStringLiteral("ExpectRegBox"));
    m_quitAfter = countBox(0, analysis::kMaxQuitAfter, 0);
    m_quitAfter->setObjectName(QStringLiteral("QuitAfterBox"));
    m_quitAfter->setSpecialValueText(QStringLiteral("当たりまで"));
    m_exchange = new QComboBox;
    m_exchange->setObjectName(QStringLiteral("ExpectExchangeBox"));
    m_exchange->setEditable(true);
    m_exchange->setInsertPolicy(QComboBox::NoInsert);
    m_exchange->addItems(
        {QStringLiteral("等価 5.0"), QStringLiteral("5.6枚"), QStringLiteral("6.0枚")});
    m_medals = countBox(0, INT_MAX, 0);
    m_medals->setObjectName(QStringLiteral("MedalsBox"));
    m_perHour = countBox(1, 100000, static_cast<int>(analysis::kDefaultGamesPerHour));
    m_perHour->setObjectName(QStringLiteral("PerHourBox"));
    m_fromRun = new QPushButton(QStringLiteral("このRUNの数字を入れる"));
    m_fromRun->setObjectName(QStringLiteral("ExpectFromRunButton"));
    m_fromRun->setEnabled(false);
    m_jsonButton = new QPushButton(QStringLiteral("JSONで保存…"));
    m_jsonButton->setObjectName(QStringLiteral("ExpectJsonButton"));

    auto* machine = new QFormLayout;
    machine->addRow(QStringLiteral("データカウンタ G"), m_since);
    machine->addRow(QStringLiteral("台の状態"), m_start);
    machine->addRow(QStringLiteral("設定"), m_level);
    machine->addRow(QStringLiteral("事前分布"), m_prior);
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
    money->addRow(QStringLiteral("ヤメ時（当たり後 X G）"), m_quitAfter);
    money->addRow(QStringLiteral("交換率"), m_exchange);
    money->addRow(QStringLiteral("持ちメダル"), m_medals);
    money->addRow(QStringLiteral("時速（G/時）"), m_perHour);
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
    m_zoneChart->setMinimumSize(320, 200);
    m_zoneChart->addGraph();
    m_zoneChart->xAxis->setLabel(qtext(texts::kZoneAxisGames));
    m_zoneChart->yAxis->setLabel(qtext(texts::kZoneAxisChance));
    m_zoneChart->yAxis->setRange(0, 1);

    auto* bottom = new QHBoxLayout;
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
    layout->addWidget(m_zoneChart, 1);
    layout->addLayout(bottom);

    // Typing only restarts the pause: the figures follow once the typing stops.
    m_pause->setSingleShot(true);
    m_pause->setInterval(kTypingPauseMs);
    connect(m_pause, &QTimer::timeout, this, &ExpectPanel::refreshNow);
    const auto later = [this] { m_pause->start(); };
    for (QSpinBox* box : {m_since, m_games, m_big, m_reg, m_quitAfter, m_medals, m_perHour})
        connect(box, &QSpinBox::valueChanged, this, later);
    for (QComboBox* box : {m_start, m_prior})
        connect(box, &QComboBox::currentIndexChanged, this, later);
    connect(m_exchange, &QComboBox::currentTextChanged, this, later);
    connect(m_today, &QCheckBox::toggled, this, later);
    connect(m_level, &QComboBox::currentIndexChanged, this, &ExpectPanel::levelChosen);
    connect(m_fromRun, &QPushButton::clicked, this, &ExpectPanel::fillFromRun);
    levelChosen();
}

ExpectPanel::~ExpectPanel() = default;

void ExpectPanel::setExports(ExportMenus& exports) {
    AnalysisExport what;
    what.name = QStringLiteral("期待値");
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
}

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
    const QSignalBlocker quiet(m_level);
    // A level played hidden is not given away: the figures mix over the levels instead.
    m_level->setCurrentIndex(m_hidden || m_runLevel < 1 ? kUnknownLevel : m_runLevel - 1);
    levelChosen();
}

void ExpectPanel::levelChosen() {
    const bool unknown = m_level->currentIndex() == kUnknownLevel;
    for (QWidget* w : std::initializer_list<QWidget*>{m_prior, m_today, m_games, m_big, m_reg})
        w->setEnabled(unknown);
    m_pause->start();
}

std::optional<analysis::ExpectRequest> ExpectPanel::request(QString& error) const {
    analysis::ExpectRequest r;
    r.since = m_since->value();
    r.start = m_start->currentIndex() == 1 ? analysis::MachineStart::Fresh
                                           : analysis::MachineStart::Running;
    if (m_level->currentIndex() != kUnknownLevel) {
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
    rate.remove(QStringLiteral("枚"));
    rate.remove(QStringLiteral("等価"));
    const auto exchange = analysis::parseExchangeRate(rate.trimmed().toStdString());
    if (!exchange) {
        error = qtext(texts::kExchangeRateInvalid);
        return std::nullopt;
    }
    r.rule.exchange = *exchange;
    r.rule.medalsInHand = m_medals->value();
    r.rule.gamesPerHour = m_perHour->value();
    if (const auto bad = analysis::checkExpectRequest(r)) {
        error = qtext(*bad);
        return std::nullopt;
    }
    return r;
}

void ExpectPanel::refreshNow() {
    m_pause->stop();
    QString error;
    const std::optional<analysis::ExpectRequest> r = request(error);
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_result.reset();
    if (!r) {
        m_playing.setFuture(QFuture<analysis::ExpectResult>());
        showResult();
        emit resultShown();
        return;
    }
    // The exact figures take milliseconds, so they follow the typing at once; the played ones
    // (P(勝ち), the quantiles, cash bought off 等価, a closing time) come from a worker.
    analysis::ExpectRequest exact = *r;
    exact.pathFigures = false;
    if (!r->rule.closing) m_result = analysis::expect(exact);
    showResult();
    m_played->setText(qtext(texts::kExpectPlaying));
    const analysis::ExpectRequest full = *r;
    m_playing.setFuture(QtConcurrent::run([full] { return analysis::expect(full); }));
}

void ExpectPanel::showResult() {
    QCPGraph* zone = m_zoneChart->graph(0);
    if (!m_result) {
        m_headline->setText(QStringLiteral("期待値 –"));
        m_details->clear();
        m_played->clear();
        m_posterior->clear();
        zone->data()->clear();
        m_zoneChart->replot();
        return;
    }
    const analysis::ExpectFigures& f = m_result->mixed;
    m_headline->setText(qtext(texts::expectHeadline(f.evYen)));
    m_details->setText(qtext(texts::expectDetails(f.yenPerHour, f.evMedals, f.meanGames)));
    if (!std::isnan(f.pWin))
        m_played->setText(qtext(texts::expectPlayedText(
            f.pWin, f.pWinSe, f.yenQuantiles.data(), analysis::kYenQuantilePercents.data(),
            static_cast<int>(analysis::kYenQuantilePercents.size()))));
    m_posterior->setText(m_result->posterior ? qtext(texts::expectPosteriorText(
                                                   m_result->posterior->data(), kLevelCount))
                                             : QString());
    QVector<double> n, p;
    for (std::size_t i = 0; i < f.releaseWithin.size(); ++i) {
        n << static_cast<double>(i + 1);
        p << f.releaseWithin[i];
    }
    zone->setData(n, p, true);
    m_zoneChart->xAxis->setRange(0, std::max(1.0, static_cast<double>(n.size())));
    m_zoneChart->replot();
}

std::string ExpectPanel::json() const {
    return m_result ? analysis::jsonText(analysis::expectJson(*m_result)) : std::string();
}

} // namespace zenoku
