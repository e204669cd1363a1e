// The operations the cost chart lists, followed through the run as the main
// window moves it: an operation enters at its finishing step and not before,
// going back into it takes it out (and only it), ending it again puts it back
// once, and a new heap empties the list. Each entry's counts are checked
// against heaps worked by hand.
#include "heap/CostSession.h"
#include "heap/HeapNotation.h"
#include "heap/Narrator.h"
#include "heap/OperationRun.h"
#include "heap/StepNews.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

// The main window's moves, each announced as it announces them.
void Start(OperationRun& run, Operation operation, int insertKey = 0)
{
    OperationInput input;
    input.insertKey = insertKey;
    input.listsAsTheyStand = operation == Operation::Union;
    QCOMPARE(run.Start(operation, input), OperationRun::Outcome::Started);
    run.Announce({StepNews::Event::Started});
}

bool Step(OperationRun& run)
{
    StepNews news{StepNews::Event::Stepped};
    news.finished = run.Step();
    if (news.finished)
        run.Finish();
    run.Announce(news);
    return news.finished;
}

void RunToEnd(OperationRun& run)
{
    while (!Step(run)) {
    }
}

void GoBack(OperationRun& run, int step)
{
    run.GoTo(step);
    run.Announce({StepNews::Event::SteppedBack});
}

void NewHeap(OperationRun& run, CVisualVorant& heap, const QString& notation)
{
    heap.ReplaceList(heap.m_head, MakeList(heap, notation));
    heap.ReplaceList(heap.m_second, nullptr);
    run.HeapReplaced();
    run.Announce({StepNews::Event::HeapReplaced});
}

// Fifteen nodes in four trees (binary 1111).
const QString kFifteen = QStringLiteral("0:5 1:3 2:9 3:1");

} // namespace

Q_DECLARE_METATYPE(FinishedOperation)

class TestCostSession : public QObject
{
    Q_OBJECT

private slots:
    void entryOfEachOperation_data();
    void entryOfEachOperation();
    void enterOnlyAtTheirEnd();
    void steppingBackTakesTheOperationOut_data();
    void steppingBackTakesTheOperationOut();
    void newHeapEmptiesIt();
};

void TestCostSession::entryOfEachOperation_data()
{
    QTest::addColumn<QString>("heap");
    QTest::addColumn<int>("operation");
    QTest::addColumn<FinishedOperation>("entry");
    // Inserting into 1111: four links, each one comparison; four trees become one.
    QTest::newRow("insertion carries through four trees")
        << kFifteen << int(Operation::Insert)
        << FinishedOperation{
               Operation::Insert, Narrator::OperationName(Operation::Insert), 15, 4, 4, 4, 1};
    // The scan compares the three roots after the first; the trees stay.
    QTest::newRow("find-minimum")
        << kFifteen << int(Operation::FindMin)
        << FinishedOperation{
               Operation::FindMin, Narrator::OperationName(Operation::FindMin), 15, 3, 0, 4, 4};
    // 11 nodes in three trees; the scan's two comparisons, then the minimum's
    // three children meet the two other trees: 10 nodes (1010) in two trees
    // after three links.
    QTest::newRow("delete-minimum")
        << QStringLiteral("0:9 1:4 3:-2") << int(Operation::DeleteMin)
        << FinishedOperation{
               Operation::DeleteMin, Narrator::OperationName(Operation::DeleteMin), 11, 5, 3, 3, 2};
}

void TestCostSession::entryOfEachOperation()
{
    QFETCH(QString, heap);
    QFETCH(int, operation);
    QFETCH(FinishedOperation, entry);
    CVisualVorant engine;
    OperationRun run(engine);
    CostSession session(run);
    NewHeap(run, engine, heap);
    Start(run, Operation(operation));
    RunToEnd(run);
    QCOMPARE(session.Operations().size(), std::size_t(1));
    const FinishedOperation& got = session.Operations().front();
    QCOMPARE(got.name, entry.name);
    QCOMPARE(got.nodes, entry.nodes);
    QCOMPARE(got.comparisons, entry.comparisons);
    QCOMPARE(got.links, entry.links);
    QCOMPARE(got.treesBefore, entry.treesBefore);
    QCOMPARE(got.treesAfter, entry.treesAfter);
    QCOMPARE(got.operation, entry.operation);
}

void TestCostSession::enterOnlyAtTheirEnd()
{
    CVisualVorant engine;
    OperationRun run(engine);
    CostSession session(run);
    QSignalSpy changes(&session, &CostSession::changed);
    NewHeap(run, engine, kFifteen);
    Start(run, Operation::Insert);
    while (run.StepIndex() + 1 < run.Timeline().Total()) {
        Step(run);
        QVERIFY(session.Operations().empty());
    }
    QVERIFY(Step(run));
    QCOMPARE(session.Operations().size(), std::size_t(1));
    QCOMPARE(changes.count(), 1);
    // The next operation starts from what the first left: 16 nodes in one tree.
    Start(run, Operation::FindMin);
    QCOMPARE(session.Operations().size(), std::size_t(1));
    RunToEnd(run);
    QCOMPARE(session.Operations().size(), std::size_t(2));
    QCOMPARE(session.Operations().back().operation, Operation::FindMin);
    QCOMPARE(session.Operations().back().nodes, 16);
    QCOMPARE(session.Operations().back().treesBefore, 1);
    QCOMPARE(session.Operations().front().operation, Operation::Insert);
    // A refusal changes nothing.
    run.Announce({StepNews::Event::Refused});
    QCOMPARE(session.Operations().size(), std::size_t(2));
}

void TestCostSession::steppingBackTakesTheOperationOut_data()
{
    QTest::addColumn<int>("backBy"); // steps back from the end; -1: to the first picture
    QTest::newRow("one step back") << 1;
    QTest::newRow("back to the first picture") << -1;
}

void TestCostSession::steppingBackTakesTheOperationOut()
{
    QFETCH(int, backBy);
    CVisualVorant engine;
    OperationRun run(engine);
    CostSession session(run);
    NewHeap(run, engine, kFifteen);
    Start(run, Operation::Insert);
    RunToEnd(run);
    Start(run, Operation::FindMin);
    RunToEnd(run);
    QCOMPARE(session.Operations().size(), std::size_t(2));

    const int total = run.Timeline().Total();
    GoBack(run, backBy < 0 ? 0 : total - backBy);
    QCOMPARE(session.Operations().size(), std::size_t(1));
    QCOMPARE(session.Operations().front().operation, Operation::Insert);
    // Further back within the same operation takes nothing more out.
    if (run.StepIndex() > 0) {
        GoBack(run, 0);
        QCOMPARE(session.Operations().size(), std::size_t(1));
    }
    // Ended again, it enters again, once.
    RunToEnd(run);
    QCOMPARE(session.Operations().size(), std::size_t(2));
    QCOMPARE(session.Operations().back().operation, Operation::FindMin);
    QCOMPARE(session.Operations().back().comparisons, 0);

    // Going back in the operation after it leaves the one that ended before.
    Start(run, Operation::FindMin);
    Step(run);
    GoBack(run, 0);
    QCOMPARE(session.Operations().size(), std::size_t(2));
}

void TestCostSession::newHeapEmptiesIt()
{
    CVisualVorant engine;
    OperationRun run(engine);
    CostSession session(run);
    NewHeap(run, engine, kFifteen);
    Start(run, Operation::Insert);
    RunToEnd(run);
    QCOMPARE(session.Operations().size(), std::size_t(1));
    NewHeap(run, engine, QStringLiteral("0:2 1:7"));
    QVERIFY(session.Operations().empty());
    // The operations after it are the new heap's.
    Start(run, Operation::FindMin);
    RunToEnd(run);
    QCOMPARE(session.Operations().size(), std::size_t(1));
    QCOMPARE(session.Operations().front().nodes, 3);
    QCOMPARE(session.Operations().front().treesBefore, 2);
}

QTEST_GUILESS_MAIN(TestCostSession)
#include "tst_costsession.moc"
