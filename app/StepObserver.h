#pragma once

#include "heap/OperationRun.h"

// A feature of the main window that follows its operation: the strip's
// sentence and the step log, the practice mode, the transitions. The window
// tells every observer, in the order they were added, after each of these
// events; the engine and the picture are then as the event left them.
class StepObserver {
public:
    virtual ~StepObserver() = default;

    // An operation started: its first picture is drawn.
    virtual void OperationStarted(const OperationRun& run) { (void)run; }
    // An operation was refused: nothing changed.
    virtual void OperationRefused(Operation operation, OperationRun::Outcome outcome)
    {
        (void)operation;
        (void)outcome;
    }
    // One step was taken and drawn. `finished`: it finished the operation, and
    // the window's end of operation has run.
    virtual void Stepped(const OperationRun& run, bool finished)
    {
        (void)run;
        (void)finished;
    }
    // A step (or every step, back to the start) was taken back and the
    // restored state drawn.
    virtual void SteppedBack(const OperationRun& run) { (void)run; }
    // The heap was replaced (Random, typed keys, an example) and drawn; no
    // operation is under way.
    virtual void HeapReplaced(const CVisualVorant& heap) { (void)heap; }

    // True while the next step has to wait (a question not yet answered):
    // ">>" and the timer's ticks then do not step.
    virtual bool HoldsStep() const { return false; }
};
