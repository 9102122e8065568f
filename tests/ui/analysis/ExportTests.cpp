// The context menu of every chart and table of the analysis window, and the files it
// writes, read back.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"
#include "analysis/MedalFanChart.h"
#include "analysis/PosteriorChart.h"
#include "analysis/YenHistogramChart.h"
#include "simfile/TempDir.h"

#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QXmlStreamReader>

namespace zenoku::test {

namespace {

/// An RFC 4180 CSV text as rows of cells: CRLF line ends, quoted fields with doubled quotes.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    // Rows are gathered here, and a row is added only once its CRLF is read, so text after the
    // last CRLF never becomes a row; the exports end every row with CRLF.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    // While quoted, commas and CRLF are kept as cell text instead of splitting cells or rows.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote: "a""b" becomes a"b, and the
            // second quote is skipped.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                // A lone quote ends the quoting, but the cell stays open until the next comma or
                // CRLF.
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            // A quote outside quoting opens it, even in the middle of a cell.
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            // Skips the LF, which the CR check has already read.
            ++i;
        } else {
            cell += c;
        }
    }
    return rows;
}

/// A table's header and cells as shown.
std::vector<std::vector<std::string>> shownCells(const QTableWidget* table, bool rowLabels) {
    // Row 0 is the header, filled before the body rows so it matches the first CSV row.
    std::vector<std::vector<std::string>> rows(1);
    // The row-label column is headed "項目", which is what the TheoryTable export is compared
    // against.
    if (rowLabels) rows[0].push_back("項目");
    // Hidden columns are left out, so the comparison is with what the user sees.
    for (int c = 0; c < table->columnCount(); ++c)
        if (!table->isColumnHidden(c))
            rows[0].push_back(table->horizontalHeaderItem(c)->text().toStdString());
    for (int r = 0; r < table->rowCount(); ++r) {
        rows.emplace_back();
        if (rowLabels) rows.back().push_back(table->verticalHeaderItem(r)->text().toStdString());
        for (int c = 0; c < table->columnCount(); ++c)
            if (!table->isColumnHidden(c))
                rows.back().push_back(table->item(r, c)->text().toStdString());
    }
    return rows;
}

bool isValidSvg(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&file);
    bool root = false;
    // Reads the whole document so that hasError also catches faults after the root element; root
    // records whether the first start element is svg.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && !root)
            root = xml.name() == QLatin1String("svg");
    // The file must parse as XML, have an svg root, and be accepted by Qt's SVG renderer.
    return !xml.hasError() && root && QSvgRenderer(name).isValid();
}

/// Shows everything the analysis window can export: a run, the days, the theory.
void fillEveryTab(AnalysisFixture& f) {
    // Opens the analysis window before the run, so it follows a run shown while open; the
    // main-window run of 4000 plays at the hidden level fills the estimate views.
    f.main.action("AnalysisTheoryMenu")->trigger();
    f.main.run(QStringLiteral("4000"), QStringLiteral("?"));
    f.find<QComboBox>("LevelBox")->setCurrentText(QStringLiteral("?"));
    // 600 days of 2000 plays: the YenChart and FanChart checks below rely on exactly these
    // numbers.
    f.find<QSpinBox>("DaysBox")->setValue(600);
    f.find<QSpinBox>("PlaysBox")->setValue(2000);
    QVERIFY(f.playDays());
}

} // namespace

class ExportTests : public QObject {
    Q_OBJECT
private slots:
    // chart is true for the views that offer a full-view item; tables do not.
    void everyViewWritesPicturesAndCsvThatReadBack_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("chart");
        for (const char* chart : {"HallChart", "HistoryChart", "YenChart", "FanChart"})
            QTest::newRow(chart) << chart << true;
        for (const char* table : {"TheoryTable", "QuantileTable", "LevelTable"})
            QTest::newRow(table) << table << false;
    }
    void everyViewWritesPicturesAndCsvThatReadBack() {
        QFETCH(QString, view);
        QFETCH(bool, chart);
        AnalysisFixture f;
        fillEveryTab(f);
        const QByteArray name = view.toLatin1();
        ExportMenu* menu = f.menuOf(name.constData());
        QCOMPARE(menu->fullViewAction() != nullptr, chart);
        QVERIFY(menu->saveJsonAction() != nullptr);
        // Emitting aboutToShow lets the menu update which items are enabled, as it would before
        // opening.
        emit menu->menu()->aboutToShow();
        QVERIFY(menu->savePictureAction()->isEnabled());

        TempDir dir;
        const QString png = QString::fromStdString(dir.file("picture.png"));
        // A name without its extension gets the one of the chosen filter.
        const QString svg = QString::fromStdString(dir.file("picture"));
        const QString csv = QString::fromStdString(dir.file("table.csv"));
        // The answers are used in order by the three triggers below: PNG picture, SVG picture,
        // CSV.
        f.exports.answer(png);
        // The SVG filter is chosen with a name that has no extension, so the file is expected at
        // picture.svg.
        f.exports.answer(svg, QStringLiteral("SVG画像 (*.svg)"));
        f.exports.answer(csv);
        menu->savePictureAction()->trigger();
        menu->savePictureAction()->trigger();
        menu->saveCsvAction()->trigger();
        QVERIFY(f.exports.errors.isEmpty());
        QCOMPARE(f.exports.asked.size(), 3u);
        // PNG is the first filter, so the first answer, given without a filter, writes a PNG.
        QCOMPARE(f.exports.asked[0].filters, (QStringList{"PNG画像 (*.png)", "SVG画像 (*.svg)"}));

        const QImage picture(png);
        QVERIFY(!picture.isNull());
        // The picture is rendered at the widget's own size.
        QCOMPARE(picture.size(), f.find(name.constData())->size());
        QVERIFY(isValidSvg(svg + QStringLiteral(".svg")));

        const auto rows = parseCsv(fileText(csv));
        // More than the header row.
        QVERIFY(rows.size() > 1);
        if (auto* table = qobject_cast<QTableWidget*>(f.find(name.constData())))
            QCOMPARE(rows, shownCells(table, view == QStringLiteral("TheoryTable")));
        else if (view == QStringLiteral("YenChart")) {
            // One row per bin, the days adding up to all days played.
            std::uint64_t days = 0;
            for (std::size_t r = 1; r < rows.size(); ++r)
                days += std::stoull(rows[r][2]);
            QCOMPARE(days, 600u);
        } else if (view == QStringLiteral("FanChart")) {
            // The header plus 100 rows, and the last row is at play 2000, the PlaysBox value.
            QCOMPARE(rows.size(), 101u);
            QCOMPARE(rows[0], (std::vector<std::string>{"play", "5%", "25%", "50%", "75%", "95%"}));
            QCOMPARE(rows.back()[0], std::string("2000"));
        } else {
            // HallChart and HistoryChart: the header plus six rows, whose second column must sum
            // to 1 within 1e-5.
            QCOMPARE(rows.size(), 7u);
            double sum = 0;
            for (std::size_t r = 1; r < rows.size(); ++r)
                sum += std::stod(rows[r][1]);
            QVERIFY(std::abs(sum - 1.0) < 1e-5);
        }
    }

    void aCancelledDialogWritesNothingAndAFailedWriteSaysWhere() {
        AnalysisFixture f;
        fillEveryTab(f);
        ExportMenu* menu = f.menuOf("QuantileTable");
        // No answer is queued, so the dialog is cancelled: saveCsv fails without showing an error.
        QVERIFY(!menu->saveCsv());
        QVERIFY(f.exports.errors.isEmpty());

        TempDir dir;
        // The folder does not exist, so the file cannot be created.
        const QString missing = QString::fromStdString(dir.file("no-such-folder/table.csv"));
        f.exports.answer(missing);
        QVERIFY(!menu->saveCsv());
        // The error gives the kCannotCreate text, then the path on its own line.
        QCOMPARE(f.exports.errors,
                 QStringList{qtext(texts::kCannotCreate) + QLatin1Char('\n') + missing});
        QVERIFY(!QFileInfo::exists(missing));
    }

    void aRightClickOpensTheMenuAndARightDragScrolls() {
        AnalysisFixture f;
        fillEveryTab(f);
        f.main.action("AnalysisDaysMenu")->trigger();
        auto* chart = f.find<YenHistogramChart>("YenChart");
        // The chart must be on screen for its axis rect and mouse positions to be meaningful.
        QVERIFY(QTest::qWaitForWindowExposed(&f.analysis));
        ExportMenu* menu = f.menuOf("YenChart");
        const QPoint centre = chart->axisRect()->rect().center();

        const QCPRange before = chart->xAxis->range();
        // A right drag of 40 pixels to the right pans the x axis toward lower values and does not
        // open the menu.
        QTest::mousePress(chart, Qt::RightButton, {}, centre);
        QTest::mouseMove(chart, centre + QPoint(40, 0));
        QTest::mouseRelease(chart, Qt::RightButton, {}, centre + QPoint(40, 0));
        QVERIFY(!menu->menu()->isVisible());
        QVERIFY(chart->xAxis->range().lower < before.lower);

        // Full view brings back the exact range the chart had before the drag.
        menu->fullViewAction()->trigger();
        QCOMPARE(chart->xAxis->range(), before);
        // A right click without movement opens the menu; QTRY waits because it may open through
        // the event loop.
        QTest::mouseClick(chart, Qt::RightButton, {}, centre);
        QTRY_VERIFY(menu->menu()->isVisible());
        // Closed so the open menu does not outlast the test.
        menu->menu()->close();
    }
};

ZENOKU_WINDOW_TEST(ExportTests);

} // namespace zenoku::test

#include "ExportTests.moc"
