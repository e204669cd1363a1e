// What each step of an operation costs, against tables worked by hand: the
// scan compares each root after the first with the minimum so far, a link
// compares two keys and links two trees, a rising key compares with each
// parent it meets (the last one too when it stops below the root), a
// delete's −∞ rises without comparing. Inserting into n nodes links as often
// as n has trailing ones in binary, every link takes one tree away, and an
// insertion's amortised cost (1 + links + the change of the number of trees)
// is 2 whatever n. Linked against the model alone.
#include "heap/HeapNotation.h"
#include "heap/OperationTimeline.h"
#include "heap/StepCost.h"

#include <QTest>

namespace {

OperationTimeline Simulated(CVisualVorant& heap, Operation operation, OperationInput input = {})
{
    input.listsAsTheyStand = operation == Operation::Union;
    return OperationTimeline::Simulate(heap, operation, input);
}

int TrailingOnes(int n)
{
    int ones = 0;
    for (; n & 1; n >>= 1)
        ++ones;
    return ones;
}

int Trees(int n)
{
    int trees = 0;
    for (; n != 0; n >>= 1)
        trees += n & 1;
    return trees;
}

} // namespace

class TestStepCost : public QObject {
    Q_OBJECT

private slots:
    void insertionIsABinaryCounter();
    void findMinimumComparesAllButTheFirst_data();
    void findMinimumComparesAllButTheFirst();
    void everyLinkTakesOneTreeAway();
    void risingKeyComparesWithEachParentItMeets_data();
    void risingKeyComparesWithEachParentItMeets();
    void deletesMarkRisesWithoutComparing();
};

void TestStepCost::insertionIsABinaryCounter()
{
    CVisualVorant::Seed(3);
    for (int n = 1; n <= 15; ++n) {
        CVisualVorant heap;
        heap.ReplaceList(heap.m_head, heap.RandomHeap(n));
        OperationInput input;
        input.insertKey = 0;
        const OperationTimeline timeline = Simulated(heap, Operation::Insert, input);
        const QByteArray where = "n = " + QByteArray::number(n);
        const StepCounts total = timeline.Totals();
        QVERIFY2(total.links == TrailingOnes(n), where.constData());
        QVERIFY2(total.comparisons == total.links, where.constData()); // one per link, no scan
        QVERIFY2(timeline.TreesBefore() == Trees(n), where.constData());
        QVERIFY2(total.trees == Trees(n + 1), where.constData());
        const int actual = 1 + total.links;
        QVERIFY2(actual + total.trees - timeline.TreesBefore() == 2, where.constData());
    }
}

void TestStepCost::findMinimumComparesAllButTheFirst_data()
{
    QTest::addColumn<QString>("heap");
    QTest::addColumn<int>("comparisons");
    QTest::newRow("one root") << "3:4" << 0;
    QTest::newRow("two roots") << "0:9 2:1" << 1;
    QTest::newRow("four roots, minimum last") << "0:5 1:3 2:9 3:1" << 3;
    QTest::newRow("four roots, equal keys") << "0:2 1:2 2:2 3:2" << 3;
}

void TestStepCost::findMinimumComparesAllButTheFirst()
{
    QFETCH(QString, heap);
    QFETCH(int, comparisons);
    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeList(engine, heap));
    const OperationTimeline timeline = Simulated(engine, Operation::FindMin);
    QCOMPARE(timeline.Totals().comparisons, comparisons);
    QCOMPARE(timeline.Totals().links, 0);
    QCOMPARE(timeline.Counts(0), (StepCounts{0, 0, comparisons + 1}));
    for (int step = 0; step <= timeline.Total(); ++step)
        QCOMPARE(timeline.Counts(step).trees, comparisons + 1);
}

void TestStepCost::everyLinkTakesOneTreeAway()
{
    CVisualVorant::Seed(11);
    for (int round = 0; round < 40; ++round) {
        CVisualVorant heap;
        const int first = 1 + round % 8;
        const int second = 1 + (round * 5) % 8;
        heap.ReplaceList(heap.m_head, heap.RandomHeap(first));
        heap.ReplaceList(heap.m_second, heap.RandomHeap(second));
        const OperationTimeline timeline = Simulated(heap, Operation::Union);
        const QByteArray where = QByteArray::number(first) + " + " + QByteArray::number(second);
        QVERIFY2(timeline.TreesBefore() == Trees(first) + Trees(second), where.constData());
        QVERIFY2(timeline.Totals().links == timeline.TreesBefore() - timeline.Totals().trees,
                 where.constData());
        QVERIFY2(timeline.Totals().trees == Trees(first + second), where.constData());
        for (int step = 1; step <= timeline.Total(); ++step) {
            const StepCounts now = timeline.Counts(step);
            QVERIFY2(now.trees == timeline.Counts(step - 1).trees - now.links, where.constData());
        }
    }
    // Delete-minimum: the links are the trees after the cut less the trees at the end.
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:9 1:4 3:-2")));
    const OperationTimeline deleted = Simulated(heap, Operation::DeleteMin);
    int cut = 0;
    while (deleted.Frame(cut).record.kind != StepRecord::Kind::Cut)
        ++cut;
    QCOMPARE(deleted.Counts(cut).trees, 2 + 3);
    QCOMPARE(deleted.Totals().links, 5 - deleted.Totals().trees);
    // The scan before the cut: three roots, two comparisons.
    QCOMPARE(deleted.CountsSoFar(cut).comparisons, 2);
}

void TestStepCost::risingKeyComparesWithEachParentItMeets_data()
{
    // "3:10": 10 at the root, then 11, 12 and 13 down its first branch.
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("comparisons");
    QTest::addColumn<int>("exchanges");
    QTest::newRow("to the root") << 5 << 3 << 3;
    QTest::newRow("stops below the root (equal keys)") << 11 << 2 << 1;
    QTest::newRow("stops at once") << 12 << 1 << 0;
}

void TestStepCost::risingKeyComparesWithEachParentItMeets()
{
    QFETCH(int, to);
    QFETCH(int, comparisons);
    QFETCH(int, exchanges);
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("3:10")));
    OperationInput input;
    input.nodeId = heap.NodeWithKey(13)->id;
    input.newKey = to;
    const OperationTimeline timeline = Simulated(heap, Operation::DecreaseKey, input);
    QCOMPARE(timeline.Totals().comparisons, comparisons);
    QCOMPARE(timeline.Totals().links, 0);
    int exchanged = 0;
    for (const TimelineFrame& frame : timeline.Frames())
        exchanged += frame.record.kind == StepRecord::Kind::Exchange ? 1 : 0;
    QCOMPARE(exchanged, exchanges);
}

void TestStepCost::deletesMarkRisesWithoutComparing()
{
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:3 3:10")));
    OperationInput input;
    input.nodeId = heap.NodeWithKey(13)->id;
    const OperationTimeline timeline = Simulated(heap, Operation::Delete, input);
    int step = 1;
    for (; timeline.Frame(step).record.kind == StepRecord::Kind::Exchange; ++step)
        QCOMPARE(timeline.Counts(step).comparisons, 0);
    QCOMPARE(step, 4); // three exchanges up to the root
    // Then delete-minimum's scan of two roots (−∞ the first: one comparison)
    // and its links; nothing else compares.
    int links = 0;
    for (int k = step; k <= timeline.Total(); ++k)
        links += timeline.Counts(k).links;
    QCOMPARE(timeline.Totals().comparisons, 1 + links);
}

QTEST_GUILESS_MAIN(TestStepCost)
#include "tst_stepcost.moc"
