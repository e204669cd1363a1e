#pragma once

#include "Operation.h"
#include "OperationProtocol.h"
#include "OperationTimeline.h"
#include "PictureGeometry.h"
#include "PictureLayout.h"
#include "StepNews.h"
#include "StepRecord.h"

#include <QObject>

class CVisualVorant;

// The cursor over an operation's timeline. The main window, the tests and the
// benchmarks all run operations through this class.
//
// Start runs the protocol's start on the engine and computes the operation's
// timeline (every frame to the end, on a copy, with the engine's own
// steppers). After that the engine is never stepped again: ">>", "<<", a
// timer's tick and a jump to any step all move the cursor to a frame, and the
// engine's lists and step state become that frame's snapshot. After the step
// that finishes the operation, Finish runs the window's end of operation (the
// minimum scan's reset and the rise's end, which clear their marks without
// drawing).
//
// The cursor also knows what the frame shows (Shown): the current frame's
// picture, or, after the frame was repainted, both lists at the wide gap as a
// repaint draws them. Every change is announced once with Announce: first
// `changed`, to which the window's features are connected (none depends on
// the order in which the others are told), then `settled`, once all of them
// have followed it (the strip is written there).
class OperationRun : public QObject {
    Q_OBJECT
public:
    using Outcome = StartOutcome;

    explicit OperationRun(CVisualVorant& heap) : m_heap(heap) {}

    // Starts `operation` and computes its timeline; the frame then shows its
    // first picture. A refused operation changes nothing.
    Outcome Start(Operation operation, const OperationInput& input = {});

    // Moves to the next frame. Returns true with the step that finishes the
    // operation. Only while Running().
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
    // operation (0: its first picture) and lets the operation run on from
    // there, also after its end. 0 <= step <= Total().
    void GoTo(int step);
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
    // The current frame's layout, also after Finish (whose reset clears the
    // scan's marks without drawing).
    const PictureLayout& Pictured() const { return Current().layout; }
    // Steps from the current frame to the operation's last (0 when none runs).
    int RemainingSteps() const { return m_running ? m_timeline.Total() - m_step : 0; }

    // What the frame shows: the current frame's picture, or both lists at the
    // wide gap as a repaint draws them (after Repainted, a new heap, and while
    // there are no frames). The one place that decides it.
    PictureLayout Shown() const;
    // The frame was repainted: both lists at the wide gap are shown until the
    // cursor moves.
    void Repainted() { m_repainted = true; }
    // A new heap is shown: the operation is forgotten and the heap is shown
    // as a repaint draws it.
    void HeapReplaced();

    // Tells everyone who follows the run of `news`: `changed`, then `settled`.
    void Announce(const StepNews& news);

    CVisualVorant& Heap() { return m_heap; }
    const CVisualVorant& Heap() const { return m_heap; }

signals:
    // The operation or heap changed; the run and the engine stand as the
    // event left them.
    void changed(const StepNews& news);
    // Everyone connected to `changed` has followed the same news.
    void settled(const StepNews& news);

private:
    CVisualVorant& m_heap;
    OperationTimeline m_timeline;
    bool m_running = false;
    int m_step = 0;
    bool m_repainted = true;
};
