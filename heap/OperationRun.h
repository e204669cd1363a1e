#pragma once

#include "Operation.h"
#include "OperationProtocol.h"
#include "OperationTimeline.h"
#include "PictureGeometry.h"
#include "PictureLayout.h"
#include "StepRecord.h"
#include "VisualVorant.h"

// Where a call of the protocol draws: a drawing surface and the frame values
// of the window (or of an image standing in for it).
struct PictureTarget {
    CDC& dc;
    CRect frame;
    CSize frameSize;
};

// The operation protocol on the live engine: start an operation (or refuse
// it), step it, finish it, go back to one of its pictures. The main window,
// the tests and the benchmarks all run operations through this class.
//
// Start runs the protocol's start on the engine and draws its first picture;
// then it computes the operation's timeline (every frame to the end, on a
// copy). Every Step runs the engine's own drawing stepper on the live lists;
// what the step did is read from the timeline's frame, which the live step
// must equal (checked when built with VORANT_CHECK_TIMELINE). After the step
// that finishes the operation, Finish runs the window's end of operation (the
// minimum scan's reset and the rise's end, which clear their marks without
// drawing).
class OperationRun {
public:
    using Outcome = StartOutcome;

    explicit OperationRun(CVisualVorant& heap) : m_heap(heap) {}

    // Starts `operation`, draws its first picture on `target` (nothing
    // without one) and computes its timeline; a refused operation changes and
    // draws nothing.
    Outcome Start(Operation operation, const PictureTarget& target, const OperationInput& input = {});
    Outcome Start(Operation operation, const OperationInput& input = {});

    // One step of the running operation, drawn on `target` (not drawn
    // without one). Returns true with the step that finishes the operation.
    // Only while Running().
    bool Step(const PictureTarget& target);
    bool Step();

    // The end of an operation: after the finishing step (or to abandon one).
    void Finish();
    // Forgets the operation: no timeline, nothing to go back to (a new heap,
    // an abandoned operation).
    void Forget();
    // The engine was changed outside the protocol while the operation runs
    // (Random finishes an operation's list work before it asks for the node
    // count, and the timer may step on meanwhile): the timeline is computed
    // anew from the engine as it stands, which becomes its first frame, so
    // the steps that follow are still frames; there is no way back past it.
    void Rebase();

    // Makes the engine what it was after `step` steps of the current
    // operation (0: its first picture), draws that picture and lets the
    // operation run on from there, also after its end. 0 <= step <= Total().
    void GoTo(int step, const PictureTarget& target);
    // True when a step of the current operation can be taken back.
    bool CanGoBack() const { return !m_timeline.Empty() && m_step > 0; }

    bool Running() const { return m_running; }
    Operation CurrentOperation() const { return m_timeline.CurrentOperation(); }
    // Steps taken since Start; 0 at the first picture.
    int StepIndex() const { return m_step; }
    // The current operation's frames (empty before the first start, after
    // Forget, and while a refusal stands).
    const OperationTimeline& Timeline() const { return m_timeline; }
    // The frame of the last Start, Step or GoTo. Only when the timeline is not empty.
    const TimelineFrame& Current() const { return m_timeline.Frame(m_step); }
    // The record of the last Start, Step or GoTo.
    const StepRecord& LastRecord() const { return Current().record; }
    // Which drawing call the current frame's picture comes from.
    Picture::Plan CurrentPlan() const { return Current().plan; }
    // The current frame's layout: the picture the last Start, Step or GoTo
    // drew, also after Finish (whose reset clears the scan's marks without
    // drawing).
    const PictureLayout& Pictured() const { return Current().layout; }
    // Steps from the current frame to the operation's last (0 when none runs).
    int RemainingSteps() const { return m_running ? m_timeline.Total() - m_step : 0; }

    // Draws the current frame's picture again, from the engine as it stands.
    void Redraw(const PictureTarget& target) const;

    CVisualVorant& Heap() { return m_heap; }
    const CVisualVorant& Heap() const { return m_heap; }

private:
    bool Advance(const PictureTarget* target);

    CVisualVorant& m_heap;
    OperationTimeline m_timeline;
    bool m_running = false;
    int m_step = 0;
};
