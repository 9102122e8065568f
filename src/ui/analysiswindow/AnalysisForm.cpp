#include "analysiswindow/AnalysisForm.h"

#include "analysiswindow/DaysPanel.h"
#include "analysiswindow/DeskPlace.h"
#include "analysiswindow/EstimatePanel.h"
#include "analysiswindow/ExpectPanel.h"
#include "analysiswindow/TheoryPanel.h"
#include "export/ExportMenus.h"
#include "ui_AnalysisForm.h"
#include "window/EnterPressesButtons.h"
#include "window/MainForm.h"
#include "window/WindowTexts.h"

#include <QScreen>
#include <QSettings>
#include <algorithm>

namespace zenoku {

TAnalysisForm::TAnalysisForm(Dialogs& dialogs, FileLayer& files, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::AnalysisForm>()) {
    m_ui->setupUi(this);
    setWindowTitle(qtext(texts::kAnalysisTitle));
    // The menus' object is the window's child: it lives as long as the tabs that use it.
    auto* exports = new ExportMenus(this, dialogs, files);
    m_ui->TheoryTab->setExports(*exports);
    m_ui->EstimateTab->setExports(*exports);
    m_ui->DaysTab->setExports(*exports);
    m_ui->ExpectTab->setExports(*exports);
    letEnterPressButtons(this);
    // The theory is worked out when its tab is first looked at, not at start.
    connect(m_ui->AnalysisTabs, &QTabWidget::currentChanged, this, [this] {
        if (isVisible() && currentTab() == AnalysisTab::Theory) theoryPanel()->ensureFilled();
    });
}

TAnalysisForm::~TAnalysisForm() {
    // The program may end with the window open, without hiding it first.
    if (isVisible()) savePlace();
}

namespace {

/// The key of the window's place in its settings file.
const QString kPlaceKey = QStringLiteral("analysis_window/geometry");

} // namespace

void TAnalysisForm::keepPlaceIn(const QString& file) {
    m_placeFile = file;
}

bool TAnalysisForm::restorePlace() {
    if (m_placeFile.isEmpty()) return false;
    const QSettings settings(m_placeFile, QSettings::IniFormat);
    // The toolkit moves a place no screen shows any more back onto one, but may leave the
    // frame partly off it.
    if (!restoreGeometry(settings.value(kPlaceKey).toByteArray())) return false;
    keepOnDesk();
    return true;
}

namespace {

/// The frame around `w` as it stands: nothing until the window manager has drawn one.
QMargins frameAround(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

} // namespace

QMargins TAnalysisForm::frameMargins() const {
    const QMargins own = frameAround(this);
    if (!own.isNull()) return own;
    // Before its frame is drawn, the main window's, drawn by the same window manager, is the
    // best guess.
    const QWidget* main = parentWidget();
    return main != nullptr && main->isVisible() ? frameAround(main) : QMargins();
}

void TAnalysisForm::keepOnDesk() {
    const QScreen* s = screen();
    if (s == nullptr) return;
    setGeometry(placeOnDesk(geometry(), frameMargins(), s->availableGeometry(), minimumSizeHint()));
}

void TAnalysisForm::savePlace() const {
    if (m_placeFile.isEmpty() || !m_placed) return;
    QSettings settings(m_placeFile, QSettings::IniFormat);
    settings.setValue(kPlaceKey, saveGeometry());
}

TheoryPanel* TAnalysisForm::theoryPanel() const {
    return m_ui->TheoryTab;
}
EstimatePanel* TAnalysisForm::estimatePanel() const {
    return m_ui->EstimateTab;
}
DaysPanel* TAnalysisForm::daysPanel() const {
    return m_ui->DaysTab;
}
ExpectPanel* TAnalysisForm::expectPanel() const {
    return m_ui->ExpectTab;
}

AnalysisTab TAnalysisForm::currentTab() const {
    return static_cast<AnalysisTab>(m_ui->AnalysisTabs->currentIndex());
}

void TAnalysisForm::follow(TMainForm& main) {
    connect(&main, &TMainForm::analysisRequested, this,
            [this](int tab) { showTab(static_cast<AnalysisTab>(tab)); });
    connect(&main, &TMainForm::resultsShown, this, [this, &main] {
        setShownRun(main.shownResults(), main.shownLevel(), main.isShownLevelHidden());
    });
    // A run about to play into the shown run's memory needs it to be let go of.
    connect(&main, &TMainForm::resultsCleared, this, [this] { setShownRun(nullptr, 0, false); });
    connect(&main, &TMainForm::levelRevealed, this, &TAnalysisForm::revealLevel);
    if (main.shownResults())
        setShownRun(main.shownResults(), main.shownLevel(), main.isShownLevelHidden());
}

void TAnalysisForm::showTab(AnalysisTab tab) {
    m_ui->AnalysisTabs->setCurrentIndex(static_cast<int>(tab));
    show();
    if (tab == AnalysisTab::Theory) theoryPanel()->ensureFilled();
    raise();
    activateWindow();
}

void TAnalysisForm::setShownRun(std::shared_ptr<const Results> results, int level, bool hidden) {
    m_results = std::move(results);
    m_level = level;
    m_hidden = hidden;
    m_stale = true;
    if (isVisible()) refresh();
}

void TAnalysisForm::revealLevel() {
    if (!m_hidden) return;
    m_hidden = false;
    if (m_stale) return; // read with the run when the window opens
    theoryPanel()->setRun(m_observation, m_level, false);
    estimatePanel()->revealLevel();
    expectPanel()->revealLevel();
}

void TAnalysisForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        if (!restorePlace()) placeBesideParent();
        // The frame's true size is known once the window manager has drawn it.
        m_settling = frameAround(this).isNull();
    }
    refresh();
}

void TAnalysisForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    savePlace();
}

void TAnalysisForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!m_settling || frameAround(this).isNull()) return;
    // Framed now: where the guess of the frame was wrong, the frame is put on the desk.
    m_settling = false;
    if (screen() != nullptr && !screen()->availableGeometry().contains(frameGeometry()))
        keepOnDesk();
}

void TAnalysisForm::placeBesideParent() {
    const QWidget* main = parentWidget();
    const QScreen* s = main ? main->screen() : screen();
    if (main == nullptr || s == nullptr) return;
    // Beside the main window where the desk has room, so neither hides the other; else
    // wherever it fits best, its title bar on the desk. The window is not framed yet: a
    // window's own place leaves its frame out, and a frame left out is a title bar above the
    // desk.
    const QRect desk = s->availableGeometry();
    const QRect beside = main->frameGeometry();
    const QMargins frame = frameMargins();
    const QSize framed =
        size().boundedTo(desk.size().shrunkBy(frame)).expandedTo(minimumSizeHint()).grownBy(frame);
    QPoint at(beside.right() + 1, beside.top());
    if (at.x() + framed.width() > desk.right() + 1) at.setX(beside.left() - framed.width());
    const QRect window(at + QPoint(frame.left(), frame.top()), framed.shrunkBy(frame));
    setGeometry(placeOnDesk(window, frame, desk, minimumSizeHint()));
}

void TAnalysisForm::refresh() {
    if (!m_stale) return;
    m_stale = false;
    // Everything the tabs show of the run is read from its history once, here.
    m_since =
        m_results && m_results->history->size() > 0 ? m_results->history->back().SinceBonus : 0;
    m_observation = m_results
                        ? std::make_shared<const analysis::RunObservation>(analysis::observeRun(
                              *m_results->history, m_results->statistics, m_results->bonuses))
                        : nullptr;
    // What the tabs need is read; holding the run would keep the next run from reusing its
    // memory.
    m_results.reset();
    theoryPanel()->setRun(m_observation, m_level, m_hidden);
    estimatePanel()->setRun(m_observation, m_level, m_hidden);
    expectPanel()->setRun(m_observation, m_since, m_level, m_hidden);
}

} // namespace zenoku
