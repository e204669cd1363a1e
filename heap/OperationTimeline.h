#pragma once

#include "HeapSnapshot.h"
#include "Operation.h"
#include "OperationProtocol.h"
#include "PictureLayout.h"
#include "StepCost.h"
#include "StepRecord.h"

#include <QRect>
#include <QString>
#include <vector>

// One picture of an operation: the engine's whole state as the call left it,
// the call's record, and the picture's layout (drawing plan included; node
// pointers left out, ids kept).
struct TimelineFrame {
    HeapSnapshot state;
    StepRecord record;
    Picture::Plan plan;
    PictureLayout layout;
};

// Every picture of one operation, from its first picture to its last,
// computed once when the operation starts: the operation is run to its end
// on a copy of the engine with the protocol's own functions. Whatever follows
// the operation reads it from here: the step total, the sentences, stepping
// back, the practice mode's questions and answers, the transitions, the
// handout and the command-line export.
//
// The last frame is the picture as the last step drew it; the end of the
// operation (the minimum scan's reset, which clears its marks without
// drawing) is not a frame.
class OperationTimeline {
public:
    OperationTimeline() = default;

    // Runs the operation that `started` stands at the first picture of
    // (`start` is that start's call) to its end on a copy. `started` itself
    // does not change.
    static OperationTimeline Run(const CVisualVorant& started, Operation operation,
                                 const ProtocolCall& start);
    // Starts `operation` on a copy of `heap` and runs it to its end; the
    // random numbers the start draws are drawn from the process-wide source.
    // A refused start gives an empty timeline with the refusal's outcome.
    static OperationTimeline Simulate(const CVisualVorant& heap, Operation operation,
                                      const OperationInput& input);

    bool Empty() const { return m_frames.empty(); }
    StartOutcome Outcome() const { return m_outcome; }
    Operation CurrentOperation() const { return m_operation; }
    // Steps from the first picture to the last (frames - 1).
    int Total() const { return int(m_frames.size()) - 1; }
    // The frame after `step` steps (0: the first picture), 0..Total().
    const TimelineFrame& Frame(int step) const { return m_frames[std::size_t(step)]; }
    const std::vector<TimelineFrame>& Frames() const { return m_frames; }
    // The area every frame draws in: the union of the frames' layouts'
    // Bounds (PictureLayout::Bounds); null without frames. One place for the
    // region a whole operation needs, so a view of it keeps one size and
    // place through every step (the large picture, the handout's crop).
    QRect Bounds() const;
    // What frame `step` cost (StepCost.h).
    StepCounts Counts(int step) const { return CountsOf(Frame(step)); }
    // The comparisons and links of frames 0..step together, and the trees
    // after frame `step`.
    StepCounts CountsSoFar(int step) const;
    // The same for the whole operation.
    StepCounts Totals() const { return CountsSoFar(Total()); }
    // The trees of both root lists before the operation's start: of the heap
    // before "Ok" (an insertion's first picture already shows the new node as
    // a second heap, a union's the second heap). The potential Φ before it.
    int TreesBefore() const { return m_treesBefore; }

    // The record of the step that follows `step`; null after the last.
    const StepRecord* Next(int step) const;

    // "Шаг 3 из 9. ..." as the strip shows frame `step`.
    QString Sentence(int step) const;
    // The log's heading ("Удаление минимума. Куча: 12 -5 3"), from the main
    // list after the start.
    QString Heading() const { return m_heading; }
    // The line after the last step ("Итог: ..."), from the heap at the end.
    QString Result() const { return m_result; }

private:
    void Add(const CVisualVorant& heap, const ProtocolCall& call);

    Operation m_operation = Operation::FindMin;
    StartOutcome m_outcome = StartOutcome::Started;
    std::vector<TimelineFrame> m_frames;
    int m_treesBefore = 0;
    QString m_heading;
    QString m_result;
};
