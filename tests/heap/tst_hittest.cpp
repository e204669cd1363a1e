#include "heap/HeapNotation.h"
#include "heap/HitTest.h"
#include "heap/PictureLayout.h"
#include "heap/PicturePainter.h"
#include "heap/PictureProbe.h"
#include "heap/VisualVorant.h"

#include <QTest>

// Points of the picture mapped to the node drawn there, from the layout the
// picture is painted from.

namespace {

const QSize Interior(PictureProbe::FrameWidth - 2, PictureProbe::FrameHeight - 2);

struct Pictured {
    CVisualVorant heap;
    PictureLayout layout;
};

// The fullest main list alone, or a heap with a second list below it; one
// root under the scan's 2-pixel outline.
void Set(Pictured& p, bool bothLists)
{
    CVisualVorant::Seed(11);
    p.heap.m_head = p.heap.RandomHeap(16);
    if (bothLists) {
        p.heap.ReplaceList(p.heap.m_head, MakeList(p.heap, "0:3 1:-8 3:20"));
        p.heap.m_second = MakeList(p.heap, "0:1 2:5");
    }
    HeapNode* scanned = p.heap.m_head;
    scanned->penColor = Colors::ScanPen;
    scanned->penWidth = Colors::ScanPenWidth;
    p.layout = LayOut(p.heap, {bothLists, Picture::WideGap});
}

bool IsBackground(const QImage& image, QPoint p)
{
    return (image.pixel(p) | 0xFF000000) == PictureProbe::Rgb(Colors::Background);
}

} // namespace

class TestHitTest : public QObject {
    Q_OBJECT

private slots:
    void boxesAndTheirSurroundings_data();
    void boxesAndTheirSurroundings();
    void hitAreasAreThePaintedBoxes_data();
    void hitAreasAreThePaintedBoxes();
    void topmostBoxWinsAndInvisibleBoxesAreMissed();
};

void TestHitTest::boxesAndTheirSurroundings_data()
{
    QTest::addColumn<bool>("bothLists");
    QTest::newRow("16 nodes") << false;
    QTest::newRow("second list") << true;
}

// Every box's centre and corners name its node, a 2-pixel outline's ring
// too; the pixel beside a 1-pixel outline, the middle of the gap to the right,
// the middle of every line and the empty corner name none.
void TestHitTest::boxesAndTheirSurroundings()
{
    QFETCH(bool, bothLists);
    Pictured p;
    Set(p, bothLists);
    QCOMPARE(int(p.layout.boxes.size()), 16);

    for (const NodeBox& box : p.layout.boxes) {
        const QRect r = box.box;
        for (const QPoint at :
             {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            QCOMPARE(NodeAt(p.layout, at), box.id);
        const QPoint beside = r.topLeft() - QPoint(1, 1);
        QCOMPARE(NodeAt(p.layout, beside), box.penWidth == 2 ? box.id : 0);
        QCOMPARE(NodeAt(p.layout, r.bottomRight() + QPoint(2, 2)), 0);
        QCOMPARE(NodeAt(p.layout, QPoint(r.right() + 28, r.center().y())), 0);
    }
    for (const Segment& line : p.layout.segments)
        QCOMPARE(NodeAt(p.layout, (line.from + line.to) / 2), 0);
    QCOMPARE(NodeAt(p.layout, QPoint(Interior.width() - 1, Interior.height() - 1)), 0);
    QCOMPARE(NodeAt(p.layout, QPoint(-5, -5)), 0);
}

void TestHitTest::hitAreasAreThePaintedBoxes_data()
{
    QTest::addColumn<bool>("bothLists");
    QTest::addColumn<double>("scale");
    QTest::newRow("16 nodes, scale 1") << false << 1.0;
    QTest::newRow("second list, scale 1") << true << 1.0;
    QTest::newRow("16 nodes, scale 1.5") << false << 1.5;
    QTest::newRow("second list, scale 2") << true << 2.0;
}

// Over the whole picture composed at a scale: a device pixel in a fill or
// outline colour names a node, a pixel naming a node is never background.
void TestHitTest::hitAreasAreThePaintedBoxes()
{
    QFETCH(bool, bothLists);
    QFETCH(double, scale);
    Pictured p;
    Set(p, bothLists);
    const QImage image = ComposePicture(p.layout, Interior, scale);

    int hits = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint at(x, y);
            const int id = NodeAtDevicePixel(p.layout, at, scale);
            if (id != 0) {
                ++hits;
                if (IsBackground(image, at))
                    QFAIL(qPrintable(
                        QStringLiteral("(%1, %2) names %3 on white").arg(x).arg(y).arg(id)));
                continue;
            }
            const QRgb pixel = image.pixel(at) | 0xFF000000;
            if (pixel != PictureProbe::Rgb(Colors::Background) &&
                pixel != PictureProbe::Rgb(Colors::OrdinaryPen))
                QFAIL(qPrintable(
                    QStringLiteral("(%1, %2) shows a box and names none").arg(x).arg(y)));
        }
    }
    QVERIFY(hits > 0);
}

// In a layout whose boxes overlap (a transition's in-between state) the
// box painted last names the shared pixels; a box at opacity 0 names none.
void TestHitTest::topmostBoxWinsAndInvisibleBoxesAreMissed()
{
    PictureLayout layout;
    NodeBox first;
    first.id = 1;
    first.box = QRect(10, 10, Picture::BoxWidth, Picture::BoxHeight);
    NodeBox second = first;
    second.id = 2;
    second.box.translate(30, 5);
    layout.Add(first);
    layout.Add(second);
    QCOMPARE(NodeAt(layout, QPoint(45, 20)), 2);
    QCOMPARE(NodeAt(layout, QPoint(15, 20)), 1);
    layout.boxes[1].opacity = 0;
    QCOMPARE(NodeAt(layout, QPoint(45, 20)), 1);
    QCOMPARE(NodeAt(layout, QPoint(80, 20)), 0);
    QCOMPARE(NodeAtDevicePixel(layout, QPoint(31, 31), 1.5), 1); // logical (20, 20)
    QCOMPARE(LogicalPixel(QPoint(14, 15), 1.5), QPoint(9, 10));  // 9 -> [14, 15), 10 -> [15, 17)
}

QTEST_MAIN(TestHitTest)
#include "tst_hittest.moc"
