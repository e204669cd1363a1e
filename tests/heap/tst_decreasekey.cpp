// Decrease-key and delete of one node, on the model: every step keeps the
// heap order except between the rising key and its parent, the rising key
// only moves up, one exchange per step; delete of every node of a table of
// heaps leaves exactly the other keys in a whole binomial heap; Random in the
// middle (the engine's Consolidate, then the run's Rebase) ends both cleanly.
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/Keys.h"
#include "heap/Narrator.h"
#include "heap/OperationRun.h"
#include "heap/LayoutTween.h"
#include "heap/PicturePainter.h"
#include "heap/PictureSvg.h"

#include <QImage>

#include <QTest>
#include <algorithm>

namespace {

// Counts the parent links above a node: 0 for a root, 3 for key 10 in "3:7" (10, 9, 8, 7). The
// node must not be null, since its parent is read at once.
int Depth(const HeapNode* node)
{
    int depth = 0;
    for (; node->parent != nullptr; node = node->parent)
        ++depth;
    return depth;
}

// The heap order everywhere but between the rising node and its parent.
QString OrderBesidesRising(CVisualVorant& heap)
{
    // Only the list at m_head is walked. A node is skipped when it is the rising one, but that
    // node's children are still compared with it, so the single pair left out is the rising key
    // and its parent.
    for (HeapNode* node : AllNodes(heap.m_head)) {
        if (node->parent == nullptr || node == heap.Rising())
            continue;
        if (CVisualVorant::KeyBelow(node, node->parent))
            return QStringLiteral("key %1 (id %2) below its parent's %3")
                .arg(node->key)
                .arg(node->id)
                .arg(node->parent->key);
    }
    // An empty string means the order holds. The callers compare against it, so a failure prints
    // the offending keys.
    return {};
}

const HeapNode* WithId(CVisualVorant& heap, int id)
{
    // The tests look the node up again by id after each step instead of keeping a pointer, because
    // an exchange moves the id together with the key.
    return heap.NodeWithId(id);
}

// The keys of a heap after one key changed (or went).
std::vector<int> Replaced(std::vector<int> keys, int old, std::optional<int> now)
{
    // Removes a single occurrence, so with keys 3, 3, 3 two of them stay. The old key must be
    // present: erasing at end() is undefined.
    keys.erase(std::find(keys.begin(), keys.end(), old));
    if (now)
        keys.push_back(*now);
    // The new key was appended at the end, and the result is compared element by element with
    // AllKeys, so it has to be put in ascending order first.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The heap for a table row: a notation, or "random N seed S".
HeapNode* RowHeap(CVisualVorant& heap, const QString& row)
{
    // "random 13 seed 7" splits into four words: parts[1] is the node count 13 and parts[3] the
    // seed 7. The seed is set before the heap is built, so that the row does not depend on what
    // ran earlier.
    if (row.startsWith(QLatin1String("random"))) {
        const QStringList parts = row.split(QLatin1Char(' '));
        CVisualVorant::Seed(parts[3].toUInt());
        return heap.RandomHeap(parts[1].toInt());
    }
    return MakeList(heap, row);
}

} // namespace

// Qt Test runs each slot that has a matching _data slot once per row of its table. Every test
// builds its own engine, so none relies on the heap another one left behind.
class TestDecreaseKey : public QObject {
    Q_OBJECT

private slots:
    void keyRises_data();
    void keyRises();
    void deleteEveryNode_data();
    void deleteEveryNode();
    void randomInTheMiddle_data();
    void randomInTheMiddle();
    void refused();
    void picksTheFirstNodeOfTheWalk();
    void sentences();
    void transitionShowsTheKeyRising();
    void minusInfinityInThePicture_data();
    void minusInfinityInThePicture();
};

void TestDecreaseKey::keyRises_data()
{
    QTest::addColumn<QString>("heap");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("newKey");
    QTest::addColumn<int>("exchanges");

    // "3:7": 7 over 8 (over 9 over 10, and 11), 12 (over 13) and 14.
    QTest::newRow("deepest below all") << "3:7" << 10 << -5 << 3;
    // The parents 9 and 8 are larger than 7 and are passed; the root is equal to 7 and is not.
    // That makes two exchanges, and the key stops at depth 1.
    QTest::newRow("equal to the root: stops below it") << "3:7" << 10 << 7 << 2;
    QTest::newRow("equal to the parent: no exchange") << "3:7" << 10 << 9 << 0;
    QTest::newRow("one above the parent") << "3:7" << 10 << 8 << 1;
    // In the tree "3:7" key 13 lies under 12, which lies under the root 7, so even the smallest
    // key can make only two exchanges. The tree "0:2" beside it plays no part.
    QTest::newRow("down to -99") << "0:2 3:7" << 13 << -99 << 2;
    // The key becomes smaller, but a root has no parent to exchange with.
    QTest::newRow("a root") << "0:5 1:-3" << 5 << -50 << 0;
    // "1:-3" is -3 over -2, so the new key only equals its parent.
    QTest::newRow("second tree's child") << "0:5 1:-3" << -2 << -3 << 0;
    // In "4:1" the path down to key 5 is 1, 2, 3, 4, 5. A key of -1 passes all four ancestors; in
    // the next row a key of 3 passes 4 and stops below the equal 3.
    QTest::newRow("16 nodes, deepest leaf") << "4:1" << 5 << -1 << 4;
    QTest::newRow("16 nodes, stops halfway") << "4:1" << 5 << 3 << 1;
}

void TestDecreaseKey::keyRises()
{
    QFETCH(QString, heap);
    QFETCH(int, key);
    QFETCH(int, newKey);
    QFETCH(int, exchanges);

    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeList(engine, heap));
    // Taken before Start, which already writes the new key into the node.
    const std::vector<int> keysBefore = AllKeys(engine.m_head);
    HeapNode* node = engine.NodeWithKey(key);
    QVERIFY(node != nullptr);
    const int id = node->id;
    const int depth = Depth(node);
    // Checks the table row itself: a key cannot make more exchanges than it has ancestors.
    QVERIFY(exchanges <= depth);

    OperationRun run(engine);
    OperationInput input;
    input.nodeId = id;
    input.newKey = newKey;
    QCOMPARE(run.Start(Operation::DecreaseKey, input), StartOutcome::Started);
    // The first picture marks the node with its new key, where it was.
    QCOMPARE(WithId(engine, id)->key, newKey);
    QCOMPARE(WithId(engine, id)->fillColor, Colors::RisingFill);
    // The node now holds the new key, so the record is where the old one can still be read.
    QCOMPARE(run.LastRecord().oldKey, key);
    // One step per exchange; a key that need not rise takes one step to say so.
    QCOMPARE(run.Timeline().Total(), std::max(1, exchanges));

    int made = 0;
    int lastDepth = depth;
    bool finished = false;
    while (!finished) {
        // Step returns true with the step that ends the operation, so the checks below also run on
        // that last step.
        finished = run.Step();
        QCOMPARE(OrderBesidesRising(engine), QString());
        const HeapNode* rising = WithId(engine, id);
        // The engine's own rising mark has to follow the key: the node found by id and the one
        // Rising() gives must be the same after each step, the last one included.
        QCOMPARE(rising, engine.Rising());
        QCOMPARE(rising->key, newKey);
        const StepRecord& record = run.LastRecord();
        if (record.kind == StepRecord::Kind::Exchange) {
            // Only up, one row per step.
            QCOMPARE(Depth(rising), lastDepth - 1);
            // Strictly greater: a parent with an equal key must not be exchanged.
            QVERIFY(record.topKey > newKey);
            ++made;
        } else {
            // The step without an exchange is allowed only in rows that expect none. When a key
            // has risen, the last exchange is itself the finishing step.
            QCOMPARE(record.kind, StepRecord::Kind::OrderHolds);
            QCOMPARE(Depth(rising), lastDepth);
            QCOMPARE(exchanges, 0);
        }
        lastDepth = Depth(rising);
        QCOMPARE(record.finished, finished);
    }
    QCOMPARE(made, exchanges);
    // Ties the number of exchanges to the place reached: key 10 of "3:7" lowered to 7 starts at
    // depth 3, makes two exchanges and ends at depth 1.
    QCOMPARE(lastDepth, depth - exchanges);
    // Where it stopped the order holds: no parent or one not above it (equal stays).
    const HeapNode* stopped = WithId(engine, id);
    QVERIFY(stopped->parent == nullptr || stopped->parent->key <= newKey);
    // Finish comes before the checks on marks and positions. Up to here Rising() still gave the
    // node; afterwards it must be null.
    run.Finish();
    QCOMPARE(CheckRootList(engine.m_head, true), QString());
    QCOMPARE(CheckMarks(engine), QString());
    QCOMPARE(CheckPositions(engine), QString());
    QCOMPARE(engine.Rising(), nullptr);
    // The key multiset differs in one element only, which shows that the exchanges neither lost
    // nor doubled a key.
    QCOMPARE(AllKeys(engine.m_head), Replaced(keysBefore, key, newKey));
}

void TestDecreaseKey::deleteEveryNode_data()
{
    QTest::addColumn<QString>("heap");
    // Deleting the only node leaves an empty heap, so the closing checks also run on an empty
    // list.
    QTest::newRow("one node") << "0:5";
    QTest::newRow("three trees") << "0:5 1:-3 3:7";
    QTest::newRow("16 nodes") << "4:1";
    // Trees of degrees 0, 1, 2 and 3 hold 1 + 2 + 4 + 8 = 15 nodes.
    QTest::newRow("15 nodes") << "0:9 1:4 2:-8 3:0";
    // The roots are all 3, and the trees of degrees 1 and 2 each hold a 4 as well. A delete must
    // take out the chosen node, not another one with the same key.
    QTest::newRow("equal keys") << "0:3 1:3 2:3";
    QTest::newRow("random 13") << "random 13 seed 7";
    QTest::newRow("random 16") << "random 16 seed 22";
    QTest::newRow("random 11") << "random 11 seed 3";
}

void TestDecreaseKey::deleteEveryNode()
{
    QFETCH(QString, heap);

    CVisualVorant shape;
    shape.ReplaceList(shape.m_head, RowHeap(shape, heap));
    const std::vector<int> keysBefore = AllKeys(shape.m_head);
    // One snapshot serves all the deletes: each starts from the same heap with the same ids, which
    // is why the ids collected below stay valid in every restored engine.
    const HeapSnapshot start = HeapSnapshot::Capture(shape);
    const int count = CountNodes(shape.m_head);
    // Ids rather than keys, since a key may occur more than once in a row's heap.
    std::vector<int> ids;
    for (const HeapNode* node : AllNodes(shape.m_head))
        ids.push_back(node->id);

    for (int id : ids) {
        CVisualVorant engine;
        start.RestoreInto(engine);
        const int key = engine.NodeWithId(id)->key;
        const QByteArray where = QByteArray("deleting id ") + QByteArray::number(id);
        OperationRun run(engine);
        OperationInput input;
        input.nodeId = id;
        QCOMPARE(run.Start(Operation::Delete, input), StartOutcome::Started);
        QVERIFY(engine.NodeWithId(id)->minusInfinity);
        QCOMPARE(engine.NodeWithId(id)->fillColor, Colors::MinusInfinityFill);
        QCOMPARE(engine.NodeWithId(id)->key, key); // a mark, not a key value
        int lastDepth = Depth(engine.NodeWithId(id));
        // True while the marked node still has a parent. A node chosen among the roots has nothing
        // to climb, so its first step need not be an exchange.
        bool rising = lastDepth > 0;
        bool cut = false;
        for (bool finished = false; !finished;) {
            finished = run.Step();
            const StepRecord& record = run.LastRecord();
            // As long as the marked node can be found it is either climbing or waiting in the root
            // list for the cut. Its disappearance is what tells the loop that the cut has
            // happened.
            if (const HeapNode* marked = engine.NodeWithId(id)) {
                QVERIFY2(OrderBesidesRising(engine).isEmpty(), where.constData());
                if (rising) {
                    QCOMPARE(record.kind, StepRecord::Kind::Exchange);
                    QVERIFY(record.infinite);
                    QCOMPARE(Depth(marked), lastDepth - 1);
                    lastDepth = Depth(marked);
                    // At depth 0 the climb is over. The steps that follow belong to
                    // delete-minimum, and until the cut only the heap order is checked on them.
                    rising = lastDepth > 0;
                }
            } else if (!cut) {
                // The marked root goes with delete-minimum's cut.
                QCOMPARE(record.kind, StepRecord::Kind::Cut);
                // The record still says the removed key was −∞, though the node itself can no
                // longer be found by its id.
                QVERIFY(record.infinite);
                cut = true;
            }
        }
        // Without this a run that finished without a cut would pass the loop unnoticed.
        QVERIFY2(cut, where.constData());
        run.Finish();
        QVERIFY2(CheckRootList(engine.m_head, true).isEmpty(), where.constData());
        QCOMPARE(CheckMarks(engine), QString());
        QCOMPARE(CheckPositions(engine), QString());
        // The children of the removed root formed the second list; by the end they must all have
        // been joined to the first.
        QCOMPARE(engine.m_second, nullptr);
        QCOMPARE(CountNodes(engine.m_head), count - 1);
        QCOMPARE(AllKeys(engine.m_head), Replaced(keysBefore, key, std::nullopt));
    }
}

void TestDecreaseKey::randomInTheMiddle_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<int>("key");
    QTest::newRow("decrease-key") << int(Operation::DecreaseKey) << "0:2 3:7" << 10;
    QTest::newRow("delete a leaf") << int(Operation::Delete) << "0:2 3:7" << 10;
    // Root 7 is not the smallest key here, as 0 and 2 are below it. It can be removed as the
    // minimum only because of its −∞ mark.
    QTest::newRow("delete a root") << int(Operation::Delete) << "0:2 1:0 3:7" << 7;
    QTest::newRow("delete in 16") << int(Operation::Delete) << "4:1" << 5;
}

void TestDecreaseKey::randomInTheMiddle()
{
    QFETCH(int, operation);
    QFETCH(QString, heap);
    QFETCH(int, key);
    const Operation op = Operation(operation);

    CVisualVorant shape;
    shape.ReplaceList(shape.m_head, MakeList(shape, heap));
    const std::vector<int> keysBefore = AllKeys(shape.m_head);
    const int id = shape.NodeWithKey(key)->id;
    OperationInput input;
    input.nodeId = id;
    input.newKey = -90;
    // Both outcomes are fixed in advance: a decrease-key replaces the key by -90, a delete drops
    // it. A delete is given the same newKey, but it must not show up among the keys.
    const std::vector<int> keysAfter =
        Replaced(keysBefore, key, op == Operation::DecreaseKey ? std::optional<int>(-90) : std::nullopt);
    const int total = OperationTimeline::Simulate(shape, op, input).Total();

    // Covers each moment at which the run can be broken into, from just started (0 steps) to its
    // last step already made (total).
    for (int steps = 0; steps <= total; ++steps) {
        CVisualVorant engine;
        HeapSnapshot::Capture(shape).RestoreInto(engine);
        OperationRun run(engine);
        QCOMPARE(run.Start(op, input), StartOutcome::Started);
        for (int i = 0; i < steps; ++i)
            run.Step();
        // What Random does: the list work finished undrawn, the timeline
        // recomputed from there, and the ticks still stepping it to its end.
        engine.Consolidate();
        const QByteArray where = QByteArray::number(steps);
        QVERIFY2(CheckRootList(engine.m_head, true).isEmpty(), where.constData());
        QVERIFY2(CheckMarks(engine).isEmpty(), where.constData());
        QCOMPARE(AllKeys(engine.m_head), keysAfter);
        // After the last step nothing is left to recompute, so the run goes straight to Finish.
        if (steps < total) {
            run.Rebase();
            while (!run.Step()) {
            }
        }
        run.Finish();
        QVERIFY2(CheckRootList(engine.m_head, true).isEmpty(), where.constData());
        QVERIFY2(CheckMarks(engine).isEmpty(), where.constData());
        QCOMPARE(CheckPositions(engine), QString());
        QCOMPARE(engine.m_second, nullptr);
        QCOMPARE(AllKeys(engine.m_head), keysAfter);
    }
}

void TestDecreaseKey::refused()
{
    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeList(engine, QStringLiteral("0:-99 1:4")));
    const HeapSnapshot before = HeapSnapshot::Capture(engine);
    // Keys are used to pick the nodes, with 0 standing for a missing one; that works because the
    // heap holds only -99, 4 and 5.
    const struct {
        Operation operation;
        int key; // 0: no such node
        std::optional<int> newKey;
    } rows[] = {
        {Operation::DecreaseKey, -99, -99},  // nothing below -99
        {Operation::DecreaseKey, 4, 4},      // not smaller
        {Operation::DecreaseKey, 4, 7},      // larger
        {Operation::DecreaseKey, 4, -100},   // out of range
        {Operation::DecreaseKey, 4, std::nullopt},
        {Operation::DecreaseKey, 0, -5},
        {Operation::Delete, 0, std::nullopt},
    };
    for (const auto& row : rows) {
        OperationInput input;
        input.nodeId = row.key == 0 ? 999 : engine.NodeWithKey(row.key)->id;
        input.newKey = row.newKey;
        OperationRun run(engine);
        QCOMPARE(run.Start(row.operation, input), StartOutcome::RefusedNode);
        // A refusal must leave the heap untouched. The next rows depend on it too, since they use
        // the same engine.
        QVERIFY(HeapSnapshot::Capture(engine) == before);
        QVERIFY(!run.Running());
    }
    QVERIFY(!Narrator::Refusal(StartOutcome::RefusedNode).isEmpty());
}

void TestDecreaseKey::picksTheFirstNodeOfTheWalk()
{
    // Roots from the head, each tree depth first, children left to right
    // (highest order first): the walk the picture and the log's keys follow.
    CVisualVorant engine;
    // Five of the six keys are equal, so looking up 5 has several candidates and the result shows
    // which one the engine prefers.
    engine.ReplaceList(engine.m_head, engine.KeysHeap({5, 5, 5, 5, 1, 5}));
    std::vector<HeapNode*> walk;
    for (HeapNode* root = engine.m_head; root != nullptr; root = root->next) {
        walk.push_back(root);
        // The tree's own nodes in the log's order (Narrator::Keys).
        std::function<void(HeapNode*)> down = [&](HeapNode* n) {
            // Children are linked the other way round from roots: child is the one of highest
            // order and prev leads on to the lower ones, while the root list is followed by next.
            for (HeapNode* c = n->child; c != nullptr; c = c->prev) {
                walk.push_back(c);
                down(c);
            }
        };
        down(root);
    }
    QCOMPARE(int(walk.size()), 6);
    const auto first5 = std::find_if(walk.begin(), walk.end(), [](HeapNode* n) { return n->key == 5; });
    QCOMPARE(engine.NodeWithKey(5), *first5);
    QCOMPARE(engine.NodeWithKey(1), *std::find_if(walk.begin(), walk.end(), [](HeapNode* n) { return n->key == 1; }));
    // A key that is not in the heap gives null, not some nearest node.
    QCOMPARE(engine.NodeWithKey(42), nullptr);
    // The same order as the log's key list.
    std::vector<int> keys;
    for (HeapNode* n : walk)
        keys.push_back(n->key);
    QCOMPARE(keys, Narrator::Keys(engine.m_head));
}

void TestDecreaseKey::sentences()
{
    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeList(engine, QStringLiteral("0:2 3:7")));
    OperationInput input;
    input.nodeId = engine.NodeWithKey(10)->id;
    input.newKey = 8;
    const OperationTimeline decrease = OperationTimeline::Simulate(engine, Operation::DecreaseKey, input);
    // Key 10 lowered to 8 passes 9 and stops under the equal 8, so a single step both exchanges
    // and finishes.
    QCOMPARE(decrease.Total(), 1);
    QCOMPARE(decrease.Sentence(0), QStringLiteral("Начальная картина (всего шагов: 1). Уменьшение ключа: ключ 10 уменьшен до 8; новый ключ "
                                                  "поднимается, пока ключ родителя больше."));
    QCOMPARE(decrease.Sentence(1),
             QStringLiteral("Шаг 1 из 1. Ключ 8 меньше ключа родителя 9: ключи меняются местами; новый родитель 8 "
                            "не больше 8 — порядок кучи восстановлен, уменьшение ключа завершено."));

    // The input still carries newKey 8, yet the sentences speak of −∞: the delete goes by the node
    // alone.
    const OperationTimeline deleted = OperationTimeline::Simulate(engine, Operation::Delete, input);
    // Narrator::Sentence gives the bare sentence of a record; the timeline's own Sentence, used
    // above, puts the step count in front.
    QCOMPARE(Narrator::Sentence(deleted.Frame(0).record), QStringLiteral("Удаление узла 10: его ключ становится −∞, меньше всех "
                                                         "ключей; узел поднимется в корень, затем из кучи удаляется "
                                                         "минимум."));
    // Node 10 lies at depth 3, so frames 1 to 3 are its exchanges with 9, 8 and 7.
    // Delete-minimum's scan therefore begins at frame 4.
    QCOMPARE(deleted.Frame(1).record.kind, StepRecord::Kind::Exchange);
    QVERIFY(Narrator::Sentence(deleted.Frame(1).record).startsWith(QStringLiteral("Ключ −∞ меньше ключа родителя 9")));
    QCOMPARE(Narrator::Sentence(deleted.Frame(3).record),
             QStringLiteral("Ключ −∞ меньше ключа родителя 7: ключи меняются местами; −∞ теперь в корне."));
    QCOMPARE(deleted.Frame(4).record.kind, StepRecord::Kind::ScanStart);
    QVERIFY(Narrator::Sentence(deleted.Frame(4).record).endsWith(QStringLiteral("первый корень 2 — пока минимум.")));
    // The scan passes the marked root: it becomes the minimum, written "−∞".
    QCOMPARE(Narrator::Sentence(deleted.Frame(5).record),
             QStringLiteral("Поиск минимума: корень −∞ меньше текущего минимума 2 — теперь минимум −∞."));
    // The heap had 1 + 8 = 9 nodes; without key 10 there are 8, and the smallest is the lone root
    // 2.
    QCOMPARE(deleted.Result(), QStringLiteral("Итог: в куче 8 узлов, минимум 2."));
}

// The key's box travels up one row in an exchange's transition, its
// parent's down: the ids go with the keys.
void TestDecreaseKey::transitionShowsTheKeyRising()
{
    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeList(engine, QStringLiteral("3:7")));
    OperationInput input;
    input.nodeId = engine.NodeWithKey(10)->id;
    // Both ids are read before the simulation and serve to find the same two boxes in the layouts
    // before and after the exchange.
    const int parentId = engine.NodeWithKey(9)->id;
    input.newKey = -5;
    const OperationTimeline timeline = OperationTimeline::Simulate(engine, Operation::DecreaseKey, input);
    const LayoutTween tween(timeline.Frame(0).layout, timeline.Frame(1).layout);
    const QRect from = tween.Before().Find(input.nodeId)->box;
    const QRect to = tween.After().Find(input.nodeId)->box;
    // y grows downwards, so one row up is a smaller top by exactly one row pitch.
    QCOMPARE(to.top(), from.top() - Picture::RowPitch);
    // Halfway through, the box must lie strictly between its two rows: a picture that jumped at
    // either end would fail one of the next two checks.
    const PictureLayout half = tween.At(0.5);
    QVERIFY(half.Find(input.nodeId)->box.top() < from.top());
    QVERIFY(half.Find(input.nodeId)->box.top() > to.top());
    QVERIFY(half.Find(parentId)->box.top() > tween.Before().Find(parentId)->box.top());
    QCOMPARE(tween.After().Find(input.nodeId)->key, -5);
}

void TestDecreaseKey::minusInfinityInThePicture_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
    QTest::newRow("0.75") << 0.75;
}

// The delete's mark is drawn as "−∞" in the key font, inside its box, in
// the mark's own fill: a picture unlike the box with any key; the SVG
// writes the same text.
void TestDecreaseKey::minusInfinityInThePicture()
{
    QFETCH(double, scale);
    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeList(engine, QStringLiteral("1:4")));
    OperationInput input;
    input.nodeId = engine.NodeWithKey(5)->id;
    CVisualVorant started;
    HeapSnapshot::Capture(engine).RestoreInto(started);
    // Only the start is applied and no step made, so the marked node is still in its place under 4
    // and can be looked at before it climbs.
    QCOMPARE(StartOperation(started, Operation::Delete, input).outcome, StartOutcome::Started);
    const PictureLayout layout = LayOut(started, Picture::Plan{false, Picture::WideGap});
    const NodeBox* marked = layout.Find(input.nodeId);
    QVERIFY(marked != nullptr && marked->minusInfinity);
    QCOMPARE(marked->fill, Colors::MinusInfinityFill);
    QCOMPARE(marked->key, 5);

    // The picture is 300 by 100 before scaling, the same size the SVG is given below.
    const QSize size(ScaledEdge(300, scale), ScaledEdge(100, scale));
    const auto compose = [&](const PictureLayout& l) {
        QImage image(size, QImage::Format_RGB32);
        ComposeInto(image, l, scale);
        return image;
    };
    const QImage picture = compose(layout);
    // Its ink: key-coloured pixels strictly inside the box, none on its edge rows.
    const QRect inside = PaintedBox(*marked, scale).adjusted(1, 1, -1, -1);
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += picture.pixel(x, y) == ToQColor(Colors::OrdinaryPen).rgb() ? 1 : 0;
    QVERIFY(ink > 0);
    // The copy keeps the mark's fill and changes only the text, so a difference in the pixels
    // comes from what is written. The real key 5 is among those tried.
    for (int key = kMinKey; key <= kMaxKey; ++key) {
        PictureLayout other = layout;
        for (NodeBox& box : other.boxes)
            if (box.id == marked->id) {
                box.minusInfinity = false;
                box.key = key;
            }
        QVERIFY2(compose(other) != picture, QByteArray::number(key).constData());
    }
    const QString svg = QString::fromUtf8(PictureSvg(layout, QSize(300, 100)));
    // The angle brackets pin the whole text of an element: minus sign and infinity sign with
    // nothing around them. The key 5, which the node still holds, must not be written.
    QVERIFY(svg.contains(QStringLiteral(">\u2212\u221E<")));
    QVERIFY(!svg.contains(QStringLiteral(">5<")));
}

// The picture test draws text into a QImage, and Qt's fonts need a GUI application object, which
// the guiless main would not create.
QTEST_MAIN(TestDecreaseKey)
#include "tst_decreasekey.moc"
