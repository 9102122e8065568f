// The 理論値 tab against the command line's theory, and the run's column beside it.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"
#include "analysis/TheoryTable.h"
#include "simfile/TempDir.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <cmath>
#include <sstream>

namespace zenoku::test {

namespace {

/// The lines of a TSV text, each split into its cells.
std::vector<std::vector<std::string>> tsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace

class TheoryTabTests : public QObject {
    Q_OBJECT
private slots:
    void tableAndJsonAreTheCommandLines() {
        AnalysisFixture f;
        f.main.action("AnalysisTheoryMenu")->trigger();
        // Without a run the table is the theory alone, cell for cell.
        QCOMPARE(f.analysis.theoryPanel()->rows(), tsvRows(cliOut({"theory", "--format", "tsv"})));

        TempDir dir;
        const QString json = QString::fromStdString(dir.file("theory.json"));
        f.answer(json);
        QTest::mouseClick(f.find<QPushButton>("TheoryJsonButton"), Qt::LeftButton);
        QCOMPARE(f.main.dialogs.exportKinds, std::vector<ExportKind>{ExportKind::Json});
        const std::string written = fileText(json);
        QCOMPARE(written, cliOut({"theory", "--format", "json"}));
        QCOMPARE(nlohmann::json::parse(written).size(), 6u);
    }

    void runColumnShowsZScoresColouredFromTwoAndThree() {
        AnalysisFixture f;
        f.main.action("AnalysisTheoryMenu")->trigger();
        f.main.run(QStringLiteral("300000"), QStringLiteral("6"));
        TheoryPanel* panel = f.analysis.theoryPanel();
        QTableWidget* table = panel->table();
        const int runColumn = 6;
        QVERIFY(!table->isColumnHidden(runColumn));
        QCOMPARE(table->horizontalHeaderItem(runColumn)->text(), QStringLiteral("このRUN"));
        // The run's level is the reference at first.
        QCOMPARE(panel->comparedLevel(), 6);

        const auto observation = f.analysis.observation();
        QVERIFY(observation != nullptr);
        int strong = 0;
        for (int level : {6, 1}) {
            panel->setComparedLevel(level);
            const std::vector<analysis::RunCell> cells =
                analysis::runCells(*observation, analysis::machineTheory(Level::of(level)));
            QCOMPARE(static_cast<int>(cells.size()), table->rowCount());
            for (int r = 0; r < table->rowCount(); ++r) {
                const QTableWidgetItem* item = table->item(r, runColumn);
                QCOMPARE(item->text().toStdString(), analysis::runCellText(cells[r]));
                const double z = cells[r].z.value_or(0.0);
                const QBrush background = item->background();
                QCOMPARE(background.style() != Qt::NoBrush, std::abs(z) >= 2.0);
                if (std::abs(z) < 2.0) continue;
                // Above in red, below in blue; deeper from three errors on.
                const QColor c = background.color();
                QCOMPARE(z > 0, c.red() > c.blue());
                const int depth = z > 0 ? c.green() : c.red();
                QCOMPARE(depth < 150, std::abs(z) >= 3.0);
                strong += std::abs(z) >= 3.0 ? 1 : 0;
            }
        }
        // Against level 1 a level-6 run draws far more bonus flags than expected.
        QVERIFY(strong >= 3);
        QVERIFY(table->horizontalHeaderItem(0)->font().bold());
        QVERIFY(!table->horizontalHeaderItem(5)->font().bold());
    }

    void aHiddenLevelKeepsTheReferenceUntilItIsRevealed() {
        AnalysisFixture f;
        f.main.action("AnalysisTheoryMenu")->trigger();
        TheoryPanel* panel = f.analysis.theoryPanel();
        panel->setComparedLevel(3);
        f.main.run(QStringLiteral("3000"), QStringLiteral("?"));
        QVERIFY(f.main.form.isShownLevelHidden());
        // The seed draws another level, so a reference that followed it would show.
        QVERIFY(f.main.form.shownLevel() != 3);
        QCOMPARE(panel->comparedLevel(), 3);
        QVERIFY(f.find<QLabel>("RunNoteLabel")->isVisible());
        QTest::mouseClick(f.main.find<QPushButton>("FlevelButton"), Qt::LeftButton);
        QCOMPARE(panel->comparedLevel(), f.main.form.shownLevel());
        QVERIFY(!f.find<QLabel>("RunNoteLabel")->isVisible());
    }
};

ZENOKU_WINDOW_TEST(TheoryTabTests);

} // namespace zenoku::test

#include "TheoryTabTests.moc"
