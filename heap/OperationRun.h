#pragma once

#include "Operation.h"
#include "PictureGeometry.h"
#include "PictureLayout.h"
#include "StepRecord.h"
#include "VisualVorant.h"

#include <optional>
#include <vector>

// Where a call of the protocol draws: a drawing surface and the frame values
// of the window (or of an image standing in for it).
struct PictureTarget {
    CDC& dc;
    CRect frame;
    CSize frameSize;
};

// What an operation starts from besides the heap shown.
struct OperationInput {
    int count = 10;                         // Union: nodes of the two new random heaps together
    std::optional<int> insertKey;           // Insert: this key instead of a random one
    std::optional<std::vector<int>> secondKeys; // Union: unite the heap shown with these keys'
                                            // heap instead of two new random heaps
    // Insert, Union: unite the two lists as they stand, making no new heap
    // (a caller put the second list in place itself).
    bool listsAsTheyStand = false;
};

// The operation protocol on one engine: start an operation (or refuse it),
// step it, finish it. The main window, the tests and the benchmarks all run
// operations through this class, so each of them sees exactly the same
// pictures, random numbers and step state.
//
// Start draws the operation's first picture; every Step draws one picture and
// says with its record what it did. After the step that finishes the
// operation, Finish runs the window's end of operation (the minimum scan's
// reset, which clears its marks without drawing).
class OperationRun {
public:
    enum class Outcome {
        Started,
        RefusedEmpty, // delete-minimum of an empty heap
        RefusedFull,  // insert into a heap of 16 nodes
    };

    explicit OperationRun(CVisualVorant& heap) : m_heap(heap) {}

    // Starts `operation` and draws its first picture; a refused operation
    // changes and draws nothing. Random numbers are drawn in the window's
    // order: for a union the main heap's keys, then the second heap's; for an
    // insert the new node's key.
    Outcome Start(Operation operation, const PictureTarget& target, const OperationInput& input = {});

    // One step of the running operation; draws its picture. Returns true with
    // the step that finishes the operation. Only while Running().
    bool Step(const PictureTarget& target);

    // The end of an operation: after the finishing step (or to abandon one).
    void Finish();

    bool Running() const { return m_running; }
    Operation CurrentOperation() const { return m_operation; }
    // Steps taken since Start; 0 at the first picture.
    int StepIndex() const { return m_step; }
    // The record of the last Start or Step.
    const StepRecord& LastRecord() const { return m_record; }

    // Draws the picture that belongs to the current state of the running (or
    // last) operation, as its last Start or Step drew it.
    void Redraw(const PictureTarget& target) const;

    // Which drawing call the current state's picture comes from.
    Picture::Plan CurrentPlan() const;
    // The layout of the picture the last Start or Step drew, colours as drawn:
    // LayOut(Heap(), CurrentPlan()), except after Finish, whose reset clears
    // the minimum scan's marks without drawing; the picture still shows them.
    PictureLayout Pictured() const;

    // For the history: takes up operation `operation` after the engine was
    // restored to its state after step `step`, whose record was `record`.
    void Resume(Operation operation, int step, bool running, const StepRecord& record);

    CVisualVorant& Heap() { return m_heap; }
    const CVisualVorant& Heap() const { return m_heap; }

private:
    StepRecord Completed(StepRecord record) const;

    CVisualVorant& m_heap;
    Operation m_operation = Operation::FindMin;
    bool m_running = false;
    int m_step = 0;
    StepRecord m_record;
    // The picture's layout as Finish found it, until the next Start, Step or Resume.
    std::optional<PictureLayout> m_finished;
};

// Steps the running operation still takes to its end (0 when none runs),
// found by stepping a copy of the engine without drawing: at most 16 nodes,
// so this is cheap. The engine itself does not change.
int RemainingSteps(const OperationRun& run);
