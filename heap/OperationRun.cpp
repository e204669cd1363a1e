#include "OperationRun.h"

#include "HeapSnapshot.h"
#include "PictureGeometry.h"

#include <vector>

namespace {

// A heap whose first root has this degree is one tree of 16 nodes: no room for one more.
constexpr int kFullHeapDegree = 4;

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
    first->fillColor = Colors::MinimumFill;
    first->penColor = Colors::ScanPen;
    first->penWidth = Colors::ScanPenWidth;
}

} // namespace

OperationRun::Outcome OperationRun::Start(Operation operation, const PictureTarget& target,
                                          const OperationInput& input)
{
    CDC& dc = target.dc;
    StepRecord record;
    record.operation = operation;
    record.kind = StepRecord::Kind::Start;

    switch (operation) {
    case Operation::FindMin:
        m_heap.MinScanStep(true);
        if (m_heap.m_head != nullptr)
            MarkFirstRoot(m_heap.m_head);
        m_heap.DrawHeap(dc, target.frame, target.frameSize, Picture::WideGap);
        break;
    case Operation::DeleteMin:
        if (m_heap.m_head == nullptr)
            return Outcome::RefusedEmpty;
        m_heap.StepDeleteMin(true, dc, target.frame, target.frameSize);
        MarkFirstRoot(m_heap.m_head);
        m_heap.DrawHeap(dc, target.frame, target.frameSize, Picture::WideGap);
        break;
    case Operation::Insert:
        if (m_heap.m_head != nullptr && m_heap.m_head->degree == kFullHeapDegree)
            return Outcome::RefusedFull;
        if (!input.listsAsTheyStand)
            m_heap.ReplaceList(m_heap.m_second, input.insertKey
                                                    ? m_heap.KeysHeap({*input.insertKey})
                                                    : m_heap.RandomHeap(1));
        m_heap.DrawBothHeaps(dc, target.frame, target.frameSize);
        m_heap.StepUnion(true, dc, target.frame, target.frameSize);
        if (const HeapNode* inserted = m_heap.m_second) {
            record.hasNode = true;
            record.key = inserted->key;
            record.nodeId = inserted->id;
        }
        break;
    case Operation::Union:
        if (input.secondKeys) {
            m_heap.ReplaceList(m_heap.m_second, m_heap.KeysHeap(*input.secondKeys));
        } else if (!input.listsAsTheyStand) {
            const int n = input.count;
            m_heap.ReplaceList(m_heap.m_head, m_heap.RandomHeap(n - n / 2));
            m_heap.ReplaceList(m_heap.m_second, m_heap.RandomHeap(n / 2));
        }
        m_heap.DrawBothHeaps(dc, target.frame, target.frameSize);
        m_heap.StepUnion(true, dc, target.frame, target.frameSize);
        break;
    }

    if (operation == Operation::FindMin || operation == Operation::DeleteMin) {
        if (const HeapNode* first = m_heap.m_head) {
            record.hasNode = true;
            record.key = first->key;
            record.nodeId = first->id;
        }
    }
    m_operation = operation;
    m_running = true;
    m_step = 0;
    m_record = Completed(record);
    m_finished.reset();
    return Outcome::Started;
}

bool OperationRun::Step(const PictureTarget& target)
{
    CDC& dc = target.dc;
    StepRecord record;
    record.operation = m_operation;
    record.step = m_step + 1;

    // What the step will act on, noted before it runs: the main list's roots
    // (a link hangs one of them below another), the scan's minimum and the
    // second list.
    std::vector<const HeapNode*> roots;
    for (const HeapNode* root = m_heap.m_head; root != nullptr; root = root->next)
        roots.push_back(root);
    const HeapNode* const scanMin = m_heap.ScanMin();
    const int minKeyBefore = scanMin != nullptr ? scanMin->key : 0;
    const int secondTrees = Roots(m_heap.m_second);
    const HeapNode* const minRoot = m_heap.FindMinRoot();
    const int minRootKey = minRoot != nullptr ? minRoot->key : 0;
    const int minRootId = minRoot != nullptr ? minRoot->id : 0;

    enum class Phase { Scan, Cut, Merge, Link } phase = Phase::Scan;
    bool finished = false;
    switch (m_operation) {
    case Operation::FindMin:
        finished = m_heap.StepFindMin(false, dc, target.frame, target.frameSize);
        break;
    case Operation::DeleteMin: {
        const int state = m_heap.DeleteMinState();
        phase = state == 1 ? Phase::Scan : state == 2 ? Phase::Cut : state == 3 ? Phase::Merge
                                                                               : Phase::Link;
        finished = m_heap.StepDeleteMin(false, dc, target.frame, target.frameSize);
        break;
    }
    case Operation::Insert:
    case Operation::Union:
        phase = m_heap.UnionState() == 1 ? Phase::Merge : Phase::Link;
        finished = m_heap.StepUnion(false, dc, target.frame, target.frameSize);
        break;
    }

    switch (phase) {
    case Phase::Scan:
        if (const HeapNode* at = m_heap.ScanNode()) {
            record.kind = StepRecord::Kind::ScanMove;
            record.hasNode = true;
            record.key = at->key;
            record.nodeId = at->id;
            record.minKey = minKeyBefore;
            record.newMinimum = m_heap.ScanMin() == at;
        } else {
            record.kind = StepRecord::Kind::ScanEnd;
            if (const HeapNode* min = m_heap.ScanMin()) {
                record.hasNode = true;
                record.key = min->key;
                record.nodeId = min->id;
            }
        }
        break;
    case Phase::Cut:
        record.kind = StepRecord::Kind::Cut;
        record.hasNode = true;
        record.key = minRootKey;
        record.nodeId = minRootId;
        record.subtrees = Roots(m_heap.m_second);
        break;
    case Phase::Merge:
        record.kind = StepRecord::Kind::Merge;
        record.secondTrees = secondTrees;
        break;
    case Phase::Link:
        record.kind = StepRecord::Kind::NoLink;
        for (const HeapNode* root : roots) {
            if (root->parent == nullptr)
                continue;
            record.kind = StepRecord::Kind::Link;
            record.degree = root->degree;
            record.belowKey = root->key;
            record.belowId = root->id;
            record.topKey = root->parent->key;
            record.topId = root->parent->id;
            record.tie = record.topKey == record.belowKey;
            break;
        }
        break;
    }

    record.finished = finished;
    ++m_step;
    m_record = Completed(record);
    m_finished.reset();
    return finished;
}

StepRecord OperationRun::Completed(StepRecord record) const
{
    record.mainNodes = CVisualVorant::NodeCount(m_heap.m_head);
    record.secondNodes = CVisualVorant::NodeCount(m_heap.m_second);
    record.mainTrees = Roots(m_heap.m_head);
    return record;
}

void OperationRun::Finish()
{
    if (m_running)
        m_finished = LayOut(m_heap, CurrentPlan());
    m_heap.MinScanStep(true);
    m_running = false;
}

PictureLayout OperationRun::Pictured() const
{
    return m_finished ? *m_finished : LayOut(m_heap, CurrentPlan());
}

Picture::Plan OperationRun::CurrentPlan() const
{
    if (m_heap.m_second != nullptr)
        return {true, Picture::WideGap};
    // Nine columns (one node merged into fifteen) only fit the frame narrowed,
    // which only the union stepper does.
    const bool unionStepper = m_operation == Operation::Insert || m_operation == Operation::Union;
    if (unionStepper && m_heap.SlotCount() == Picture::NarrowColumns)
        return {false, Picture::NarrowGap};
    return {false, Picture::WideGap};
}

void OperationRun::Redraw(const PictureTarget& target) const
{
    const Picture::Plan plan = CurrentPlan();
    if (plan.bothLists)
        m_heap.DrawBothHeaps(target.dc, target.frame, target.frameSize);
    else
        m_heap.DrawHeap(target.dc, target.frame, target.frameSize, plan.gap);
}

void OperationRun::Resume(Operation operation, int step, bool running, const StepRecord& record)
{
    m_operation = operation;
    m_step = step;
    m_running = running;
    m_record = record;
    m_finished.reset();
}

int RemainingSteps(const OperationRun& run)
{
    if (!run.Running())
        return 0;
    CVisualVorant copy;
    HeapSnapshot::Capture(run.Heap()).RestoreInto(copy);
    OperationRun stepped(copy);
    stepped.Resume(run.CurrentOperation(), run.StepIndex(), true, run.LastRecord());
    // An image without pixels: the steppers skip composing their pictures.
    QImage none;
    CDC dc(&none);
    const PictureTarget nowhere{dc, {}, {}};
    int steps = 0;
    while (!stepped.Step(nowhere))
        ++steps;
    return steps + 1;
}
