/*
 * Plays an operation through on a copy of the heap and keeps a frame for the start and for each
 * step. Simulate makes the start itself, then hands over to Run, which does the stepping. The
 * queries below read only the stored frames.
 */
#include "OperationTimeline.h"

#include "Narrator.h"
#include "VisualVorant.h"

namespace {

// The layout kept apart from the nodes it was computed from.
PictureLayout Detached(PictureLayout layout)
{
    // The layout outlives the heap it was computed from, so the pointers would dangle; ids still
    // identify the boxes.
    for (NodeBox& box : layout.boxes)
        box.node = nullptr;
    return layout;
}

} // namespace

void OperationTimeline::Add(const CVisualVorant& heap, const ProtocolCall& call)
{
    m_frames.push_back({HeapSnapshot::Capture(heap), call.record, call.plan,
                        Detached(LayOut(heap, call.plan))});
}

OperationTimeline OperationTimeline::Run(const CVisualVorant& started, Operation operation,
                                         const ProtocolCall& start)
{
    OperationTimeline timeline;
    timeline.m_operation = operation;
    timeline.m_heading = Narrator::Heading(operation, Narrator::Keys(started.m_head));

    CVisualVorant copy;
    HeapSnapshot::Capture(started).RestoreInto(copy);
    timeline.Add(copy, start);
    // Before "Ok": the first picture's trees, but an insertion's new node,
    // which the first picture already shows as a one-node second heap.
    timeline.m_treesBefore =
        timeline.Counts(0).trees - (operation == Operation::Insert ? 1 : 0);
    bool finished = false;
    // Frame 0 is the start, so steps count from 1. Only a record marked finished ends the loop,
    // and at least one step is taken.
    for (int step = 1; !finished; ++step) {
        const ProtocolCall call = AdvanceOperation(copy, operation, step);
        timeline.Add(copy, call);
        finished = call.record.finished;
    }
    // The end of the operation, as the window runs it after the last step.
    copy.MinScanStep(true);
    copy.EndRise();
    timeline.m_result = Narrator::Result(operation, copy);
    return timeline;
}

StepCounts OperationTimeline::CountsSoFar(int step) const
{
    StepCounts sum;
    // A step past the end stops at the last frame. An empty timeline has a Total() of -1, so the
    // sum stays at its defaults.
    for (int k = 0; k <= step && k <= Total(); ++k)
        sum += Counts(k);
    return sum;
}

OperationTimeline OperationTimeline::Simulate(const CVisualVorant& heap, Operation operation,
                                              const OperationInput& input)
{
    CVisualVorant copy;
    HeapSnapshot::Capture(heap).RestoreInto(copy);
    const ProtocolCall start = StartOperation(copy, operation, input);
    if (start.outcome != StartOutcome::Started) {
        OperationTimeline refused;
        refused.m_operation = operation;
        refused.m_outcome = start.outcome;
        refused.m_heading = Narrator::Heading(operation, Narrator::Keys(copy.m_head));
        return refused;
    }
    return Run(copy, operation, start);
}

const StepRecord* OperationTimeline::Next(int step) const
{
    // With 10 frames, step 8 gives frame 9 and step 9 gives null.
    if (step < 0 || step + 1 >= int(m_frames.size()))
        return nullptr;
    return &m_frames[std::size_t(step) + 1].record;
}

QRect OperationTimeline::Bounds() const
{
    // Uniting with a null rectangle gives the other one, so the first frame sets the area.
    QRect bounds;
    for (const TimelineFrame& frame : m_frames)
        bounds |= frame.layout.Bounds();
    return bounds;
}

QString OperationTimeline::Sentence(int step) const
{
    // Frame does not check its index, so step must lie in 0..Total().
    return Narrator::StepPrefix(step, Total()) + Narrator::Sentence(Frame(step).record);
}
