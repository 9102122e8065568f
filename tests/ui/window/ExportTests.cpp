// Charts and lists leave the program: the context menus, pictures, CSV, and failed writes.
#include "WindowFixture.h"
#include "WindowTestRegistry.h"
#include "charts/BonusBarChartView.h"
#include "charts/SlumpChartView.h"
#include "export/ExportMenus.h"
#include "simfile/FaultyFileLayer.h"
#include "simfile/TempDir.h"
#include "ui/MouseInput.h"
#include "window/WindowTexts.h"

#include <QFile>
#include <QImage>
#include <QMenu>
#include <QSvgRenderer>
#include <QTabWidget>

namespace zenoku::test {

namespace {

QAction* menuItem(QWidget* widget, std::string_view text) {
    QMenu* menu = ExportMenus::menuOf(widget);
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == qtext(text)) return a;
    return nullptr;
}

QStringList menuTexts(QWidget* widget) {
    QStringList texts;
    if (QMenu* menu = ExportMenus::menuOf(widget))
        for (const QAction* a : menu->actions())
            texts << a->text();
    return texts;
}

/// A CSV file's records as cells. The lists' cells hold no comma, quote or line break, so
/// a record is a line and a cell lies between commas; a quote would make the check fail.
std::vector<std::vector<QString>> csvRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<std::vector<QString>> rows;
    if (!text.endsWith(QStringLiteral("\r\n"))) return rows;
    for (const QString& line : text.chopped(2).split(QStringLiteral("\r\n"))) {
        std::vector<QString> cells;
        for (const QString& cell : line.split(QLatin1Char(',')))
            cells.push_back(cell);
        rows.push_back(std::move(cells));
    }
    return rows;
}

/// What a list shows: its column captions, then every row's cells.
std::vector<std::vector<QString>> shownRows(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    std::vector<std::vector<QString>> rows(1);
    for (int c = 0; c < model->columnCount(); ++c)
        rows[0].push_back(model->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < model->rowCount(); ++r) {
        std::vector<QString> cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells.push_back(model->index(r, c).data().toString());
        // A bonus row whose medals are not known yet has four cells, not an empty fifth.
        while (cells.size() > 1 && cells.back().isEmpty() &&
               view->objectName() == QStringLiteral("BListView"))
            cells.pop_back();
        rows.push_back(std::move(cells));
    }
    return rows;
}

constexpr const char* kCharts[] = {"SlumpChart", "SlumpChart2", "KoyakuChart", "RTCancelChart"};
constexpr const char* kLists[] = {"ResultListView", "BListView", "KoyakuListView",
                                  "RTCancelListView"};

} // namespace

class ExportTests : public QObject {
    Q_OBJECT
private slots:
    void everyChartAndListHasItsMenu() {
        WindowFixture w;
        const QStringList chartItems{qtext(texts::kFullView), qtext(texts::kSaveImage)};
        for (const char* name : kCharts) {
            QCOMPARE(menuTexts(w.find(name)), chartItems);
            // The pies always show everything: nothing to go back to.
            const bool pie =
                QByteArray(name).endsWith("Chart") && !QByteArray(name).startsWith("Slump");
            QCOMPARE(menuItem(w.find(name), texts::kFullView)->isEnabled(), !pie);
        }
        for (const char* name : kLists)
            QCOMPARE(menuTexts(w.find(name)), QStringList{qtext(texts::kSaveCsv)});
    }

    // A right click opens the menu; a right drag scrolls the chart and opens nothing.
    void rightClickOpensTheMenuARightDragScrolls() {
        WindowFixture w;
        w.form.show();
        w.run(QStringLiteral("3000"), QStringLiteral("6"));
        for (const char* name : {"SlumpChart", "SlumpChart2"}) {
            auto* plot = w.find<QCustomPlot>(name);
            QMenu* menu = ExportMenus::menuOf(plot);
            const QPoint at = plot->axisRect()->rect().center();
            const QCPRange before = plot->xAxis->range();

            test::drag(plot, Qt::RightButton, at, at + QPoint(60, 0));
            QVERIFY(!menu->isVisible());
            QVERIFY(plot->xAxis->range().lower < before.lower);

            test::sendMouse(plot, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
            QVERIFY2(!menu->isVisible(), "the press alone must not open the menu");
            test::sendMouse(plot, QEvent::MouseButtonRelease, at + QPoint(2, 1), Qt::RightButton,
                            Qt::NoButton);
            QTRY_VERIFY(menu->isVisible());
            menu->close();
        }
    }

    void fullViewUndoesAZoom() {
        WindowFixture w;
        w.form.show();
        w.run(QStringLiteral("3000"), QStringLiteral("6"));
        auto* slump = w.find<SlumpChartView>("SlumpChart");
        auto* bars = w.find<BonusBarChartView>("SlumpChart2");
        const std::pair<QCustomPlot*, ChartInteraction*> charts[] = {{slump, slump->interaction()},
                                                                     {bars, bars->interaction()}};
        for (const auto& [plot, interaction] : charts) {
            interaction->setAnimationDuration(0);
            plot->replot();
            const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
            const QRect area = plot->axisRect()->rect();
            interaction->zoomTo(QRect(area.center(), QSize(40, 30)));
            QVERIFY(interaction->isZoomed());
            menuItem(plot, texts::kFullView)->trigger();
            QVERIFY(!interaction->isZoomed());
            QCOMPARE(plot->xAxis->range(), x);
            QCOMPARE(plot->yAxis->range(), y);
        }
    }

    // Each chart as PNG and as SVG, read back: the size on screen, and in the SVG the texts
    // of the chart and of the labels laid on it, kept as text (a text runs in pieces where
    // its script changes, so each piece checked is of one script).
    void chartPictures() {
        TempDir dir;
        WindowFixture w;
        w.form.show();
        w.run(QStringLiteral("3000"), QStringLiteral("6"));
        const std::pair<const char*, const char*> texts[] = {{"SlumpChart", ">Medal<"},
                                                             {"SlumpChart2", ">スランプグラフ<"},
                                                             {"KoyakuChart", "ベル"},
                                                             {"RTCancelChart", "リプ"}};
        for (const auto& [name, text] : texts) {
            QWidget* chart = w.find(name);
            const QString png = QString::fromStdString(dir.file(std::string(name) + ".png"));
            const QString svg = QString::fromStdString(dir.file(std::string(name) + ".svg"));
            w.dialogs.fileNames = {png, svg};
            menuItem(chart, texts::kSaveImage)->trigger();
            menuItem(chart, texts::kSaveImage)->trigger();

            const QImage image(png);
            QVERIFY2(!image.isNull(), name);
            QCOMPARE(image.size(), chart->size() * chart->devicePixelRatio());
            QSvgRenderer renderer(svg);
            QVERIFY2(renderer.isValid(), name);
            QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), chart->size()));
            QFile file(svg);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString content = QString::fromUtf8(file.readAll());
            QVERIFY2(content.contains(QString::fromUtf8(text)), name);
        }
        // The labels laid over the two charts are part of their pictures.
        for (const auto& [name, text] :
             {std::pair{"SlumpChart", ">Medal-<"}, std::pair{"SlumpChart2", ">・マウス<"}}) {
            QFile file(QString::fromStdString(dir.file(std::string(name) + ".svg")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(QString::fromUtf8(file.readAll()).contains(QString::fromUtf8(text)), name);
        }
        QCOMPARE(w.dialogs.count(ScriptedDialogs::Kind::Error), 0);
        QCOMPARE(w.dialogs.exportKinds.front(), ExportKind::Image);
    }

    // Every list saved as CSV holds exactly what the list shows, captions first.
    void listsAsCsv() {
        TempDir dir;
        WindowFixture w;
        w.run(QStringLiteral("2000"), QStringLiteral("5"));
        for (const char* name : kLists) {
            auto* view = w.find<QAbstractItemView>(name);
            const QString path = QString::fromStdString(dir.file(std::string(name) + ".csv"));
            w.dialogs.fileNames = {path};
            menuItem(view, texts::kSaveCsv)->trigger();
            const auto rows = csvRows(path);
            QVERIFY2(rows.size() > 4, name);
            QVERIFY2(rows == shownRows(view), name);
        }
        const auto tabs = w.find<QTabWidget>("PageControl1");
        QCOMPARE(w.dialogs.suggestedNames, (QStringList{tabs->tabText(0), tabs->tabText(1),
                                                        tabs->tabText(2), tabs->tabText(3)}));
    }

    // A write that fails says so and leaves the file that was there; a cancelled dialog
    // writes nothing.
    void failedAndCancelledExports() {
        TempDir dir;
        const std::string path = dir.file("keep.csv");
        writeBytes(path, {'o', 'l', 'd'});
        FaultyFileLayer full(FaultyFileLayer::Fault::WriteAfterBytes, 100);
        WindowFixture w(full);
        w.run(QStringLiteral("2000"), QStringLiteral("1"));

        w.dialogs.fileNames = {QString::fromStdString(path)};
        menuItem(w.find("ResultListView"), texts::kSaveCsv)->trigger();
        QCOMPARE(w.dialogs.calls.back().kind, ScriptedDialogs::Kind::Error);
        QCOMPARE(w.dialogs.calls.back().text,
                 qtext(texts::kWriteFailed) + QLatin1Char('\n') + QString::fromStdString(path));
        QCOMPARE(readBytes(path), (std::vector<unsigned char>{'o', 'l', 'd'}));

        w.dialogs.fileNames = {QStringLiteral("/proc/zenoku-test.png")};
        menuItem(w.find("SlumpChart"), texts::kSaveImage)->trigger();
        QCOMPARE(w.dialogs.calls.back().text,
                 qtext(texts::kCannotCreate) + QStringLiteral("\n/proc/zenoku-test.png"));

        const std::size_t asked = w.dialogs.calls.size();
        menuItem(w.find("BListView"), texts::kSaveCsv)->trigger(); // no name: cancelled
        QCOMPARE(w.dialogs.calls.size(), asked + 1);
        QCOMPARE(w.dialogs.calls.back().kind, ScriptedDialogs::Kind::Export);
        QCOMPARE(dir.entries(), std::vector<std::string>{"keep.csv"});
    }
};

ZENOKU_WINDOW_TEST(ExportTests);

} // namespace zenoku::test

#include "ExportTests.moc"
