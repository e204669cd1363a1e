/*
 * Moves a cursor over frames computed in advance and writes the chosen one back into the engine.
 * Start fills the timeline, and Step moves on through GoTo. Finish keeps the frames, so GoTo can
 * reopen an ended operation, while Forget drops them.
 */
#include "OperationRun.h"

#include "HeapSnapshot.h"
#include "VisualVorant.h"

OperationRun::Outcome OperationRun::Start(Operation operation, const OperationInput& input)
{
    const ProtocolCall start = StartOperation(m_heap, operation, input);
    if (start.outcome != StartOutcome::Started)
        return start.outcome;
    m_timeline = OperationTimeline::Run(m_heap, operation, start);
    m_running = true;
    m_step = 0;
    m_repainted = false;
    return Outcome::Started;
}

bool OperationRun::Step()
{
    // Every step has its frame; a step past the last one does nothing.
    if (m_step >= m_timeline.Total())
        return true;
    GoTo(m_step + 1);
    return Current().record.finished;
}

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
    // Run reads only the record and the plan of the call it is given, so the outcome can keep its
    // default.
    ProtocolCall here;
    here.record = Current().record;
    here.plan = Current().plan;
    m_timeline = OperationTimeline::Run(m_heap, m_timeline.CurrentOperation(), here);
    m_step = 0;
}

void OperationRun::GoTo(int step)
{
    m_step = step;
    // Finish cleared this flag: going back from step 9 of 9 to step 4 makes RemainingSteps return
    // 5 again.
    m_running = true;
    m_repainted = false;
    Current().state.RestoreInto(m_heap);
}

PictureLayout OperationRun::Shown() const
{
    if (m_repainted || m_timeline.Empty())
        return LayOut(m_heap, Picture::Plan{true, Picture::WideGap});
    return Pictured();
}

void OperationRun::HeapReplaced()
{
    Forget();
    m_repainted = true;
}

void OperationRun::Announce(const StepNews& news)
{
    emit changed(news);
    emit settled(news);
}
