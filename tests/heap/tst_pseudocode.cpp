// The pseudocode beside the picture: for each kind of step the block of
// lines it highlights (and the record's facts the block follows: moves of
// the cursor, which root stays on top, three trees of one degree), and every
// line of every listing highlighted by some step of some heap. Linked
// against the model library alone.
#include "heap/HeapNotation.h"
#include "heap/Keys.h"
#include "heap/OperationTimeline.h"
#include "heap/Pseudocode.h"

#include <QTest>
#include <set>

namespace {

using Part = Pseudocode::Part;

// Turns the lines a step highlights into a string of part names and compares it with the expected
// one. One test reads fixed rows: each builds its lists from text, simulates the operation and
// looks at a single frame. The others simulate random heaps, follow a key or a mark up a tree, and
// check the shape of the listings without a heap. The random tests share the engine's static
// generator, so they seed it before building a heap. Heaps are input only; what is checked comes
// from the timeline's records and the listings.
const char* PartName(Part part)
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point at a part added without a name here.
    switch (part) {
    case Part::Header: return "Header";
    case Part::InsertNode: return "InsertNode";
    case Part::ScanStart: return "ScanStart";
    case Part::ScanLoop: return "ScanLoop";
    case Part::ScanNext: return "ScanNext";
    case Part::ScanCompare: return "ScanCompare";
    case Part::ScanNewMin: return "ScanNewMin";
    case Part::ScanEnd: return "ScanEnd";
    case Part::CutRemove: return "CutRemove";
    case Part::CutChildren: return "CutChildren";
    case Part::Merge: return "Merge";
    case Part::CursorReset: return "CursorReset";
    case Part::LinkLoop: return "LinkLoop";
    case Part::LinkMove: return "LinkMove";
    case Part::LinkPair: return "LinkPair";
    case Part::LinkLess: return "LinkLess";
    case Part::LinkElse: return "LinkElse";
    case Part::LinkSkip: return "LinkSkip";
    case Part::KeySet: return "KeySet";
    case Part::KeyMark: return "KeyMark";
    case Part::RiseLoop: return "RiseLoop";
    case Part::RiseSwap: return "RiseSwap";
    case Part::RiseEnd: return "RiseEnd";
    }
    // Reached only by a value without a case. The "?" then shows up in the compared string, where
    // it matches no expected row.
    return "?";
}

// The parts of the highlighted lines, in listing order, each named once.
QString BlockParts(const StepRecord& record)
{
    const std::span<const Pseudocode::Line> lines = Pseudocode::Listing(record.operation);
    QStringList names;
    // The indices refer to the listing of the record's own operation, so both must come from the
    // same record. The cast to size_t does no range check; everyLineHighlightedBySomeStep checks
    // the range.
    for (int index : Pseudocode::Block(record)) {
        const QString name = QString::fromLatin1(PartName(lines[std::size_t(index)].part));
        // Only the previous name is compared, so a run of lines of one part gives one word, while
        // a part that came back after another would be named again. Lines of ScanLoop, ScanNext,
        // ScanNext give "ScanLoop ScanNext".
        if (names.isEmpty() || names.back() != name)
            names << name;
    }
    return names.join(QLatin1Char(' '));
}

// Lists are written as degree:key of each root, with "-" for an empty list. The heap is local and
// gone on return, so callers may use only what the timeline itself holds.
OperationTimeline Simulated(Operation operation, const QString& main, const QString& second)
{
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, main));
    heap.ReplaceList(heap.m_second, MakeList(heap, second));
    // Without this flag a start may draw its own heaps, as a union does, and the expected parts
    // depend on exactly these keys.
    OperationInput asTheyStand;
    asTheyStand.listsAsTheyStand = true;
    return OperationTimeline::Simulate(heap, operation, asTheyStand);
}

} // namespace

// Qt Test calls the private slots as tests; the one ending in _data fills the table, and its
// namesake then runs once for each row.
class TestPseudocode : public QObject {
    Q_OBJECT

private slots:
    void blockOfEveryKindOfStep_data();
    void blockOfEveryKindOfStep();
    void everyLineHighlightedBySomeStep();
    void risingKeysBlocks();
    void outlinesAndListings();
};

void TestPseudocode::blockOfEveryKindOfStep_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("parts");
    // movedOn, firstStays, skippedFirst, threeAfter as "m f s t" for links.
    QTest::addColumn<QString>("link");

    // The operation column holds an int, which the test body casts back to Operation.
    const int findMin = int(Operation::FindMin);
    const int deleteMin = int(Operation::DeleteMin);
    const int insert = int(Operation::Insert);
    const int unite = int(Operation::Union);

    QTest::newRow("find-min start") << findMin << "0:9 1:4 3:-2" << "-" << 0
                                    << "Header ScanStart" << "";
    // Step 1 compares the second root with the minimum so far: 4 is below 9, so the block reaches
    // ScanNewMin. In the next two rows the second key is not smaller and that part is missing.
    QTest::newRow("scan, new minimum") << findMin << "0:9 1:4 3:-2" << "-" << 1
                                       << "ScanLoop ScanNext ScanCompare ScanNewMin" << "";
    QTest::newRow("scan, not smaller") << findMin << "0:1 1:4" << "-" << 1
                                       << "ScanLoop ScanNext ScanCompare" << "";
    QTest::newRow("scan, equal key keeps the first") << findMin << "0:4 1:4" << "-" << 1
                                                     << "ScanLoop ScanNext ScanCompare" << "";
    // With two roots, step 0 takes the first, step 1 compares the second and step 2 ends the scan.
    // Delete-min scans the same way, so its cut is step 3, its merge step 4 and its first link
    // step 5.
    QTest::newRow("find-min end") << findMin << "0:9 1:4" << "-" << 2 << "ScanLoop ScanEnd" << "";
    QTest::newRow("delete-min start") << deleteMin << "0:9 1:4" << "-" << 0
                                      << "Header ScanStart" << "";
    QTest::newRow("delete-min scan end") << deleteMin << "0:9 1:4" << "-" << 2
                                         << "ScanLoop ScanEnd" << "";
    QTest::newRow("delete-min cut") << deleteMin << "0:9 1:4" << "-" << 3
                                    << "CutRemove CutChildren" << "";
    QTest::newRow("delete-min merge") << deleteMin << "0:9 1:4" << "-" << 4
                                      << "Merge CursorReset" << "";
    // Merged: 0:5 (the child) in front of 0:9, linked: 5 stays on top.
    QTest::newRow("delete-min link, first on top") << deleteMin << "0:9 1:4" << "-" << 5
                                                   << "LinkLoop LinkPair LinkLess" << "0 1 0 0";
    QTest::newRow("insert start") << insert << "0:1" << "0:0" << 0 << "Header InsertNode" << "";
    QTest::newRow("insert merge") << insert << "0:1" << "0:0" << 1 << "Merge CursorReset" << "";
    // A union has no scan or cut: step 0 is the start, step 1 the merge, and the first pass of the
    // link loop is step 2. At equal degree the second list's tree goes in front, hence 0:7 before
    // 0:3 in the row below.
    QTest::newRow("union start") << unite << "0:1" << "0:2" << 0 << "Header" << "";
    // Merged 0:7 0:3 1:1 1:5; 7 goes below 3, leaving three trees of degree 1.
    QTest::newRow("link, second on top, three after")
        << unite << "0:3 1:5" << "0:7 1:1" << 2 << "LinkLoop LinkPair LinkElse LinkSkip"
        << "0 0 0 1";
    // The previous link left 1:3 1:1 1:5. The first of the three is passed over and 1:1 is linked
    // with 1:5; 1 is less than 5, so the first of the pair stays on top and the facts read 0 1 1
    // 0.
    QTest::newRow("link of the second and third")
        << unite << "0:3 1:5" << "0:7 1:1" << 3 << "LinkLoop LinkPair LinkLess" << "0 1 1 0";
    // Merged 0:5 1:3 1:1: the cursor moves past 0:5 first.
    QTest::newRow("link after moving on") << unite << "0:5 1:1" << "1:3" << 2
                                          << "LinkLoop LinkMove LinkPair LinkElse" << "1 0 0 0";
    // The test for the first root staying on top is strict, so with 4 and 4 the else branch runs
    // and the second root ends on top.
    QTest::newRow("link on equal keys") << unite << "0:4" << "0:4" << 2
                                        << "LinkLoop LinkPair LinkElse" << "0 0 0 0";
    // Degrees 0 and 1 differ, so the loop ends without a link. The last column stays empty because
    // the link facts do not apply.
    QTest::newRow("nothing to link") << unite << "0:1" << "1:2" << 2 << "LinkLoop" << "";
}

void TestPseudocode::blockOfEveryKindOfStep()
{
    QFETCH(int, operation);
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(int, step);
    QFETCH(QString, parts);
    QFETCH(QString, link);

    const OperationTimeline timeline = Simulated(Operation(operation), main, second);
    // Total() is the number of the last frame, not the count of frames, so step may equal it. This
    // has to hold before Frame(step) is called.
    QVERIFY(step <= timeline.Total());
    const StepRecord& record = timeline.Frame(step).record;
    QCOMPARE(BlockParts(record), parts);
    // An empty link column means the row makes no claim about link facts. Otherwise the kind is
    // checked first, since the four facts describe a link.
    if (!link.isEmpty()) {
        QCOMPARE(record.kind, StepRecord::Kind::Link);
        const QString facts = QStringLiteral("%1 %2 %3 %4")
                                  .arg(record.movedOn)
                                  .arg(int(record.firstStays))
                                  .arg(int(record.skippedFirst))
                                  .arg(int(record.threeAfter));
        QCOMPARE(facts, link);
    }
}

void TestPseudocode::everyLineHighlightedBySomeStep()
{
    for (Operation operation : Pseudocode::Operations()) {
        const std::size_t lineCount = Pseudocode::Listing(operation).size();
        // Collects line indices over all heaps of one operation; a single heap need not reach
        // every line.
        std::set<int> highlighted;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            for (int count = 1; count <= kMaxNodes; ++count) {
                // Seeding anew for each seed and count makes a failing combination repeatable by
                // itself, whatever ran before it. Seed 2 with count 3 gives 15841.
                CVisualVorant::Seed(seed * 7919u + unsigned(count));
                CVisualVorant heap;
                heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
                OperationInput input;
                input.count = count;
                if (operation == Operation::DecreaseKey || operation == Operation::Delete) {
                    // A node of the heap in turn; a new key just below its own
                    // (often no exchange) or the lowest (a rise to the root).
                    const std::vector<HeapNode*> nodes = AllNodes(heap.m_head);
                    // The remainder keeps the index inside the list, which is not empty because
                    // count starts at 1. Seed 7 in a heap of 5 nodes picks index 2.
                    const HeapNode* node = nodes[std::size_t(seed) % nodes.size()];
                    if (operation == Operation::DecreaseKey) {
                        // No lower key exists for such a node, so this combination is left out.
                        if (node->key == kMinKey)
                            continue;
                        // Seeds 3, 6, 9 and 12 lower the key by one, the others to kMinKey. The
                        // check above guarantees that key - 1 is not below kMinKey.
                        input.newKey = seed % 3 == 0 ? node->key - 1 : kMinKey;
                    }
                    input.nodeId = node->id;
                }
                const OperationTimeline timeline = OperationTimeline::Simulate(heap, operation, input);
                // A refused start has no frames, so it adds no lines and fails nothing here.
                for (const TimelineFrame& frame : timeline.Frames()) {
                    const std::vector<int> block = Pseudocode::Block(frame.record);
                    QVERIFY2(!block.empty(), qPrintable(QString::number(int(frame.record.kind))));
                    for (int index : block) {
                        QVERIFY(index >= 0 && std::size_t(index) < lineCount);
                        highlighted.insert(index);
                    }
                }
            }
        }
        // Checked only after all seeds and counts have run. A line missing from the set fails with
        // its operation, index and text.
        for (std::size_t i = 0; i < lineCount; ++i)
            QVERIFY2(highlighted.count(int(i)) == 1,
                     qPrintable(QStringLiteral("operation %1, line %2: %3")
                                    .arg(int(operation))
                                    .arg(i)
                                    .arg(Pseudocode::Lines(operation)[int(i)])));
    }
}

// A key lowered below every other key of a full heap rises from the bottom
// row to the root: each exchange runs the loop and the swap, and only the
// last one also ends the loop. A delete's mark rises the same way, and its
// arrival at the root starts the scan.
void TestPseudocode::risingKeysBlocks()
{
    for (Operation operation : {Operation::DecreaseKey, Operation::Delete}) {
        CVisualVorant::Seed(3);
        CVisualVorant heap;
        heap.ReplaceList(heap.m_head, heap.RandomHeap(kMaxNodes));
        const HeapNode* deepest = heap.m_head;
        // child leads to the subtree of highest order: under a root of order 2 it is the order 1
        // tree. Following it therefore takes the longest way down and gives the key the most
        // levels to rise.
        while (deepest->child != nullptr)
            deepest = deepest->child;
        OperationInput input;
        input.nodeId = deepest->id;
        if (operation == Operation::DecreaseKey)
            input.newKey = kMinKey;
        const OperationTimeline timeline = OperationTimeline::Simulate(heap, operation, input);
        QCOMPARE(BlockParts(timeline.Frame(0).record),
                 QString::fromLatin1(operation == Operation::DecreaseKey ? "Header KeySet" : "Header KeyMark"));
        int exchanges = 0;
        for (int step = 1; step <= timeline.Total(); ++step) {
            const StepRecord& record = timeline.Frame(step).record;
            // A delete goes on to scan, cut and merge after its mark has risen; those steps are
            // not judged here.
            if (record.kind != StepRecord::Kind::Exchange)
                continue;
            ++exchanges;
            // A decrease-key finishes with the exchange that reaches the root, so that frame also
            // shows RiseEnd. A delete has more to do, and its arrival gets a frame of its own,
            // checked below.
            const bool last = operation == Operation::DecreaseKey && step == timeline.Total();
            QCOMPARE(BlockParts(record), QString::fromLatin1(last ? "RiseLoop RiseSwap RiseEnd"
                                                                  : "RiseLoop RiseSwap"));
        }
        // Without this check the loop would also pass if no exchange had happened at all.
        QVERIFY(exchanges > 0);
        if (operation == Operation::DecreaseKey) {
            // A root's key lowered: nothing to rise past, the loop ends at once.
            OperationInput atRoot;
            // The simulation above left the heap unchanged, so the head still has its original key
            // and id.
            atRoot.nodeId = heap.m_head->id;
            atRoot.newKey = heap.m_head->key - 1;
            const OperationTimeline holds = OperationTimeline::Simulate(heap, operation, atRoot);
            QCOMPARE(holds.Frame(holds.Total()).record.kind, StepRecord::Kind::OrderHolds);
            QCOMPARE(BlockParts(holds.Frame(holds.Total()).record), QString::fromLatin1("RiseLoop RiseEnd"));
        }
        // The exchanges fill frames 1 to exchanges, so the arrival at the root is the next one:
        // after 4 exchanges, frame 5.
        if (operation == Operation::Delete)
            QCOMPARE(BlockParts(timeline.Frame(exchanges + 1).record),
                     QString::fromLatin1("RiseLoop RiseEnd ScanStart"));
    }
}

void TestPseudocode::outlinesAndListings()
{
    // Every operation has its listing, the two beside the operation list too.
    QCOMPARE(int(Pseudocode::Operations().size()), int(Operation::Delete) + 1);
    for (Operation operation : Pseudocode::Operations()) {
        const std::span<const Pseudocode::Line> lines = Pseudocode::Listing(operation);
        // Must come before lines[0] is read.
        QVERIFY(!lines.empty());
        QCOMPARE(lines[0].part, Part::Header);
        // The outline is a list of indices into the same listing. It starts with the header,
        // leaves out at least one line and holds nothing indented deeper than one level.
        const std::vector<int> outline = Pseudocode::Outline(operation);
        QCOMPARE(outline.front(), 0);
        QVERIFY(outline.size() < lines.size());
        for (int index : outline)
            QVERIFY(lines[std::size_t(index)].indent <= 1);
        // Indented as nested: never more than one level deeper than the line before.
        for (std::size_t i = 1; i < lines.size(); ++i)
            QVERIFY(lines[i].indent <= lines[i - 1].indent + 1);
    }
}

// Runs the tests without creating an application object, which suffices as no test here uses an
// event loop or widgets. The .moc include below is needed because the Q_OBJECT class is declared
// in a source file.
QTEST_APPLESS_MAIN(TestPseudocode)
#include "tst_pseudocode.moc"
