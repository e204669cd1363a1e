// The pseudocode's variables on the picture: over a table of heaps, every
// frame of every operation at zoom 1, 1.5 and 2, a label never touches a
// box (its outline's ring and its key included), stands inside the picture,
// and names the roots the algorithm is looking at: min and x during a scan,
// x and the root after it in the link loop; none once an operation ends. The
// legend's swatches show the marks they explain, drawn by the picture's code.
#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/Legend.h"
#include "heap/OperationTimeline.h"
#include "heap/PicturePainter.h"
#include "heap/VariableLabels.h"

#include <QTest>

namespace {

bool HasColour(const QImage& image, COLORREF colour)
{
    const QRgb wanted = ToQColor(colour).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted)
                return true;
    return false;
}

} // namespace

class TestVariableLabels : public QObject {
    Q_OBJECT

private slots:
    void neverOverABox_data();
    void neverOverABox();
    void namesTheRootsLookedAt();
    void leftOutWhereItDoesNotFit();
    void legendSwatches();
};

void TestVariableLabels::neverOverABox_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 1.5") << 1.5;
    QTest::newRow("zoom 2") << 2.0;
}

void TestVariableLabels::neverOverABox()
{
    QFETCH(double, scale);
    const QSize interior(1080, 504);
    int labelled = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (int count = 1; count <= kMaxNodes; ++count) {
            for (int op = 0; op < kOperationCount; ++op) {
                CVisualVorant::Seed(seed * 131u + unsigned(count));
                CVisualVorant heap;
                heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
                OperationInput input;
                input.count = count;
                const OperationTimeline timeline = OperationTimeline::Simulate(heap, Operation(op), input);
                for (const TimelineFrame& frame : timeline.Frames()) {
                    CVisualVorant at;
                    frame.state.RestoreInto(at);
                    const std::vector<VariableLabel> labels =
                        VariableLabels(frame.layout, frame.record, at, scale);
                    labelled += int(labels.size());
                    for (const VariableLabel& label : labels) {
                        QVERIFY(!label.device.isEmpty());
                        QVERIFY2(label.device.left() >= 0 && label.device.top() >= 0 &&
                                     label.device.right() < qRound(interior.width() * scale),
                                 qPrintable(label.text));
                        for (const NodeBox& box : frame.layout.boxes)
                            QVERIFY2(!label.device.intersects(PaintedBox(box, scale)),
                                     qPrintable(QStringLiteral("seed %1, %2 nodes, operation %3, step %4: %5 over %6")
                                                    .arg(seed)
                                                    .arg(count)
                                                    .arg(op)
                                                    .arg(frame.record.step)
                                                    .arg(label.text)
                                                    .arg(box.key)));
                    }
                }
            }
        }
    }
    QVERIFY(labelled > 1000);
}

void TestVariableLabels::namesTheRootsLookedAt()
{
    // The union of 0:3 1:5 with 0:7 1:1: merged 0:7 0:3 1:1 1:5.
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:3 1:5")));
    heap.ReplaceList(heap.m_second, MakeList(heap, QStringLiteral("0:7 1:1")));
    OperationInput asTheyStand;
    asTheyStand.listsAsTheyStand = true;
    const OperationTimeline unite = OperationTimeline::Simulate(heap, Operation::Union, asTheyStand);
    const auto names = [](const TimelineFrame& frame) {
        CVisualVorant at;
        frame.state.RestoreInto(at);
        QStringList texts;
        for (const VariableLabel& label : VariableLabels(frame.layout, frame.record, at, 1))
            texts << QStringLiteral("%1=%2").arg(label.text).arg(frame.layout.Find(label.nodeId)->key);
        return texts.join(QLatin1Char(' '));
    };
    QCOMPARE(names(unite.Frame(0)), QString()); // not in the loop yet
    QCOMPARE(names(unite.Frame(1)), QStringLiteral("x=7 y=3"));
    // Three trees of degree 1: the cursor skips the first.
    QCOMPARE(names(unite.Frame(2)), QStringLiteral("x=1 y=5"));
    QCOMPARE(names(unite.Frame(3)), QString()); // finished

    CVisualVorant scanned;
    scanned.ReplaceList(scanned.m_head, MakeList(scanned, QStringLiteral("0:9 1:4 3:-2")));
    const OperationTimeline find = OperationTimeline::Simulate(scanned, Operation::FindMin, OperationInput());
    QCOMPARE(names(find.Frame(0)), QStringLiteral("min, x=9"));
    QCOMPARE(names(find.Frame(1)), QStringLiteral("min, x=4"));
    CVisualVorant smallFirst;
    smallFirst.ReplaceList(smallFirst.m_head, MakeList(smallFirst, QStringLiteral("0:1 1:4")));
    const OperationTimeline first = OperationTimeline::Simulate(smallFirst, Operation::FindMin, OperationInput());
    QCOMPARE(names(first.Frame(1)), QStringLiteral("min=1 x=4"));
    QCOMPARE(names(find.Frame(3)), QString()); // the scan's end finishes find-minimum
}

// Two roots closer than any picture stands them: the second's label fits in
// the space between them with 3 pixels of air on each side, or it is left
// out; it never comes closer to the box on its left.
void TestVariableLabels::leftOutWhereItDoesNotFit()
{
    StepRecord scan;
    scan.kind = StepRecord::Kind::ScanMove;
    scan.operation = Operation::FindMin;
    const CVisualVorant heap;
    const auto layoutWithGap = [](int gap) {
        PictureLayout layout;
        NodeBox left;
        left.id = 1;
        left.box = QRect(QPoint(0, Picture::MainOriginY), QSize(Picture::BoxWidth, Picture::BoxHeight));
        NodeBox right = left;
        right.id = 2;
        right.box.moveLeft(Picture::BoxWidth + gap);
        right.fill = Colors::MinimumFill;
        right.pen = Colors::ScanPen;
        right.penWidth = Colors::ScanPenWidth;
        layout.Add(left);
        layout.Add(right);
        return layout;
    };
    const std::vector<VariableLabel> roomy = VariableLabels(layoutWithGap(200), scan, heap, 1);
    QCOMPARE(int(roomy.size()), 1);
    const int width = roomy.front().device.width();
    // The label and 3 pixels of air on each side.
    const int needed = 3 + width + 3;
    const std::vector<VariableLabel> fits = VariableLabels(layoutWithGap(needed), scan, heap, 1);
    QCOMPARE(int(fits.size()), 1);
    QCOMPARE(fits.front().device.left(), Picture::BoxWidth + 3);
    QVERIFY(VariableLabels(layoutWithGap(needed - 1), scan, heap, 1).empty());
    // At every zoom and any gap: 3 scaled pixels of air to the box on the
    // left whenever the label shows, at least one to the box it names.
    for (double scale : {1.0, 1.5, 2.0}) {
        const PictureLayout probe = layoutWithGap(0);
        const int leftEdge = PaintedBox(probe.boxes[0], scale).right() + 1;
        int shown = 0;
        for (int gap = 0; gap <= 120; ++gap) {
            const PictureLayout layout = layoutWithGap(gap);
            for (const VariableLabel& label : VariableLabels(layout, scan, heap, scale)) {
                ++shown;
                QVERIFY2(label.device.left() - leftEdge >= ScaledEdge(3, scale),
                         qPrintable(QStringLiteral("scale %1, gap %2").arg(scale).arg(gap)));
                QVERIFY(PaintedBox(layout.boxes[1], scale).left() - (label.device.right() + 1) >= 1);
            }
        }
        QVERIFY(shown > 0);
    }
}

void TestVariableLabels::legendSwatches()
{
    for (double scale : {1.0, 2.0}) {
        const std::vector<Legend::Entry> entries = Legend::Entries(scale);
        QCOMPARE(int(entries.size()), 9);
        for (const Legend::Entry& entry : entries) {
            QVERIFY(!entry.text.isEmpty());
            QVERIFY(!entry.swatch.isNull());
            QCOMPARE(entry.swatch.devicePixelRatio(), scale);
            QVERIFY(HasColour(entry.swatch, Colors::OrdinaryPen));
        }
        QVERIFY(HasColour(entries[1].swatch, Colors::MinimumFill));
        QVERIFY(!HasColour(entries[0].swatch, Colors::MinimumFill));
        QVERIFY(HasColour(entries[2].swatch, Colors::ScanPen));
        QVERIFY(!HasColour(entries[1].swatch, Colors::ScanPen));
        // Two boxes one above the other: the swatch is taller than wide.
        QVERIFY(entries[3].swatch.height() > Picture::RowPitch * scale);
        // The label beside its root, in the labels' own colour.
        const QRgb ink = VariableLabelColor().rgb();
        bool labelInk = false;
        const QImage labels = entries[4].swatch.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < labels.height(); ++y)
            for (int x = 0; x < labels.width(); ++x)
                labelInk = labelInk || labels.pixel(x, y) == ink;
        QVERIFY(labelInk);
        // The node operations' own fills, each in its entry alone.
        QVERIFY(HasColour(entries[5].swatch, Colors::RisingFill));
        QVERIFY(HasColour(entries[6].swatch, Colors::MinusInfinityFill));
        QVERIFY(!HasColour(entries[6].swatch, Colors::RisingFill));
        // The marks of choosing a node, drawn by the frame overlay's code
        // around the whole box, each in its entry alone.
        QVERIFY(HasColour(entries[7].swatch, Colors::AnswerFocus));
        QVERIFY(!HasColour(entries[7].swatch, Colors::ChosenRing));
        QVERIFY(HasColour(entries[8].swatch, Colors::ChosenRing));
        QVERIFY(!HasColour(entries[8].swatch, Colors::AnswerFocus));
        // The whole mark inside its swatch: the swatch's edges are background.
        for (int k : {7, 8}) {
            const QImage swatch = entries[k].swatch.convertToFormat(QImage::Format_RGB32);
            const QRgb background = ToQColor(Colors::Background).rgb();
            for (int x = 0; x < swatch.width(); ++x)
                QVERIFY(swatch.pixel(x, 0) == background && swatch.pixel(x, swatch.height() - 1) == background);
            for (int y = 0; y < swatch.height(); ++y)
                QVERIFY(swatch.pixel(0, y) == background && swatch.pixel(swatch.width() - 1, y) == background);
        }
    }
}

QTEST_MAIN(TestVariableLabels)
#include "tst_variablelabels.moc"
