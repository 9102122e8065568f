// A graph that reads its points from the history draws exactly the points the plot's own graph
// draws for the same points with adaptive sampling, lines and markers alike, in any view.

#include "charts/SampledGraph.h"
#include "results/Results.h"

#include <QTest>
#include <map>
#include <random>

using namespace zenoku;

namespace {

/// The plot's own graph, holding the points itself, with its sampling exposed.
class LibraryGraph : public QCPGraph {
public:
    using QCPGraph::QCPGraph;
    QVector<QCPGraphData> line() const { return sample(true); }
    QVector<QCPGraphData> markers() const { return sample(false); }

private:
    QVector<QCPGraphData> sample(bool line) const {
        QCPGraphDataContainer::const_iterator begin, end;
        getVisibleDataBounds(begin, end, QCPDataRange(0, dataCount()));
        QVector<QCPGraphData> out;
        if (begin == end) return out;
        if (line)
            getOptimizedLineData(&out, begin, end);
        else
            getOptimizedScatterData(&out, begin, end);
        return out;
    }
};

/// How the test histories differ from a plain run.
enum class Shape {
    Walk,  ///< medals walk at random, as in a run
    Noisy, ///< medals jump anywhere in ±10000: every pixel column spreads over the whole plot
    Gaps,  ///< as Walk, but the game numbers leap ahead after every thousand games (a foreign
           ///< file), so pixel columns without a point lie between dense ones
};

/// A history of `games` normal games, with a bonus every fifty games or so: a column of
/// entries at one key whose medals climb, the stock stepping up and down, and bells inside
/// it. Some bonuses pay the same medals on every game, so a column of markers can lie flat.
std::shared_ptr<const PlayHistory> walk(std::int32_t games, Shape shape) {
    PlayHistory h;
    std::mt19937 random(12345);
    std::int32_t medals = 0, since = 0;
    for (std::int32_t n = 1; n <= games; ++n) {
        const std::int32_t game = shape == Shape::Gaps ? n + n / 1000 * 4000 : n;
        medals = shape == Shape::Noisy ? static_cast<std::int32_t>(random() % 20001) - 10000
                                       : medals + static_cast<std::int32_t>(random() % 7) - 3;
        const std::int32_t stock = static_cast<std::int32_t>(random() % 5);
        const bool release = random() % 50 == 0;
        const OutcomeCode outcome = release             ? OutcomeCode::BigRelease
                                    : random() % 6 == 0 ? OutcomeCode::Bell
                                                        : OutcomeCode::Miss;
        h.append({++since, medals, game, release ? 1 : 0, codeOf(outcome), 0, 0, stock, 1});
        if (!release) continue;
        const bool flat = random() % 3 == 0;
        for (std::int32_t g = 1; g <= 30; ++g) {
            medals += flat ? 0 : 5;
            h.append({since, medals, game, 1, codeOf(g % 2 ? OutcomeCode::Bell : OutcomeCode::Jac),
                      0, g, stock + (g == 17 ? 9 : 0), 1});
        }
        since = 0;
    }
    return shareHistory(std::move(h));
}

/// The chart data of each test history, built once.
const ChartData& charts(std::int32_t games, Shape shape) {
    static std::map<std::pair<std::int32_t, Shape>, ChartData> built;
    auto [at, added] = built.try_emplace({games, shape});
    if (added) at->second = buildResults(walk(games, shape))->charts;
    return at->second;
}

} // namespace

class SampledGraphTests : public QObject {
    Q_OBJECT
private slots:
    void sameAsLibrary_data() {
        QTest::addColumn<QString>("series");
        QTest::addColumn<int>("games");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("valueShare"); // of the span in view the value axis shows
        struct View {
            const char* name;
            int games;
            double lower, upper, valueShare;
        };
        const View views[] = {
            {"full view", 2'000'000, 1.0, 2'000'000.0, 1.2},
            {"zoomed", 2'000'000, 700'123.4, 912'345.6, 1.2},
            {"zoomed, values cut", 2'000'000, 700'123.4, 912'345.6, 0.3},
            {"past the end", 2'000'000, 1'900'000.0, 2'600'000.0, 1.2},
            {"before the start", 2'000'000, -5000.0, 40'000.0, 1.2},
            {"few points per pixel", 2'000'000, 10'000.0, 11'300.0, 1.2},
            {"fewer points than pixels", 300, 1.0, 300.0, 1.2},
            {"one game in view", 300, 150.2, 150.9, 1.2},
        };
        for (const char* series : {"medal line", "stock line", "bell markers", "noisy medal line",
                                   "noisy bell markers", "gappy medal line", "gappy bell markers"})
            for (const View& v : views)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(series, v.name)))
                    << QString::fromLatin1(series) << v.games << v.lower << v.upper << v.valueShare;
    }
    void sameAsLibrary() {
        QFETCH(QString, series);
        QFETCH(int, games);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, valueShare);
        const Shape shape = series.startsWith(QStringLiteral("noisy"))   ? Shape::Noisy
                            : series.startsWith(QStringLiteral("gappy")) ? Shape::Gaps
                                                                         : Shape::Walk;
        const bool markers = series.endsWith(QStringLiteral("markers"));
        const ChartData& c = charts(games, shape);
        const SeriesPoints& points = markers ? c.markers[static_cast<std::size_t>(Marker::Bell)]
                                     : series == QStringLiteral("stock line") ? c.stockB
                                                                              : c.slump;
        QVERIFY(points.size() > static_cast<std::size_t>(games) / 8);

        QCustomPlot plot;
        plot.resize(597, 217);
        plot.show();
        auto* graph = new SampledGraph(plot.xAxis, plot.yAxis);
        graph->setSeries(std::make_shared<const SeriesPoints>(points));
        auto* library = new LibraryGraph(plot.xAxis, plot.yAxis);
        library->setAdaptiveSampling(true);
        const PointSeries all = points.points();
        QVector<QCPGraphData> data(static_cast<qsizetype>(all.size()));
        for (std::size_t k = 0; k < all.size(); ++k)
            data[static_cast<qsizetype>(k)] = QCPGraphData(all.x[k], all.y[k]);
        library->data()->set(data, true);
        QCOMPARE(graph->dataCount(), library->dataCount());

        plot.xAxis->setRange(lower, upper);
        // The value axis is centred on the points in view.
        const std::size_t n = points.slotCount();
        SeriesPoints::Span span =
            points.span(points.firstKeyAtLeast(lower, 0, n), points.firstKeyAbove(upper, 0, n));
        if (span.empty()) span = points.span();
        const double middle = (span.min + span.max) / 2.0;
        const double half = std::max(1.0, (span.max - span.min) * valueShare / 2);
        plot.yAxis->setRange(middle - half, middle + half);
        plot.replot();

        const QVector<QCPGraphData> expected = markers ? library->markers() : library->line();
        const QVector<QCPGraphData> actual =
            markers ? graph->sampledMarkers() : graph->sampledLine();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype k = 0; k < expected.size(); ++k) {
            if (actual[k].key != expected[k].key || actual[k].value != expected[k].value)
                QFAIL(qPrintable(QStringLiteral("point %1: (%2, %3), the plot's own (%4, %5)")
                                     .arg(k)
                                     .arg(actual[k].key, 0, 'g', 17)
                                     .arg(actual[k].value)
                                     .arg(expected[k].key, 0, 'g', 17)
                                     .arg(expected[k].value)));
        }
    }

    // A few drag zooms into a stretch without points leave the points either side of the view
    // farther apart in pixels than an int counts. With far fewer points than pixels, every
    // point is drawn, as with sampling off (the plot's own graph cannot be asked here: its
    // arithmetic overflows).
    void deepZoomDrawsEveryPoint_data() {
        QTest::addColumn<bool>("markers");
        QTest::addColumn<double>("pixels"); // between the points either side of the view
        for (const bool markers : {false, true})
            for (const double pixels : {1.5e9, 3e9, 1e12})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 pixels apart")
                                             .arg(markers ? "markers" : "medal line")
                                             .arg(pixels)))
                    << markers << pixels;
    }
    void deepZoomDrawsEveryPoint() {
        QFETCH(bool, markers);
        QFETCH(double, pixels);
        // Markers far apart, the view between the first two; the value axis shows the second
        // but not the first.
        SeriesPoints::Builder listed = SeriesPoints::Builder::listed();
        listed.addListed(100, 10);
        listed.addListed(1000, 20);
        listed.addListed(2000, 30);
        const auto points = std::make_shared<const SeriesPoints>(
            markers ? std::move(listed).finish(nullptr, true) : charts(300, Shape::Walk).slump);
        const double before = markers ? 100 : 150, gap = markers ? 900 : 1;

        QCustomPlot plot;
        plot.resize(597, 217);
        plot.show();
        auto* graph = new SampledGraph(plot.xAxis, plot.yAxis);
        graph->setSeries(points);
        if (markers) {
            graph->setLineStyle(QCPGraph::lsNone);
            graph->setScatterStyle(QCPScatterStyle::ssDisc);
        }
        plot.yAxis->setRange(markers ? QCPRange(15, 25) : QCPRange(-100, 100));
        plot.replot();
        const double width = gap * plot.xAxis->axisRect()->width() / pixels;
        plot.xAxis->setRange(before + gap / 2, before + gap / 2 + width);
        plot.replot();

        graph->setAdaptiveSampling(false);
        const QVector<QCPGraphData> expected =
            markers ? graph->sampledMarkers() : graph->sampledLine();
        graph->setAdaptiveSampling(true);
        const QVector<QCPGraphData> actual =
            markers ? graph->sampledMarkers() : graph->sampledLine();
        QCOMPARE(expected.size(), 2);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype k = 0; k < expected.size(); ++k) {
            QCOMPARE(actual[k].key, expected[k].key);
            QCOMPARE(actual[k].value, expected[k].value);
        }
    }

    // The plot's questions about single points and ranges get the answers the plot's own
    // graph gives for the same points.
    void pointQueriesAsLibrary() {
        const auto results = buildResults(walk(5000, Shape::Walk));
        QCustomPlot plot;
        auto* graph = new SampledGraph(plot.xAxis, plot.yAxis);
        graph->setSeries(std::make_shared<const SeriesPoints>(results->charts.slump));
        auto* library = new QCPGraph(plot.xAxis, plot.yAxis);
        const PointSeries all = results->charts.slump.points();
        for (std::size_t k = 0; k < all.size(); ++k)
            library->addData(all.x[k], all.y[k]);

        QCOMPARE(graph->dataCount(), 5000);
        for (int index : {0, 1, 63, 64, 1000, 4999}) {
            QCOMPARE(graph->dataMainKey(index), library->dataMainKey(index));
            QCOMPARE(graph->dataMainValue(index), library->dataMainValue(index));
        }
        for (double key : {-3.0, 1.0, 77.5, 2500.0, 4999.9, 6000.0})
            for (bool expanded : {false, true}) {
                QCOMPARE(graph->findBegin(key, expanded), library->findBegin(key, expanded));
                QCOMPARE(graph->findEnd(key, expanded), library->findEnd(key, expanded));
            }
        bool found = false, libraryFound = false;
        QCOMPARE(graph->getKeyRange(found), library->getKeyRange(libraryFound));
        QCOMPARE(found, libraryFound);
        for (const QCPRange keys : {QCPRange(), QCPRange(100, 900.5)})
            for (QCP::SignDomain sign : {QCP::sdBoth, QCP::sdNegative, QCP::sdPositive}) {
                const QCPRange mine = graph->getValueRange(found, sign, keys);
                const QCPRange theirs = library->getValueRange(libraryFound, sign, keys);
                QCOMPARE(found, libraryFound);
                if (found) QCOMPARE(mine, theirs);
            }

        graph->clearSeries();
        QCOMPARE(graph->dataCount(), 0);
        graph->getKeyRange(found);
        QVERIFY(!found);
    }
};

QTEST_MAIN(SampledGraphTests)
#include "SampledGraphTests.moc"
