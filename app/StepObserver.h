#pragma once

#include "heap/OperationRun.h"

// What just happened to the main window's operation or heap.
struct StepNews {
    enum class Event {
        Started,      // an operation started: its first picture is drawn
        Refused,      // an operation was refused: nothing changed
        Stepped,      // one step was taken and drawn
        SteppedBack,  // steps were taken back and the restored frame drawn
        HeapReplaced, // a new heap (Random, typed keys, an example) is drawn; no operation runs
    };
    Event event = Event::Started;
    // Stepped: the step finished the operation and the window's end of
    // operation has run.
    bool finished = false;
    // Refused: the operation and why.
    Operation refused = Operation::FindMin;
    StartOutcome outcome = StartOutcome::Started;
    // The picture the frame showed before the event.
    const PictureLayout* before = nullptr;
};

// A feature of the main window that follows its operation (the step log,
// the practice mode, the transitions). The window tells its features of
// every event in an order its code fixes, then writes the strip once.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // `run` is the window's run, the engine and the picture as the event left them.
    virtual void Follow(const OperationRun& run, const StepNews& news) = 0;
};
