#pragma once

#include "framework/Dc.h"
#include "framework/Geometry.h"
#include "heap/OperationRun.h"
#include "heap/VisualVorant.h"

// A run whose every move is drawn on a surface, as the window's frame shows
// it: the engine's own drawing of the current frame's plan, from the engine
// as the cursor left it.
struct PictureTarget {
    CDC& dc;
    CRect frame;
    CSize frameSize;
};

inline void DrawCurrent(OperationRun& run, const PictureTarget& target)
{
    run.Heap().Draw(target.dc, target.frame, target.frameSize, run.CurrentPlan());
}

inline OperationRun::Outcome StartDrawn(OperationRun& run, Operation operation,
                                        const PictureTarget& target, const OperationInput& input = {})
{
    const OperationRun::Outcome outcome = run.Start(operation, input);
    if (outcome == OperationRun::Outcome::Started)
        DrawCurrent(run, target);
    return outcome;
}

inline bool StepDrawn(OperationRun& run, const PictureTarget& target)
{
    const bool finished = run.Step();
    DrawCurrent(run, target);
    return finished;
}

inline void GoToDrawn(OperationRun& run, int step, const PictureTarget& target)
{
    run.GoTo(step);
    DrawCurrent(run, target);
}

// One step of `operation` on an engine of its own, with the engine's own
// drawing steppers, as an operation was stepped before it had a timeline:
// `step` is the number of the step taken (1 for the first). The cursor's
// frames must be exactly what this gives.
inline bool StepLive(CVisualVorant& heap, Operation operation, int step, const PictureTarget& target)
{
    switch (operation) {
    case Operation::FindMin:
        return heap.StepFindMin(false, target.dc, target.frame, target.frameSize);
    case Operation::DeleteMin:
        return heap.StepDeleteMin(false, target.dc, target.frame, target.frameSize);
    case Operation::Insert:
    case Operation::Union:
        return heap.StepUnion(false, target.dc, target.frame, target.frameSize);
    case Operation::DecreaseKey:
    case Operation::Delete:
        break;
    }
    const ProtocolCall call = AdvanceOperation(heap, operation, step);
    heap.Draw(target.dc, target.frame, target.frameSize, call.plan);
    return call.record.finished;
}
