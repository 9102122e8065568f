// Pictures of the three tabs after seeded runs, written into the build folder (the README's
// pictures in docs/ are these).
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>

namespace zenoku::test {

class AnalysisScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void eachTabAfterASeededRun() {
        AnalysisFixture f;
        f.analysis.resize(1000, 760);
        f.main.action("AnalysisTheoryMenu")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&f.analysis));
        f.main.run(QStringLiteral("200000"), QStringLiteral("6"));

        f.find<QComboBox>("LevelBox")->setCurrentText(QStringLiteral("6"));
        f.find<QSpinBox>("PlaysBox")->setValue(8000);
        f.find<QSpinBox>("DaysBox")->setValue(20000);
        f.find<QLineEdit>("SeedEdit")->setText(QStringLiteral("1"));
        f.find<QComboBox>("ExchangeBox")->setCurrentText(QStringLiteral("5.6枚"));
        QVERIFY(f.playDays());
        // Set against level 1, a level-6 run stands out in colour.
        f.analysis.theoryPanel()->setComparedLevel(1);

        for (const auto& [tab, name] :
             {std::pair{AnalysisTab::Theory, "theory"},
              std::pair{AnalysisTab::Estimate, "estimate"}, std::pair{AnalysisTab::Days, "days"}}) {
            f.analysis.showTab(tab);
            QTest::qWait(50);
            const QPixmap picture = f.analysis.grab();
            QVERIFY(!picture.isNull());
            // A picture with the tab's charts and texts drawn is far from one colour.
            const QImage image = picture.toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 7)
                for (int x = 0; x < image.width(); x += 7)
                    colours.insert(image.pixel(x, y));
            QVERIFY(colours.size() > 20);
            QVERIFY(picture.save(
                QStringLiteral(ZENOKU_PICTURE_DIR "/analysis-%1.png").arg(QLatin1String(name))));
        }
    }
};

ZENOKU_WINDOW_TEST(AnalysisScreenshotTest);

} // namespace zenoku::test

#include "ScreenshotTest.moc"
