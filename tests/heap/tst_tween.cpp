// The pictures between two steps: for every step (and its way back) of every
// operation, the first picture of the tween is the picture before the step
// and the last the picture after it, pixel for pixel; halfway, every node
// that stays is halfway along its straight path and shows its new colours,
// lines keep their ends on the boxes that stay; nodes that leave are half
// faded in their places a quarter of the way, nodes that arrive three
// quarters of the way, and so do the lines that leave and arrive with them.
#include "support/DrawnRun.h"
#include "heap/HeapNotation.h"
#include "heap/LayoutTween.h"
#include "heap/OperationRun.h"
#include "heap/PicturePainter.h"

#include <QImage>
#include <QTest>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

const CRect frame{10, 61, 930, 534};
const CSize frameSize{920, 473};
const QSize interior{918, 471};

struct Surface {
    QImage image{940, 540, QImage::Format_RGB32};
    CDC dc{&image};
    PictureTarget Target() { return {dc, frame, frameSize}; }
    // The frame's interior as the engine drew it.
    QImage Picture() const { return image.copy(frame.left + 1, frame.top + 1, 918, 471); }
};

// One picture of a run: its layout and the pixels the engine drew.
struct Shown {
    PictureLayout layout;
    QImage picture;
};

QImage Composed(const PictureLayout& layout)
{
    return ComposePicture(layout, interior, 1);
}

bool Close(int a, int b)
{
    return std::abs(a - b) <= 1;
}

// Ends of `segment` relative to its boxes in `layout` (0, 0 for the list's start).
QPoint Offset(const PictureLayout& layout, QPoint end, int id)
{
    const NodeBox* box = id != 0 ? layout.Find(id) : nullptr;
    return box != nullptr ? end - box->box.topLeft() : QPoint();
}

const Segment* FindSegment(const PictureLayout& layout, int fromId, int toId)
{
    for (const Segment& segment : layout.segments) {
        if (segment.fromId == fromId && segment.toId == toId)
            return &segment;
    }
    return nullptr;
}

struct Seen {
    int moved = 0;
    int left = 0;
    int arrived = 0;
    int linesLeft = 0;
    int linesArrived = 0;
};

// Lines in `frame` of the tween from `a` to `b` keep their ends on the boxes
// that stay: a line in both pictures whose ends sit at the same places on
// their boxes before and after sits there on the moving boxes, and a line
// that comes or goes rides on them as it sat in its own picture.
QString CheckLines(const PictureLayout& a, const PictureLayout& b, const PictureLayout& frame)
{
    auto stays = [&](int id) { return id != 0 && a.Find(id) && b.Find(id); };
    for (const Segment& line : frame.segments) {
        const Segment* from = FindSegment(a, line.fromId, line.toId);
        const Segment* to = FindSegment(b, line.fromId, line.toId);
        const QString which = QStringLiteral("line %1-%2").arg(line.fromId).arg(line.toId);
        if (from == nullptr || to == nullptr) {
            const PictureLayout& own = from != nullptr ? a : b;
            const Segment* mine = from != nullptr ? from : to;
            if ((stays(line.fromId) &&
                 Offset(frame, line.from, line.fromId) != Offset(own, mine->from, line.fromId)) ||
                (stays(line.toId) &&
                 Offset(frame, line.to, line.toId) != Offset(own, mine->to, line.toId)))
                return which + QStringLiteral(" comes or goes off its boxes");
            continue;
        }
        const QPoint s0 = Offset(a, from->from, line.fromId);
        const QPoint e0 = Offset(a, from->to, line.toId);
        if (stays(line.fromId) && s0 == Offset(b, to->from, line.fromId) &&
            Offset(frame, line.from, line.fromId) != s0)
            return which + QStringLiteral(" leaves its upper box");
        if (stays(line.toId) && e0 == Offset(b, to->to, line.toId) &&
            Offset(frame, line.to, line.toId) != e0)
            return which + QStringLiteral(" leaves its lower box");
    }
    return {};
}

// Nodes only in `gone` (the picture before, or after) show in `frame` half
// faded in their places; nodes only in `other` do not show.
QString CheckFading(const PictureLayout& gone, const PictureLayout& other,
                    const PictureLayout& frame, int& count)
{
    for (const NodeBox& box : gone.boxes) {
        if (other.Find(box.id) != nullptr)
            continue;
        const NodeBox* shown = frame.Find(box.id);
        if (shown == nullptr || !(shown->opacity > 0.4 && shown->opacity < 0.6) ||
            shown->box != box.box)
            return QStringLiteral("node %1 (key %2) does not fade in its place")
                .arg(box.id)
                .arg(box.key);
        ++count;
    }
    for (const NodeBox& box : frame.boxes) {
        if (gone.Find(box.id) == nullptr && other.Find(box.id) == nullptr)
            return QStringLiteral("node %1 belongs to neither picture").arg(box.id);
        if (gone.Find(box.id) == nullptr && box.opacity != 1)
            return QStringLiteral("node %1 fades at the wrong time").arg(box.id);
    }
    return {};
}

// Lines only in `gone` (the picture before, or after) show in `frame` half
// as opaque as in their own picture; lines only in `other` do not show yet
// (or any more).
QString CheckLineFading(const PictureLayout& gone, const PictureLayout& other, const PictureLayout& frame,
                        int& count)
{
    for (const Segment& line : gone.segments) {
        if (FindSegment(other, line.fromId, line.toId) != nullptr)
            continue;
        const Segment* shown = FindSegment(frame, line.fromId, line.toId);
        if (shown == nullptr || !(shown->opacity > 0.4 * line.opacity && shown->opacity < 0.6 * line.opacity))
            return QStringLiteral("line %1-%2 is not half faded (opacity %3)")
                .arg(line.fromId)
                .arg(line.toId)
                .arg(shown != nullptr ? shown->opacity : 0.0);
        ++count;
    }
    for (const Segment& line : frame.segments) {
        if (FindSegment(gone, line.fromId, line.toId) == nullptr)
            return QStringLiteral("line %1-%2 shows at the wrong time").arg(line.fromId).arg(line.toId);
    }
    return {};
}

// A frame shows every node and every line (by its ends) at most once: one
// that stays is not also drawn as leaving or arriving. A line in both
// pictures shows in every frame.
QString CheckOnce(const PictureLayout& a, const PictureLayout& b, const PictureLayout& frame)
{
    for (const Segment& line : a.segments) {
        if (FindSegment(b, line.fromId, line.toId) != nullptr &&
            FindSegment(frame, line.fromId, line.toId) == nullptr)
            return QStringLiteral("line %1-%2 stays, yet is missing").arg(line.fromId).arg(line.toId);
    }
    std::set<int> nodes;
    for (const NodeBox& box : frame.boxes) {
        if (!nodes.insert(box.id).second)
            return QStringLiteral("node %1 shows twice").arg(box.id);
    }
    std::set<std::pair<int, int>> lines;
    for (const Segment& line : frame.segments) {
        if (!lines.insert({line.fromId, line.toId}).second)
            return QStringLiteral("line %1-%2 shows twice").arg(line.fromId).arg(line.toId);
    }
    return {};
}

// Checks the tween from `a` to `b`; counts what moved, left and arrived.
QString CheckTween(const Shown& a, const Shown& b, Seen& seen)
{
    const LayoutTween tween(a.layout, b.layout);
    if (Composed(tween.At(0)) != a.picture)
        return QStringLiteral("the first picture is not the picture before");
    if (Composed(tween.At(1)) != b.picture)
        return QStringLiteral("the last picture is not the picture after");

    // Halfway: only the nodes that stay, halfway along their paths, new look.
    const PictureLayout half = tween.At(0.5);
    const PictureLayout early = tween.At(0.1);
    for (const NodeBox& box : half.boxes) {
        const NodeBox* from = a.layout.Find(box.id);
        const NodeBox* to = b.layout.Find(box.id);
        const QString node = QStringLiteral("node %1 (key %2): ").arg(box.id).arg(box.key);
        if (from == nullptr || to == nullptr)
            return node + QStringLiteral("comes or goes, yet shows halfway");
        const QPoint o = from->box.topLeft();
        const QPoint n = to->box.topLeft();
        const QPoint m = box.box.topLeft();
        if (!Close(2 * m.x(), o.x() + n.x()) || !Close(2 * m.y(), o.y() + n.y()) ||
            box.box.size() != to->box.size())
            return node + QStringLiteral("not halfway along its path");
        if (box.fill != to->fill || box.pen != to->pen || box.penWidth != to->penWidth ||
            box.key != to->key || box.opacity != 1)
            return node + QStringLiteral("does not show its new look halfway");
        const NodeBox* start = early.Find(box.id);
        if (start == nullptr || start->fill != from->fill || start->pen != from->pen)
            return node + QStringLiteral("does not show its old look early on");
        // Eased: a tenth of the time covers much less than a tenth of the way.
        const QPoint travelled = start->box.topLeft() - o;
        if ((n - o).manhattanLength() >= 40 &&
            travelled.manhattanLength() * 20 > (n - o).manhattanLength())
            return node + QStringLiteral("starts too fast for an eased motion");
        if (o != n)
            ++seen.moved;
    }
    int staying = 0;
    for (const NodeBox& box : a.layout.boxes)
        staying += b.layout.Find(box.id) != nullptr;
    if (int(half.boxes.size()) != staying)
        return QStringLiteral("a node that stays is missing halfway");

    // What leaves fades out in the first half, what arrives in the second.
    const PictureLayout quarter = tween.At(0.25);
    const PictureLayout threeQuarters = tween.At(0.75);
    QString fault = CheckFading(a.layout, b.layout, quarter, seen.left) +
                    CheckFading(b.layout, a.layout, threeQuarters, seen.arrived) +
                    CheckLineFading(a.layout, b.layout, quarter, seen.linesLeft) +
                    CheckLineFading(b.layout, a.layout, threeQuarters, seen.linesArrived);
    for (const PictureLayout* frame : {&early, &quarter, &half, &threeQuarters})
        fault += CheckLines(a.layout, b.layout, *frame) + CheckOnce(a.layout, b.layout, *frame);
    return fault;
}

} // namespace

class TestTween : public QObject {
    Q_OBJECT

private slots:
    void everyStep_data();
    void everyStep();
    void easing();
};

void TestTween::everyStep_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<bool>("comesAndGoes"); // some node leaves or arrives
    QTest::newRow("find-min") << int(Operation::FindMin) << "0:9 1:4 3:-2" << false;
    QTest::newRow("delete-min of a big tree") << int(Operation::DeleteMin) << "0:9 1:4 3:-2" << true;
    QTest::newRow("delete-min of a lone root") << int(Operation::DeleteMin) << "0:1 2:5" << true;
    QTest::newRow("insert, carries") << int(Operation::Insert) << "0:9 1:4 2:7" << true;
    QTest::newRow("insert into one node") << int(Operation::Insert) << "0:3" << true;
    QTest::newRow("union of new heaps") << int(Operation::Union) << "" << true;
}

void TestTween::everyStep()
{
    QFETCH(int, operation);
    QFETCH(QString, heap);
    QFETCH(bool, comesAndGoes);

    for (unsigned seed : {1u, 2u, 3u}) {
        CVisualVorant engine;
        CVisualVorant::Seed(seed);
        engine.ReplaceList(engine.m_head, heap.isEmpty() ? engine.RandomHeap(9)
                                                         : MakeList(engine, heap));
        Surface surface;
        engine.DrawBothHeaps(surface.dc, frame, frameSize);
        std::vector<Shown> shown{{LayOut(engine, {true, Picture::WideGap}), surface.Picture()}};

        OperationRun run(engine);
        OperationInput input;
        input.count = 16; // a union of 16 nodes: the largest picture
        QCOMPARE(StartDrawn(run, Operation(operation), surface.Target(), input),
                 OperationRun::Outcome::Started);
        shown.push_back({LayOut(engine, run.CurrentPlan()), surface.Picture()});
        for (bool finished = false; !finished;) {
            finished = StepDrawn(run, surface.Target());
            shown.push_back({LayOut(engine, run.CurrentPlan()), surface.Picture()});
        }

        Seen seen;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            const QByteArray where = "seed " + QByteArray::number(seed) + ", step " +
                                     QByteArray::number(int(i) - 1);
            QString fault = CheckTween(shown[i - 1], shown[i], seen);
            QVERIFY2(fault.isEmpty(), (where + ": " + fault.toUtf8()).constData());
            fault = CheckTween(shown[i], shown[i - 1], seen);
            QVERIFY2(fault.isEmpty(), (where + " back: " + fault.toUtf8()).constData());
        }
        QVERIFY(seen.moved > 0 || Operation(operation) == Operation::FindMin);
        // Backwards every departure is an arrival: both directions count.
        QCOMPARE(seen.left > 0, comesAndGoes);
        QCOMPARE(seen.arrived > 0, comesAndGoes);
        QCOMPARE(seen.linesLeft > 0, comesAndGoes);
        QCOMPARE(seen.linesArrived > 0, comesAndGoes);
    }
}

void TestTween::easing()
{
    QCOMPARE(LayoutTween::Eased(0), 0.0);
    QCOMPARE(LayoutTween::Eased(0.5), 0.5);
    QCOMPARE(LayoutTween::Eased(1), 1.0);
    QVERIFY(LayoutTween::Eased(0.2) < 0.2 && LayoutTween::Eased(0.8) > 0.8);
    QCOMPARE(LayoutTween::Eased(-1), 0.0);
    QCOMPARE(LayoutTween::Eased(2), 1.0);
}

QTEST_MAIN(TestTween)
#include "tst_tween.moc"
