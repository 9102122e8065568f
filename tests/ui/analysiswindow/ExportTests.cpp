// The context menu of every chart and table of the analysis window, and the files it
// writes, read back.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"
#include "analysiswindow/MedalFanChart.h"
#include "analysiswindow/PosteriorChart.h"
#include "analysiswindow/YenHistogramChart.h"
#include "simfile/TempDir.h"
#include "ui/MouseInput.h"

#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QXmlStreamReader>

namespace zenoku::test {

namespace {

/// An RFC 4180 CSV text as rows of cells: CRLF line ends, quoted fields with doubled quotes.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    // Walks the text once with a single in-quotes flag: inside quotes a doubled quote adds one
    // quote and a lone quote closes the field, while outside quotes a comma ends the cell and only
    // CRLF ends the row. For example, a,"b""c" followed by CRLF gives one row {a, b"c}.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The second quote of a doubled pair is consumed here so it cannot reopen or close the
            // field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // A cell or row still being built when the text ends is not added, so only CRLF-terminated
    // rows are returned.
    return rows;
}

// Passes only if the file opens, parses as XML to the end without error, has a start element named
// svg, and QSvgRenderer also accepts it.
bool isValidSvg(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&file);
    bool root = false;
    // Reading goes on past the svg element so that hasError covers the whole document, not just
    // its start.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && !root)
            root = xml.name() == QLatin1String("svg");
    return !xml.hasError() && root && QSvgRenderer(name).isValid();
}

/// Shows everything the analysis window can export: a run, the days, the theory.
void fillEveryTab(AnalysisFixture& f) {
    // Opening the theory tab first shows the window before the run. The numbers set here are
    // checked later: 4000 games in the estimate command, 600 days summed over the yen bins, and
    // 2000 plays as the fan chart's last row.
    f.main.action("AnalysisTheoryMenu")->trigger();
    f.main.run(QStringLiteral("4000"), QStringLiteral("?"));
    f.find<QComboBox>("LevelBox")->setCurrentText(QStringLiteral("?"));
    f.find<QSpinBox>("DaysBox")->setValue(600);
    f.find<QSpinBox>("PlaysBox")->setValue(2000);
    QVERIFY(f.playDays());
}

} // namespace

class ExportTests : public QObject {
    Q_OBJECT
private slots:
    // There are four chart rows, which add the image menu items, and three table rows.
    void everyViewWritesWhatItShows_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("chart");
        for (const char* chart : {"HallChart", "HistoryChart", "YenChart", "FanChart"})
            QTest::newRow(chart) << chart << true;
        for (const char* table : {"TheoryTable", "QuantileTable", "LevelTable"})
            QTest::newRow(table) << table << false;
    }
    void everyViewWritesWhatItShows() {
        QFETCH(QString, view);
        QFETCH(bool, chart);
        AnalysisFixture f;
        fillEveryTab(f);
        const QByteArray name = view.toLatin1();
        const char* v = name.constData();
        // The main window's menus: a chart's with its data as well, a table's with JSON.
        QStringList items;
        // Compares the menu's full item list in order, so any extra or reordered action fails the
        // test.
        for (const QAction* a : f.menuOf(v)->actions())
            items << a->text();
        QStringList expected;
        if (chart) expected << qtext(texts::kFullView) << qtext(texts::kSaveImage);
        expected << qtext(texts::kSaveCsv) << qtext(texts::kSaveJson);
        QCOMPARE(items, expected);
        // Menus set which items are enabled when they are about to show, so the signal is sent
        // before checking the CSV item.
        emit f.menuOf(v)->aboutToShow();
        QVERIFY(f.menuItem(v, texts::kSaveCsv)->isEnabled());

        TempDir dir;
        const QString png = QString::fromStdString(dir.file("picture.png"));
        const QString svg = QString::fromStdString(dir.file("picture.svg"));
        const QString csv = QString::fromStdString(dir.file("table.csv"));
        const QString json = QString::fromStdString(dir.file("result.json"));
        // The file answers are queued in the order the triggers below ask for them: png, then svg,
        // then csv, then json.
        if (chart) {
            f.answer(png);
            f.answer(svg);
            f.menuItem(v, texts::kSaveImage)->trigger();
            f.menuItem(v, texts::kSaveImage)->trigger();
        }
        f.answer(csv);
        f.answer(json);
        f.menuItem(v, texts::kSaveCsv)->trigger();
        f.menuItem(v, texts::kSaveJson)->trigger();
        // A failed write would show an error dialog, so zero errors means all four files were
        // written.
        QCOMPARE(f.main.dialogs.count(ScriptedDialogs::Kind::Error), 0);

        if (chart) {
            const QImage picture(png);
            QVERIFY(!picture.isNull());
            // The PNG must have the widget's own pixel size.
            QCOMPARE(picture.size(), f.find(v)->size());
            QVERIFY(isValidSvg(svg));
        }
        const std::string written = fileText(json);
        QVERIFY(!nlohmann::json::parse(written).empty());
        // Each JSON is checked against its source: the theory panel, the command line's estimate
        // for the same games and bonus counts, or the days panel. HistoryChart only has to parse
        // as non-empty JSON.
        if (view == QStringLiteral("TheoryTable"))
            QCOMPARE(written, f.analysis.theoryPanel()->json());
        else if (view.startsWith(QStringLiteral("Hall")))
            QCOMPARE(
                written,
                cliOut({"estimate", "--games", "4000", "--big",
                        std::to_string(f.main.form.shownResults()->statistics.bigCount), "--reg",
                        std::to_string(f.main.form.shownResults()->statistics.regCount), "--format",
                        "json"}));
        else if (!view.startsWith(QStringLiteral("History")))
            QCOMPARE(written, f.analysis.daysPanel()->json());

        const auto rows = parseCsv(fileText(csv));
        QVERIFY(rows.size() > 1);
        // Tables must write exactly the cells they show.
        if (auto* table = qobject_cast<QTableWidget*>(f.find(v))) {
            QCOMPARE(rows, shownCells(table, view == QStringLiteral("TheoryTable")));
        } else if (view == QStringLiteral("YenChart")) {
            // One row per bin, the days adding up to all days played.
            std::uint64_t days = 0;
            // Row 0 is the header, so counting starts at row 1; column 2 holds each bin's days.
            for (std::size_t r = 1; r < rows.size(); ++r)
                days += std::stoull(rows[r][2]);
            QCOMPARE(days, 600u);
        } else if (view == QStringLiteral("FanChart")) {
            // There is one header row plus 100 rows, and the last row is at the 2000 plays set in
            // fillEveryTab.
            QCOMPARE(rows.size(), 101u);
            QCOMPARE(rows[0], (std::vector<std::string>{"play", "5%", "25%", "50%", "75%", "95%"}));
            QCOMPARE(rows.back()[0], std::string("2000"));
        } else {
            // HallChart and HistoryChart reach this branch: a header plus six rows whose second
            // column adds up to 1 within 1e-5.
            QCOMPARE(rows.size(), 7u);
            double sum = 0;
            for (std::size_t r = 1; r < rows.size(); ++r)
                sum += std::stod(rows[r][1]);
            QVERIFY(std::abs(sum - 1.0) < 1e-5);
        }
    }

    // With no answer queued the dialog counts as cancelled, so neither a file nor an error dialog
    // appears.
    void aCancelledDialogWritesNothingAndAFailedWriteSaysWhere() {
        AnalysisFixture f;
        fillEveryTab(f);
        TempDir dir;
        f.menuItem("QuantileTable", texts::kSaveCsv)->trigger();
        QVERIFY(dir.entries().empty());
        QCOMPARE(f.main.dialogs.count(ScriptedDialogs::Kind::Error), 0);

        // The folder does not exist, so the write must fail and report the full path under the
        // error text.
        const QString missing = QString::fromStdString(dir.file("no-such-folder/table.csv"));
        f.answer(missing);
        f.menuItem("QuantileTable", texts::kSaveCsv)->trigger();
        QCOMPARE(f.main.dialogs.count(ScriptedDialogs::Kind::Error), 1);
        QCOMPARE(f.main.dialogs.calls.back().text,
                 qtext(texts::kCannotCreate) + QLatin1Char('\n') + missing);
        QVERIFY(!QFileInfo::exists(missing));
    }

    // Only the days tab is opened and days are never played, so no view has data to save yet.
    void nothingToSaveBeforeAResult() {
        AnalysisFixture f;
        f.main.action("AnalysisDaysMenu")->trigger();
        for (const char* view : {"YenChart", "FanChart", "QuantileTable"}) {
            emit f.menuOf(view)->aboutToShow();
            QVERIFY2(!f.menuItem(view, texts::kSaveJson)->isEnabled(), view);
            QVERIFY2(!f.menuItem(view, texts::kSaveCsv)->isEnabled(), view);
        }
        // The JSON button must not even open a save dialog.
        QTest::mouseClick(f.find<QPushButton>("DaysJsonButton"), Qt::LeftButton);
        QCOMPARE(f.main.dialogs.count(ScriptedDialogs::Kind::Export), 0);
    }

    void aRightClickOpensTheMenuAndARightDragScrolls() {
        AnalysisFixture f;
        fillEveryTab(f);
        f.main.action("AnalysisDaysMenu")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&f.analysis));
        auto* chart = f.find<YenHistogramChart>("YenChart");
        QMenu* menu = f.menuOf("YenChart");
        const QPoint centre = chart->axisRect()->rect().center();

        // Dragging right by 40 pixels moves the x range to lower values, and a drag must not open
        // the menu.
        const QCPRange before = chart->xAxis->range();
        drag(chart, Qt::RightButton, centre, centre + QPoint(40, 0));
        QVERIFY(!menu->isVisible());
        QVERIFY(chart->xAxis->range().lower < before.lower);

        // Full view restores the range from before the drag; QTRY waits because the change may not
        // be immediate.
        f.menuItem("YenChart", texts::kFullView)->trigger();
        QTRY_COMPARE(chart->xAxis->range(), before);
        // A right press and release at the same point counts as a click, so the menu opens.
        sendMouse(chart, QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
        sendMouse(chart, QEvent::MouseButtonRelease, centre, Qt::RightButton, Qt::NoButton);
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    }
};

ZENOKU_WINDOW_TEST(ExportTests);

} // namespace zenoku::test

#include "ExportTests.moc"
