/*
 * Moves one heap operation forward on the live engine beside a timeline that was computed when the
 * operation began. Starting puts the engine at its first picture, each step then changes the live
 * lists and raises m_step by one, and finishing clears the engine's marks. m_step ties the two
 * together: it picks the frame that describes the engine's present state, so engine, timeline and
 * index have to change together.
 */
#include "OperationRun.h"

#include "HeapSnapshot.h"

#include <QtGlobal>

OperationRun::Outcome OperationRun::Start(Operation operation, const OperationInput& input)
{
    const ProtocolCall start = StartOperation(m_heap, operation, input);
    if (start.outcome != StartOutcome::Started)
        return start.outcome;
    // Run copies the engine as frame 0, so this has to follow the successful start and precede any
    // step.
    m_timeline = OperationTimeline::Run(m_heap, operation, start);
    m_running = true;
    m_step = 0;
    return Outcome::Started;
}

OperationRun::Outcome OperationRun::Start(Operation operation, const PictureTarget& target,
                                          const OperationInput& input)
{
    const Outcome outcome = Start(operation, input);
    if (outcome == Outcome::Started)
        Redraw(target);
    return outcome;
}

bool OperationRun::Step(const PictureTarget& target)
{
    return Advance(&target);
}

bool OperationRun::Step()
{
    return Advance(nullptr);
}

// Steps are numbered from 1, so the call made at m_step 0 performs step 1 and leaves m_step at 1.
// An empty timeline has a Total() of -1, so the call then returns true without touching the
// engine.
bool OperationRun::Advance(const PictureTarget* target)
{
    // Every step has its frame; a step past the last one does nothing.
    if (m_step >= m_timeline.Total())
        return true;
    const Operation operation = m_timeline.CurrentOperation();
#ifdef VORANT_CHECK_TIMELINE
    // Noted before the engine moves, because the step changes the values the record is built from.
    const StepWitness before = Witness(m_heap, operation);
#endif
    bool finished = false;
    if (target != nullptr) {
        CDC& dc = target->dc;
        switch (operation) {
        case Operation::FindMin:
            finished = m_heap.StepFindMin(false, dc, target->frame, target->frameSize);
            break;
        case Operation::DeleteMin:
            finished = m_heap.StepDeleteMin(false, dc, target->frame, target->frameSize);
            break;
        case Operation::Insert:
        case Operation::Union:
            finished = m_heap.StepUnion(false, dc, target->frame, target->frameSize);
            break;
        case Operation::DecreaseKey:
        case Operation::Delete: {
            // The same shape as the drawing steppers: the advance, then one
            // drawing of the plan it names.
            const ProtocolCall call = AdvanceOperation(m_heap, operation, m_step + 1);
            finished = call.record.finished;
            m_heap.Draw(dc, target->frame, target->frameSize, call.plan);
            break;
        }
        }
    } else {
        finished = AdvanceOperation(m_heap, operation, m_step + 1).record.finished;
    }
    // Raised before the check below, so that Current() is the frame after this step and not the
    // one before it.
    ++m_step;
#ifdef VORANT_CHECK_TIMELINE
    // The live step is the frame computed for it, or the timeline lies.
    const TimelineFrame& frame = Current();
    if (finished != frame.record.finished ||
        !(Describe(before, m_heap, operation, m_step, finished) == frame.record) ||
        !(HeapSnapshot::Capture(m_heap) == frame.state))
        qFatal("step %d of the operation differs from its timeline frame", m_step);
#endif
    return finished;
}

// The timeline and m_step stay, so the last picture can still be read and GoTo can still return to
// an earlier one.
void OperationRun::Finish()
{
    m_heap.MinScanStep(true);
    m_heap.EndRise();
    m_running = false;
}

void OperationRun::Forget()
{
    m_timeline = {};
    m_running = false;
    m_step = 0;
}

void OperationRun::Rebase()
{
    if (!m_running || m_timeline.Empty())
        return;
    // The record and plan are copied out while m_step still indexes the old frames; the assignment
    // below replaces them. After step 3, frame 3's record and plan become those of the new frame
    // 0.
    ProtocolCall here;
    here.record = Current().record;
    here.plan = Current().plan;
    m_timeline = OperationTimeline::Run(m_heap, m_timeline.CurrentOperation(), here);
    m_step = 0;
}

void OperationRun::GoTo(int step, const PictureTarget& target)
{
    // Set first, because Current() reads m_step both for the state restored here and for the plan
    // Redraw uses.
    m_step = step;
    m_running = true;
    Current().state.RestoreInto(m_heap);
    Redraw(target);
}

void OperationRun::Redraw(const PictureTarget& target) const
{
    m_heap.Draw(target.dc, target.frame, target.frameSize, Current().plan);
}
