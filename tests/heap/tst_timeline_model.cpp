// The operation's model without widgets or drawing: the timeline computed at
// an operation's start replays, frame by frame, from any of its frames with
// the protocol's own step; its records, sentences and "next" choices agree
// with the frames; a refused start has no frames; the start draws random
// numbers only where the window's start does. Linked against the model
// library alone, so the model cannot come to depend on Qt Widgets.
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/Narrator.h"
#include "heap/OperationRun.h"
#include "heap/OperationTimeline.h"

#include <QSignalSpy>
#include <QTest>

class TestTimelineModel : public QObject {
    Q_OBJECT

private slots:
    void replaysFromEveryFrame_data();
    void replaysFromEveryFrame();
    void refusedStart();
    void randomNumbersOnlyAtTheStart();
    void cursorMovesToFrames();
};

void TestTimelineModel::replaysFromEveryFrame_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("result");

    QTest::newRow("find-min") << int(Operation::FindMin) << "0:9 1:4 3:-2" << "-" << 3
                              << "Минимум кучи: -2.";
    QTest::newRow("delete-min, three links") << int(Operation::DeleteMin) << "0:9 1:4 3:-2" << "-"
                                             << 8 << "Итог: в куче 10 узлов, минимум -1.";
    QTest::newRow("delete-min, single node") << int(Operation::DeleteMin) << "0:5" << "-" << 2
                                             << "Итог: куча пуста.";
    QTest::newRow("insert, carries up") << int(Operation::Insert) << "0:1 1:2 2:3" << "0:0" << 4
                                        << "Итог: в куче 8 узлов, минимум 0.";
    QTest::newRow("union, three of one degree") << int(Operation::Union) << "0:3 1:5" << "0:7 1:1"
                                                << 3 << "Итог: в куче 6 узлов, минимум 1.";
}

void TestTimelineModel::replaysFromEveryFrame()
{
    QFETCH(int, operation);
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(int, total);
    QFETCH(QString, result);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, main));
    heap.ReplaceList(heap.m_second, MakeList(heap, second));
    OperationInput asTheyStand;
    asTheyStand.listsAsTheyStand = true;
    const Operation op = Operation(operation);
    const HeapSnapshot before = HeapSnapshot::Capture(heap);
    const OperationTimeline timeline = OperationTimeline::Simulate(heap, op, asTheyStand);
    QCOMPARE(timeline.Outcome(), StartOutcome::Started);
    QCOMPARE(timeline.Total(), total);
    QCOMPARE(timeline.Result(), result);
    // The heap the simulation started from is untouched.
    QVERIFY(HeapSnapshot::Capture(heap) == before);

    for (int step = 0; step <= total; ++step) {
        const TimelineFrame& frame = timeline.Frame(step);
        QCOMPARE(frame.record.step, step);
        QCOMPARE(frame.record.finished, step == total);
        QVERIFY(timeline.Sentence(step).startsWith(Narrator::StepPrefix(step, total)));
        // Every box of the layout is a node of the snapshot, with its key.
        CVisualVorant restored;
        frame.state.RestoreInto(restored);
        QCOMPARE(int(frame.layout.boxes.size()),
                 CVisualVorant::NodeCount(restored.m_head) + CVisualVorant::NodeCount(restored.m_second));
        for (const NodeBox& box : frame.layout.boxes)
            QCOMPARE(box.node, nullptr);
        if (step == total) {
            QCOMPARE(timeline.Next(step), nullptr);
            QCOMPARE(CheckRootList(restored.m_head, false), QString());
            break;
        }
        // The next frame is one protocol step from this one, whatever came before.
        const ProtocolCall call = AdvanceOperation(restored, op, step + 1);
        QVERIFY2(call.record == timeline.Frame(step + 1).record, QByteArray::number(step).constData());
        QVERIFY(call.plan == timeline.Frame(step + 1).plan);
        QVERIFY(HeapSnapshot::Capture(restored) == timeline.Frame(step + 1).state);
        QVERIFY(timeline.Next(step) != nullptr && *timeline.Next(step) == call.record);
    }
}

void TestTimelineModel::refusedStart()
{
    CVisualVorant heap;
    const OperationTimeline empty = OperationTimeline::Simulate(heap, Operation::DeleteMin, {});
    QCOMPARE(empty.Outcome(), StartOutcome::RefusedEmpty);
    QVERIFY(empty.Empty());

    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("4:1")));
    const OperationTimeline full = OperationTimeline::Simulate(heap, Operation::Insert, {});
    QCOMPARE(full.Outcome(), StartOutcome::RefusedFull);
    QVERIFY(full.Empty());
}

void TestTimelineModel::randomNumbersOnlyAtTheStart()
{
    // The start of a union draws its two heaps; the steps draw nothing, so
    // the source stands where the start left it.
    CVisualVorant heap;
    OperationInput input;
    input.count = 12;
    CVisualVorant::Seed(5);
    CVisualVorant started;
    const ProtocolCall start = StartOperation(started, Operation::Union, input);
    const unsigned afterStart = CVisualVorant::RandState();
    CVisualVorant::Seed(5);
    const OperationTimeline timeline = OperationTimeline::Simulate(heap, Operation::Union, input);
    QCOMPARE(CVisualVorant::RandState(), afterStart);
    QVERIFY(timeline.Frame(0).record == start.record);
    QCOMPARE(timeline.Frame(timeline.Total()).record.mainNodes, 12);
}

// The cursor: a step, a jump back or forth and a step past the end each make
// the engine exactly a frame; the frame shown follows every move, a repaint
// shows both lists until the next one; an announcement reaches `changed`
// before `settled`.
namespace {
// The same boxes (node pointers left out) and as many segments in the same bounds.
bool SameLayout(const PictureLayout& a, const PictureLayout& b)
{
    if (a.boxes.size() != b.boxes.size() || a.segments.size() != b.segments.size() ||
        a.Bounds() != b.Bounds())
        return false;
    for (std::size_t i = 0; i < a.boxes.size(); ++i) {
        const NodeBox& x = a.boxes[i];
        const NodeBox& y = b.boxes[i];
        if (x.id != y.id || x.key != y.key || x.fill != y.fill || x.pen != y.pen ||
            x.penWidth != y.penWidth || x.box != y.box)
            return false;
    }
    return true;
}
} // namespace

void TestTimelineModel::cursorMovesToFrames()
{
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:9 1:4 3:-2")));
    OperationRun run(heap);
    QCOMPARE(run.Start(Operation::DeleteMin), StartOutcome::Started);
    const OperationTimeline& timeline = run.Timeline();
    const int total = timeline.Total();
    QVERIFY(total > 3);
    const auto atFrame = [&](int step) {
        return run.StepIndex() == step && HeapSnapshot::Capture(heap) == timeline.Frame(step).state &&
               SameLayout(run.Shown(), timeline.Frame(step).layout);
    };
    QVERIFY(atFrame(0));
    QVERIFY(!run.Step());
    QVERIFY(atFrame(1));
    run.GoTo(total - 1);
    QVERIFY(atFrame(total - 1));
    QVERIFY(run.Step());
    QVERIFY(atFrame(total));
    // Past the end: nothing moves.
    QVERIFY(run.Step());
    QVERIFY(atFrame(total));
    run.GoTo(2);
    QVERIFY(atFrame(2) && run.Running() && run.CanGoBack());

    // After a repaint both lists at the wide gap, from the engine as it
    // stands, until the cursor moves.
    heap.ReplaceList(heap.m_second, MakeList(heap, QStringLiteral("0:50")));
    run.Repainted();
    QVERIFY(SameLayout(run.Shown(), LayOut(heap, Picture::Plan{true, Picture::WideGap})));
    QVERIFY(!SameLayout(run.Shown(), timeline.Frame(2).layout));
    run.GoTo(1);
    QVERIFY(atFrame(1));

    QStringList told;
    QObject::connect(&run, &OperationRun::settled, [&] { told << QStringLiteral("settled"); });
    QObject::connect(&run, &OperationRun::changed, [&] { told << QStringLiteral("changed"); });
    run.Announce(StepNews{StepNews::Event::SteppedBack});
    QCOMPARE(told, (QStringList{QStringLiteral("changed"), QStringLiteral("settled")}));

    run.HeapReplaced();
    QVERIFY(timeline.Empty() && !run.Running() && !run.CanGoBack());
}

QTEST_GUILESS_MAIN(TestTimelineModel)
#include "tst_timeline_model.moc"
