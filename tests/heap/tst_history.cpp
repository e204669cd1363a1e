// The operation's timeline and the way back through it: every live step is
// the frame computed for it at the start (lists, colours, ids, record,
// picture); after k steps and k steps back the lists, their colours and the
// picture are those of the start; a step back and the same step again give
// exactly the picture of the step alone; the records of an operation match
// what its steps did.
#include "support/DrawnRun.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/Keys.h"
#include "heap/OperationRun.h"
#include "heap/PicturePainter.h"

#include <QImage>
#include <QTest>

#include <vector>

namespace {

const CRect frame{10, 61, 930, 534};
const CSize frameSize{920, 473};

// A client area holding the frame; every drawing lands here.
struct Surface {
    QImage image{940, 540, QImage::Format_RGB32};
    CDC dc{&image};
    Surface() { image.fill(Qt::black); }
    PictureTarget Target() { return {dc, frame, frameSize}; }
};

// Everything a step may change, node ids included.
struct State {
    HeapSnapshot lists;
    QImage picture;
    friend bool operator==(const State&, const State&) = default;
};

State Now(const CVisualVorant& heap, const Surface& surface)
{
    return {HeapSnapshot::Capture(heap), surface.image};
}

// The live engine and the picture on the surface are the run's current
// frame: the same lists, colours and ids, and the frame's layout composed
// gives the frame's interior pixel for pixel.
bool SameAsFrame(const OperationRun& run, const Surface& surface)
{
    const TimelineFrame& frame = run.Current();
    if (!(HeapSnapshot::Capture(run.Heap()) == frame.state))
        return false;
    const QImage interior = surface.image.copy(frame.layout.boxes.empty() ? QRect() : QRect(
        ::frame.left + 1, ::frame.top + 1, frameSize.cx - 2, frameSize.cy - 2));
    const QImage composed = ComposePicture(frame.layout, QSize(frameSize.cx - 2, frameSize.cy - 2), 1,
                                           surface.image.format());
    return frame.layout.boxes.empty() || interior == composed;
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void backAndForth_data();
    void backAndForth();
    void backFromTheEnd();
    void restoreKeepsIdsAndShape();
    void records_data();
    void records();
};

void TestHistory::backAndForth_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("find-min") << int(Operation::FindMin);
    QTest::newRow("delete-min") << int(Operation::DeleteMin);
    QTest::newRow("insert") << int(Operation::Insert);
    QTest::newRow("union") << int(Operation::Union);
    QTest::newRow("decrease-key") << int(Operation::DecreaseKey);
    QTest::newRow("delete") << int(Operation::Delete);
}

void TestHistory::backAndForth()
{
    QFETCH(int, operation);
    for (unsigned seed = 1; seed <= 3; ++seed) {
        for (int count = 1; count <= 16; ++count) {
            const QByteArray where = "seed " + QByteArray::number(seed) + ", count " +
                                     QByteArray::number(count);
            CVisualVorant heap;
            CVisualVorant::Seed(seed * 7919u + unsigned(count));
            heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
            OperationRun run(heap);
            Surface surface;
            OperationInput input;
            input.count = count;
            // Decrease-key and delete: the deepest node of the last tree,
            // its key made the smallest, so that it rises all the way.
            const HeapNode* deepest = heap.m_head;
            while (deepest != nullptr && deepest->next != nullptr)
                deepest = deepest->next;
            while (deepest != nullptr && deepest->child != nullptr)
                deepest = deepest->child;
            if (deepest != nullptr) {
                input.nodeId = deepest->id;
                input.newKey = kMinKey;
            }
            if (StartDrawn(run, Operation(operation), surface.Target(), input) !=
                OperationRun::Outcome::Started)
                continue;
            const OperationTimeline& timeline = run.Timeline();
            QVERIFY2(!run.CanGoBack(), where.constData());

            // Forward to the end, noting each state: each is its frame, and
            // each frame is what the engine's own stepper does on an engine
            // stepped beside it.
            CVisualVorant live;
            HeapSnapshot::Capture(heap).RestoreInto(live);
            Surface liveSurface;
            std::vector<State> states{Now(heap, surface)};
            bool finished = false;
            while (!finished) {
                QVERIFY2(SameAsFrame(run, surface), (where + ", step " +
                                                      QByteArray::number(run.StepIndex())).constData());
                const StepWitness before = Witness(live, Operation(operation));
                finished = StepDrawn(run, surface.Target());
                const bool liveFinished =
                    StepLive(live, Operation(operation), run.StepIndex(), liveSurface.Target());
                const QByteArray step = where + ", step " + QByteArray::number(run.StepIndex());
                QVERIFY2(liveFinished == finished, step.constData());
                QVERIFY2(Describe(before, live, Operation(operation), run.StepIndex(), finished) ==
                             run.LastRecord(),
                         (step + ": record").constData());
                QVERIFY2(HeapSnapshot::Capture(live) == HeapSnapshot::Capture(heap),
                         (step + ": lists and step state").constData());
                QVERIFY2(Now(live, liveSurface) == Now(heap, surface), (step + ": picture").constData());
                states.push_back(Now(heap, surface));
            }
            QVERIFY2(SameAsFrame(run, surface), (where + ", last step").constData());
            const int steps = int(states.size()) - 1;
            QCOMPARE(timeline.Total(), steps);
            QVERIFY2(run.CanGoBack() == (steps > 0), where.constData());

            // Back one at a time: each state before comes back exactly, and the
            // same step taken again gives the same state and picture.
            for (int k = steps; k > 0; --k) {
                GoToDrawn(run, run.StepIndex() - 1, surface.Target());
                QVERIFY2(Now(heap, surface) == states[std::size_t(k - 1)],
                         (where + ", back to " + QByteArray::number(k - 1)).constData());
                QVERIFY2(run.Running() && run.StepIndex() == k - 1, where.constData());
                // A rising key is out of the heap's order, and marked, until
                // it stops: those frames are checked by their states alone.
                const bool rises = Operation(operation) == Operation::DecreaseKey ||
                                   Operation(operation) == Operation::Delete;
                const QString fault = rises ? QString()
                                            : CheckRootList(heap.m_head, false) +
                                                  CheckRootList(heap.m_second, true) +
                                                  CheckMarks(heap) + CheckPositions(heap);
                QVERIFY2(fault.isEmpty(), (where + ": " + fault.toUtf8()).constData());

                QCOMPARE(StepDrawn(run, surface.Target()), k == steps);
                QVERIFY2(Now(heap, surface) == states[std::size_t(k)],
                         (where + ", again to " + QByteArray::number(k)).constData());
                GoToDrawn(run, run.StepIndex() - 1, surface.Target());
            }
            QVERIFY2(!run.CanGoBack(), where.constData());
            QVERIFY2(Now(heap, surface) == states.front(), where.constData());
        }
    }
}

void TestHistory::backFromTheEnd()
{
    // After the finishing step and the window's end of the operation, going
    // back resumes the operation one step before its end.
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:9 1:4 3:-2")));
    OperationRun run(heap);
    Surface surface;
    QCOMPARE(StartDrawn(run, Operation::DeleteMin, surface.Target()), OperationRun::Outcome::Started);
    int steps = 0;
    while (!StepDrawn(run, surface.Target()))
        ++steps;
    run.Finish();
    QVERIFY(!run.Running());
    QCOMPARE(run.RemainingSteps(), 0);
    QVERIFY(run.CanGoBack());

    GoToDrawn(run, 0, surface.Target());
    QVERIFY(run.Running());
    QCOMPARE(run.StepIndex(), 0);
    QCOMPARE(run.LastRecord().kind, StepRecord::Kind::Start);
    QCOMPARE(run.RemainingSteps(), steps + 1);
    QCOMPARE(RootKeys(heap.m_head), QStringLiteral("9 4 -2"));
    QCOMPARE(heap.m_head->fillColor, Colors::MinimumFill);
}

void TestHistory::restoreKeepsIdsAndShape()
{
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:5 2:1 3:-7")));
    heap.ReplaceList(heap.m_second, MakeList(heap, QStringLiteral("1:3")));
    const HeapSnapshot saved = HeapSnapshot::Capture(heap);
    std::vector<int> ids;
    for (HeapNode* node : AllNodes(heap.m_head))
        ids.push_back(node->id);

    CVisualVorant other;
    saved.RestoreInto(other);
    QCOMPARE(HeapSnapshot::Capture(other), saved);
    std::vector<int> restoredIds;
    for (HeapNode* node : AllNodes(other.m_head))
        restoredIds.push_back(node->id);
    QCOMPARE(restoredIds, ids);
    QCOMPARE(CheckRootList(other.m_head, true), QString());
    QCOMPARE(RootKeys(other.m_second), QStringLiteral("3"));
}

void TestHistory::records_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    // Per call: kind letter (S start, M scan move, E scan end, C cut, G merge,
    // L link, N no link), the call's main number (key / subtrees / trees /
    // degree), "*" when it finished the operation.
    QTest::addColumn<QString>("expected");

    QTest::newRow("find-min") << int(Operation::FindMin) << "0:9 1:4 3:-2" << "-"
                              << "S9 M4 M-2 E-2*";
    QTest::newRow("find-min, empty") << int(Operation::FindMin) << "-" << "-" << "S E*";
    QTest::newRow("delete-min, three links") << int(Operation::DeleteMin) << "0:9 1:4 3:-2" << "-"
                                             << "S9 M4 M-2 E-2 C3 G3 L0 L1 L2*";
    QTest::newRow("delete-min, nothing to link") << int(Operation::DeleteMin) << "2:-3" << "-"
                                                 << "S-3 E-3 C2 G2 N*";
    QTest::newRow("delete-min, leaf minimum") << int(Operation::DeleteMin) << "0:-5 1:4" << "-"
                                              << "S-5 M4 E-5 C0*";
    QTest::newRow("insert, carries up") << int(Operation::Insert) << "0:1 1:2 2:3" << "0:0"
                                        << "S0 G1 L0 L1 L2*";
    QTest::newRow("union") << int(Operation::Union) << "0:3" << "0:7" << "S G1 L0*";
}

void TestHistory::records()
{
    QFETCH(int, operation);
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(QString, expected);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, main));
    heap.ReplaceList(heap.m_second, MakeList(heap, second));
    OperationRun run(heap);
    Surface surface;
    OperationInput asTheyStand;
    asTheyStand.listsAsTheyStand = true;
    QCOMPARE(StartDrawn(run, Operation(operation), surface.Target(), asTheyStand),
             OperationRun::Outcome::Started);
    const auto describe = [](const StepRecord& r) {
        QString out;
        switch (r.kind) {
        case StepRecord::Kind::Start:
            out = QStringLiteral("S") + (r.hasNode ? QString::number(r.key) : QString());
            break;
        case StepRecord::Kind::ScanMove:
            out = QStringLiteral("M") + QString::number(r.key);
            break;
        case StepRecord::Kind::ScanEnd:
            out = QStringLiteral("E") + (r.hasNode ? QString::number(r.key) : QString());
            break;
        case StepRecord::Kind::Cut:
            out = QStringLiteral("C") + QString::number(r.subtrees);
            break;
        case StepRecord::Kind::Merge:
            out = QStringLiteral("G") + QString::number(r.secondTrees);
            break;
        case StepRecord::Kind::Link:
            out = QStringLiteral("L") + QString::number(r.degree);
            break;
        case StepRecord::Kind::NoLink:
            out = QStringLiteral("N");
            break;
        case StepRecord::Kind::Exchange:
            out = QStringLiteral("X") + QString::number(r.key);
            break;
        case StepRecord::Kind::OrderHolds:
            out = QStringLiteral("O") + QString::number(r.key);
            break;
        case StepRecord::Kind::ScanStart:
            out = QStringLiteral("B") + QString::number(r.key);
            break;
        }
        return r.finished ? out + QLatin1Char('*') : out;
    };
    QStringList calls{describe(run.LastRecord())};
    const int total = run.RemainingSteps();
    while (!StepDrawn(run, surface.Target()))
        calls << describe(run.LastRecord());
    calls << describe(run.LastRecord());
    QCOMPARE(calls.join(QLatin1Char(' ')), expected);
    QCOMPARE(total, calls.size() - 1);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
