/*
 * Starts a heap operation and carries it forward one step at a time, returning a record of what
 * happened and a plan for the picture. StartOperation checks the input, sets up the lists and must
 * succeed before AdvanceOperation is called. A step is described by comparison: Witness notes the
 * heap's state, the heap advances, and Describe sets the notes against the new state. The notes
 * are needed because a step moves keys and roots, so the old values could not be read afterwards.
 */
#include "OperationProtocol.h"

#include "VisualVorant.h"
#include "Keys.h"

#include <algorithm>

namespace {

// A heap whose first root has this degree is one tree of 16 nodes: no room for one more.
constexpr int kFullHeapDegree = 4;

// Counts trees, not nodes; a null list gives 0.
int Roots(const HeapNode* list)
{
    int roots = 0;
    for (; list != nullptr; list = list->next)
        ++roots;
    return roots;
}

// The scan starts at the first root, which is the minimum found so far.
void MarkFirstRoot(HeapNode* first)
{
    // The colours are written into the node itself, so first must not be null; both callers check
    // the head beforehand.
    first->fillColor = Colors::MinimumFill;
    first->penColor = Colors::ScanPen;
    first->penWidth = Colors::ScanPenWidth;
}

// Adds the counts of both lists as they stand now, so it has to run after the heap has changed.
// The record is a copy, and the caller must use the returned one.
StepRecord Completed(StepRecord record, const CVisualVorant& heap)
{
    record.mainNodes = CVisualVorant::NodeCount(heap.m_head);
    record.secondNodes = CVisualVorant::NodeCount(heap.m_second);
    record.mainTrees = Roots(heap.m_head);
    return record;
}

// A null node leaves the record untouched, so hasNode tells the sentences whether key and nodeId
// mean anything.
void NameNode(StepRecord& record, const HeapNode* node)
{
    if (node == nullptr)
        return;
    record.hasNode = true;
    record.key = node->key;
    record.nodeId = node->id;
    record.infinite = node->minusInfinity;
}

// A root has no parent, and hasParent then stays as it was; the sentences take that to mean the
// node stands at the top.
void NameParent(StepRecord& record, const HeapNode* node)
{
    if (node == nullptr || node->parent == nullptr)
        return;
    record.hasParent = true;
    record.parentKey = node->parent->key;
}

} // namespace

// A refusal returns before the heap is touched and before the counts are filled in, so the caller
// must look at outcome before using the record.
ProtocolCall StartOperation(CVisualVorant& heap, Operation operation, const OperationInput& input)
{
    ProtocolCall call;
    call.record.operation = operation;
    call.record.kind = StepRecord::Kind::Start;
    // The starting plan for operations that begin with one list; insert and union replace it below
    // because they begin with two.
    call.plan = Picture::Plan{false, Picture::WideGap};

    switch (operation) {
    case Operation::FindMin:
        // An empty heap is no refusal here: the operation starts with a record that names no node,
        // and its sentence says the heap is empty. Delete-minimum refuses in the same situation.
        heap.MinScanStep(true);
        if (heap.m_head != nullptr)
            MarkFirstRoot(heap.m_head);
        NameNode(call.record, heap.m_head);
        break;
    case Operation::DeleteMin:
        if (heap.m_head == nullptr) {
            call.outcome = StartOutcome::RefusedEmpty;
            return call;
        }
        heap.ResetDeleteMin();
        MarkFirstRoot(heap.m_head);
        NameNode(call.record, heap.m_head);
        break;
    case Operation::Insert:
        // Roots stand by rising degree, so the first one is enough to tell. A heap of 12 nodes has
        // trees of degrees 2 and 3 and passes; one of 16 is a single tree of degree 4 and is
        // refused.
        if (heap.m_head != nullptr && heap.m_head->degree == kFullHeapDegree) {
            call.outcome = StartOutcome::RefusedFull;
            return call;
        }
        // With listsAsTheyStand the second list must already hold the node to insert, and
        // insertKey is ignored. Otherwise the list becomes a heap of one node, with the given key
        // or a random one.
        if (!input.listsAsTheyStand)
            heap.ReplaceList(heap.m_second, input.insertKey ? heap.KeysHeap({*input.insertKey})
                                                            : heap.RandomHeap(1));
        heap.ResetUnion();
        NameNode(call.record, heap.m_second);
        call.plan = Picture::Plan{true, Picture::WideGap};
        break;
    case Operation::Union:
        // Given keys replace the second heap alone and take precedence over listsAsTheyStand; the
        // main heap stays.
        if (input.secondKeys) {
            heap.ReplaceList(heap.m_second, heap.KeysHeap(*input.secondKeys));
        } else if (!input.listsAsTheyStand) {
            // The main heap gets the larger half of an odd count: 7 is split into 4 and 3, and 1
            // into 1 and 0.
            const int n = input.count;
            heap.ReplaceList(heap.m_head, heap.RandomHeap(n - n / 2));
            heap.ReplaceList(heap.m_second, heap.RandomHeap(n / 2));
        }
        heap.ResetUnion();
        call.plan = Picture::Plan{true, Picture::WideGap};
        break;
    case Operation::DecreaseKey:
    case Operation::Delete: {
        HeapNode* const node = heap.NodeWithId(input.nodeId);
        const bool decrease = operation == Operation::DecreaseKey;
        // The null test comes first because the others read the node, and newKey is tested before
        // it is dereferenced. A new key equal to the old one is refused too, as is one below
        // kMinKey. A deletion needs no new key.
        if (node == nullptr || node->minusInfinity ||
            (decrease && (!input.newKey || *input.newKey >= node->key || *input.newKey < kMinKey))) {
            call.outcome = StartOutcome::RefusedNode;
            return call;
        }
        // Read before the start call, while NameNode runs after it, so the record holds the key
        // from both sides of the change.
        call.record.oldKey = node->key;
        if (decrease)
            heap.StartDecreaseKey(node, *input.newKey);
        else
            heap.StartDelete(node);
        NameNode(call.record, node);
        NameParent(call.record, node);
        break;
    }
    }
    call.record = Completed(call.record, heap);
    return call;
}

// Must run before the step. Keys, ids and flags are copied as values because the step may move
// them to another node or take the node out of the heap; root pointers are kept so that Describe
// can see which root gained a parent.
StepWitness Witness(const CVisualVorant& heap, Operation operation)
{
    StepWitness w;
    for (const HeapNode* root = heap.m_head; root != nullptr; root = root->next) {
        // Checked before the push, when the size is still this root's own index. If the cursor is
        // not among the roots, w.cursor keeps its initial value.
        if (root == heap.LinkCursor())
            w.cursor = int(w.roots.size());
        w.roots.push_back(root);
        // A link raises the degree of the root that stays on top, so the old degrees are needed to
        // judge what stood beside the cursor.
        w.degrees.push_back(root->degree);
    }
    const HeapNode* const scanMin = heap.ScanMin();
    w.minKeyBefore = scanMin != nullptr ? scanMin->key : 0;
    w.minInfiniteBefore = scanMin != nullptr && scanMin->minusInfinity;
    w.secondTrees = Roots(heap.m_second);
    // The cut takes this root out of the list, so the sentence about it can be written from these
    // copies alone.
    if (const HeapNode* minRoot = heap.FindMinRoot()) {
        w.minRootKey = minRoot->key;
        w.minRootId = minRoot->id;
        w.minRootInfinite = minRoot->minusInfinity;
    }
    if (const HeapNode* rising = heap.Rising()) {
        w.rising = rising;
        w.risingKey = rising->key;
        w.risingId = rising->id;
        w.risingInfinite = rising->minusInfinity;
        if (rising->parent != nullptr) {
            w.parentKey = rising->parent->key;
            w.parentId = rising->parent->id;
        }
    }
    using Phase = StepWitness::Phase;
    // Shared by delete-minimum and the last part of a node's deletion; any state other than 1, 2
    // or 3 counts as linking.
    const auto deleteMinPhase = [&heap] {
        const int state = heap.DeleteMinState();
        return state == 1 ? Phase::Scan : state == 2 ? Phase::Cut : state == 3 ? Phase::Merge : Phase::Link;
    };
    switch (operation) {
    case Operation::FindMin:
        w.phase = Phase::Scan;
        break;
    case Operation::DeleteMin:
        w.phase = deleteMinPhase();
        break;
    case Operation::DecreaseKey:
        w.phase = Phase::Rise;
        break;
    case Operation::Delete:
        // A node's deletion passes through the rise, then the start of the scan, and from there
        // follows the phases of delete-minimum.
        w.phase = heap.DeleteState() == 1   ? Phase::Rise
                  : heap.DeleteState() == 2 ? Phase::ScanStart
                                            : deleteMinPhase();
        break;
    case Operation::Insert:
    case Operation::Union:
        w.phase = heap.UnionState() == 1 ? Phase::Merge : Phase::Link;
        break;
    }
    return w;
}

// The phase noted before the step decides what to look for, since the heap may already have moved
// on to the next phase.
StepRecord Describe(const StepWitness& before, const CVisualVorant& after, Operation operation,
                    int step, bool finished)
{
    StepRecord record;
    record.operation = operation;
    record.step = step;
    switch (before.phase) {
    case StepWitness::Phase::Scan:
        // A scan that still stands on a root has just compared it; a null scan node means the
        // roots have run out, and the minimum found is named instead.
        if (const HeapNode* at = after.ScanNode()) {
            record.kind = StepRecord::Kind::ScanMove;
            NameNode(record, at);
            record.minKey = before.minKeyBefore;
            record.minInfinite = before.minInfiniteBefore;
            // The minimum found so far is the root just looked at exactly when this step replaced
            // it.
            record.newMinimum = after.ScanMin() == at;
        } else {
            record.kind = StepRecord::Kind::ScanEnd;
            NameNode(record, after.ScanMin());
        }
        break;
    case StepWitness::Phase::Cut:
        record.kind = StepRecord::Kind::Cut;
        record.hasNode = true;
        record.key = before.minRootKey;
        record.nodeId = before.minRootId;
        record.infinite = before.minRootInfinite;
        // The second list now holds the removed root's children, so its number of roots is the
        // number of subtrees.
        record.subtrees = Roots(after.m_second);
        break;
    case StepWitness::Phase::Merge:
        record.kind = StepRecord::Kind::Merge;
        record.secondTrees = before.secondTrees;
        break;
    case StepWitness::Phase::Link:
        // A link hangs one of the roots noted before below another.
        record.kind = StepRecord::Kind::NoLink;
        // These nodes were all roots before the step, so the first one with a parent is the one
        // just hung. The pointers are read after the step, which relies on linking to move nodes
        // and not free them.
        for (std::size_t i = 0; i < before.roots.size(); ++i) {
            const HeapNode* root = before.roots[i];
            if (root->parent == nullptr)
                continue;
            record.kind = StepRecord::Kind::Link;
            record.degree = root->degree;
            record.belowKey = root->key;
            record.belowId = root->id;
            record.topKey = root->parent->key;
            record.topId = root->parent->id;
            record.tie = record.topKey == record.belowKey;
            // The pair's first root is the one hung below or the root before it.
            const int first =
                i > 0 && before.roots[i - 1] == root->parent ? int(i) - 1 : int(i);
            // Example with a pair at indexes 1 and 2. If 2 was hung below 1, then i is 2, first is
            // 1 and the first root stays on top. If 1 was hung below 2, then i and first are both
            // 1 and it does not.
            record.firstStays = first != int(i);
            const int cursor = std::max(before.cursor, 0);
            // With the cursor at 0 and the pair starting at 2, the step passed two roots. A
            // missing cursor counts as index 0.
            record.movedOn = std::max(first - cursor, 0);
            // True when the cursor already stood at the pair and the root just before it had the
            // same degree. Example: degrees 1, 1, 1 with the cursor at index 1 mean the first of
            // three was passed over. The test for a cursor above 0 also keeps the index cursor - 1
            // in range.
            record.skippedFirst = before.cursor > 0 && first == before.cursor &&
                                  before.degrees[std::size_t(cursor - 1)] == record.degree;
            const HeapNode* at = after.LinkCursor();
            // After a link the cursor normally rests on the grown tree; finding it on another root
            // is taken as the sign that the grown tree is being skipped as the first of three.
            record.threeAfter = !finished && at != nullptr && at->id != record.topId;
            break;
        }
        break;
    case StepWitness::Phase::Rise:
        // An exchange moves the rise to the parent's place.
        record.kind = after.Rising() != before.rising ? StepRecord::Kind::Exchange
                                                      : StepRecord::Kind::OrderHolds;
        // Taken from the notes because after a swap the rise continues at the parent's place,
        // whose node has another id.
        if (before.rising != nullptr) {
            record.hasNode = true;
            record.key = before.risingKey;
            record.nodeId = before.risingId;
            record.infinite = before.risingInfinite;
        }
        if (record.kind == StepRecord::Kind::Exchange) {
            record.topKey = before.parentKey;
            record.topId = before.parentId;
        }
        // Looks at the place reached after the step, so after a swap this is the next parent up,
        // while topKey holds the one just overtaken.
        NameParent(record, after.Rising());
        break;
    case StepWitness::Phase::ScanStart:
        record.kind = StepRecord::Kind::ScanStart;
        NameNode(record, after.m_head);
        break;
    }
    record.finished = finished;
    return Completed(record, after);
}

// One step of an operation that StartOperation has accepted. step is not checked or counted here;
// it goes into the record as given.
ProtocolCall AdvanceOperation(CVisualVorant& heap, Operation operation, int step)
{
    // Has to stay ahead of the switch: taken after the advance, the notes would equal the new
    // state and Describe would find no change.
    const StepWitness before = Witness(heap, operation);
    CVisualVorant::Advanced advanced;
    switch (operation) {
    case Operation::FindMin:
        advanced = heap.AdvanceFindMin();
        break;
    case Operation::DeleteMin:
        advanced = heap.AdvanceDeleteMin();
        break;
    case Operation::Insert:
    case Operation::Union:
        advanced = heap.AdvanceUnion();
        break;
    case Operation::DecreaseKey:
        advanced = heap.AdvanceDecreaseKey();
        break;
    case Operation::Delete:
        advanced = heap.AdvanceDelete();
        break;
    }
    ProtocolCall call;
    // The same heap is passed as the state after the step, next to the notes from before it.
    call.record = Describe(before, heap, operation, step, advanced.finished);
    call.plan = advanced.plan;
    return call;
}
