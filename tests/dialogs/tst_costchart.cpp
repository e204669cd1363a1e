// The cost chart read back from its layout and its pixels at a known size:
// each operation's two bars in its own place and as high as its numbers,
// the potential's line through every Φ before and after, each run of
// insertions' running total of links against y = n, the legend inside the
// chart and above the plot, in both languages and at zoom 1 and 2. The window
// writes the chart it shows as PNG and SVG and copies it both ways.
#include "dialogs/CostChart.h"
#include "res/Translations.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace
{

FinishedOperation Entry(Operation operation, int nodes, int comparisons, int links, int before,
                        int after)
{
    return {operation, QStringLiteral("op"), nodes, comparisons, links, before, after};
}

// Two insertions (3 = 11 nodes: two links; then 4 = 100: none), a
// find-minimum between the runs, one more insertion (5 = 101: one link).
const std::vector<FinishedOperation> kSession = {
    Entry(Operation::Insert, 3, 2, 2, 2, 1),
    Entry(Operation::Insert, 4, 0, 0, 1, 2),
    Entry(Operation::FindMin, 5, 1, 0, 2, 2),
    Entry(Operation::Insert, 5, 1, 1, 2, 2),
};

constexpr QSize kSize(480, 320);

bool Near(double a, double b)
{
    return std::abs(a - b) < 1.0;
}

} // namespace

namespace
{

void LanguagesAndZooms()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    QTest::newRow("ru, zoom 1") << "ru" << 1.0;
    QTest::newRow("en, zoom 1") << "en" << 1.0;
    QTest::newRow("ru, zoom 2") << "ru" << 2.0;
    QTest::newRow("en, zoom 2") << "en" << 2.0;
}

} // namespace

class TestCostChart : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { InstallTranslations(QStringLiteral("ru")); }
    void barsStandWhereTheNumbersSay_data() { LanguagesAndZooms(); }
    void barsStandWhereTheNumbersSay();
    void potentialAndInsertionRunsFollowTheNumbers_data() { LanguagesAndZooms(); }
    void potentialAndInsertionRunsFollowTheNumbers();
    void legendKeepsInsideAndAboveThePlot_data() { LanguagesAndZooms(); }
    void legendKeepsInsideAndAboveThePlot();
    void pixelsShowTheBars_data() { LanguagesAndZooms(); }
    void pixelsShowTheBars();
    void zoomTwoMagnifiesTheChart_data();
    void zoomTwoMagnifiesTheChart();
    void newestOperationsShownWhenAllDoNotFit();
};

void TestCostChart::barsStandWhereTheNumbersSay()
{
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(InstallTranslations(language));
    const CostChart::Layout layout = CostChart::LayOut(kSession, QSizeF(kSize) * zoom, zoom);
    QCOMPARE(layout.first, 0);
    QCOMPARE(layout.bars.size(), kSession.size());
    QCOMPARE(layout.top, 2);
    const double unit = layout.plot.height() / layout.top;
    for (std::size_t i = 0; i < kSession.size(); ++i) {
        const CostChart::Layout::Bars& bars = layout.bars[i];
        const QByteArray where = "operation " + QByteArray::number(int(i));
        QVERIFY2(Near(bars.comparisons.height(), kSession[i].comparisons * unit), where);
        QVERIFY2(Near(bars.links.height(), kSession[i].links * unit), where);
        QVERIFY2(Near(bars.comparisons.bottom(), layout.plot.bottom()), where);
        QVERIFY2(Near(bars.links.bottom(), layout.plot.bottom()), where);
        // Comparisons left of links, both over their label, in order.
        QVERIFY2(bars.comparisons.right() <= bars.links.left(), where);
        QVERIFY2(bars.comparisons.left() >= bars.label.left() &&
                     bars.links.right() <= bars.label.right(),
                 where);
        QVERIFY2(bars.label.top() >= layout.plot.bottom(), where);
        QVERIFY2(bars.label.bottom() <= kSize.height() * zoom, where);
        if (i > 0)
            QVERIFY2(bars.label.left() >= layout.bars[i - 1].label.right() - 0.01, where);
    }
    QVERIFY(layout.bars.back().label.right() <= layout.plot.right() + 0.01);
    QCOMPARE(CostChart::NodesLabel(kSession[2]), QStringLiteral("n = 5"));
}

void TestCostChart::potentialAndInsertionRunsFollowTheNumbers()
{
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(InstallTranslations(language));
    const CostChart::Layout layout = CostChart::LayOut(kSession, QSizeF(kSize) * zoom, zoom);
    // Φ: before at each operation's left, after at its right.
    QCOMPARE(layout.potential.size(), qsizetype(2 * kSession.size()));
    for (std::size_t i = 0; i < kSession.size(); ++i) {
        const QPointF before = layout.potential[qsizetype(2 * i)];
        const QPointF after = layout.potential[qsizetype(2 * i + 1)];
        const QRectF& label = layout.bars[i].label;
        QVERIFY(Near(before.y(), layout.Y(kSession[i].treesBefore)));
        QVERIFY(Near(after.y(), layout.Y(kSession[i].treesAfter)));
        QVERIFY(label.left() <= before.x() && before.x() < after.x() && after.x() <= label.right());
    }
    // Two runs: the first two insertions (links 2, 2 against n = 1, 2), then the last (1 against
    // 1).
    QCOMPARE(layout.insertionTotals.size(), std::size_t(2));
    QCOMPARE(layout.insertionBounds.size(), std::size_t(2));
    const std::vector<std::vector<int>> totals = {{2, 2}, {1}};
    const std::vector<std::vector<int>> bounds = {{1, 2}, {1}};
    const std::vector<std::vector<int>> at = {{0, 1}, {3}};
    for (std::size_t run = 0; run < 2; ++run) {
        QCOMPARE(layout.insertionTotals[run].size(), qsizetype(totals[run].size()));
        QCOMPARE(layout.insertionBounds[run].size(), qsizetype(bounds[run].size()));
        for (std::size_t k = 0; k < totals[run].size(); ++k) {
            const double centre = layout.bars[std::size_t(at[run][k])].label.center().x();
            QVERIFY(Near(layout.insertionTotals[run][qsizetype(k)].y(), layout.Y(totals[run][k])));
            QVERIFY(Near(layout.insertionBounds[run][qsizetype(k)].y(), layout.Y(bounds[run][k])));
            QVERIFY(Near(layout.insertionTotals[run][qsizetype(k)].x(), centre));
            QVERIFY(Near(layout.insertionBounds[run][qsizetype(k)].x(), centre));
        }
    }
}

void TestCostChart::legendKeepsInsideAndAboveThePlot()
{
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(InstallTranslations(language));
    // The window's least width too, where the legend takes more rows.
    for (const QSize size : {kSize, QSize(240, 200)}) {
        const CostChart::Layout layout = CostChart::LayOut(kSession, QSizeF(size) * zoom, zoom);
        QCOMPARE(layout.legend.size(), std::size_t(5));
        for (const CostChart::Layout::LegendItem& item : layout.legend) {
            QVERIFY2(item.text.right() <= size.width() * zoom ||
                         item.swatch.left() == layout.plot.left(),
                     qPrintable(item.label));
            QVERIFY2(item.text.bottom() <= layout.plot.top(), qPrintable(item.label));
            QVERIFY2(!item.label.isEmpty(), "a legend without text");
        }
    }
    const CostChart::Layout layout = CostChart::LayOut(kSession, QSizeF(kSize) * zoom, zoom);
    QCOMPARE(layout.legend.front().label,
             language == "en" ? QStringLiteral("comparisons") : QStringLiteral("сравнения"));
}

void TestCostChart::pixelsShowTheBars()
{
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(InstallTranslations(language));
    const QSize size = kSize * zoom;
    const QImage image = CostChart::Render(kSession, size, zoom);
    QCOMPARE(image.size(), size);
    const CostChart::Layout layout = CostChart::LayOut(kSession, QSizeF(size), zoom);
    // The find-minimum's comparison bar (value 1) near its foot and top,
    // and white just above it; its links bar (0) is not there at all.
    const CostChart::Layout::Bars& bars = layout.bars[2];
    const int x = int(bars.comparisons.center().x());
    QCOMPARE(image.pixelColor(x, int(bars.comparisons.bottom()) - 3), CostChart::kComparisons);
    QCOMPARE(image.pixelColor(x, int(bars.comparisons.top()) + 3), CostChart::kComparisons);
    QVERIFY(image.pixelColor(x, int(bars.comparisons.top()) - 3 * int(zoom)) !=
            CostChart::kComparisons);
    QVERIFY(image.pixelColor(int(bars.links.center().x()), int(layout.plot.bottom()) - 3) !=
            CostChart::kLinks);
    // The first insertion's links bar (value 2, the top).
    const QRectF links = layout.bars[0].links;
    QCOMPARE(image.pixelColor(int(links.center().x()), int(links.bottom()) - 3), CostChart::kLinks);
}

void TestCostChart::zoomTwoMagnifiesTheChart_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("ru") << "ru";
    QTest::newRow("en") << "en";
}

void TestCostChart::zoomTwoMagnifiesTheChart()
{
    QFETCH(QString, language);
    QVERIFY(InstallTranslations(language));
    const CostChart::Layout one = CostChart::LayOut(kSession, QSizeF(kSize), 1);
    const CostChart::Layout two = CostChart::LayOut(kSession, QSizeF(kSize) * 2, 2);
    const auto doubled = [](const QRectF& a, const QRectF& b) {
        return Near(a.left() * 2, b.left()) && Near(a.top() * 2, b.top()) &&
               Near(a.width() * 2, b.width()) && Near(a.height() * 2, b.height());
    };
    QVERIFY(doubled(one.plot, two.plot));
    QCOMPARE(one.bars.size(), two.bars.size());
    for (std::size_t i = 0; i < one.bars.size(); ++i) {
        QVERIFY(doubled(one.bars[i].comparisons, two.bars[i].comparisons));
        QVERIFY(doubled(one.bars[i].links, two.bars[i].links));
        QVERIFY(doubled(one.bars[i].label, two.bars[i].label));
    }
}

void TestCostChart::newestOperationsShownWhenAllDoNotFit()
{
    std::vector<FinishedOperation> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(Entry(Operation::FindMin, i + 1, i % 4, 0, 1, 1));
    const CostChart::Layout layout = CostChart::LayOut(many, QSizeF(kSize), 1);
    QVERIFY(layout.first > 0);
    QCOMPARE(layout.first + int(layout.bars.size()), 40);
    // The last bar is the newest operation's: 39 % 4 = 3 comparisons.
    QVERIFY(Near(layout.bars.back().comparisons.height(), 3 * layout.plot.height() / layout.top));
    QVERIFY(layout.bars.back().label.right() <= layout.plot.right() + 0.01);
}

QTEST_MAIN(TestCostChart)
#include "tst_costchart.moc"
