#pragma once

#include "Operation.h"
#include "OperationProtocol.h"

struct PictureLayout;

// What just happened to the main window's operation or heap, as the cursor
// over the operation's timeline announces it (OperationRun::changed).
struct StepNews {
    enum class Event {
        Started,      // an operation started: the frame shows its first picture
        Refused,      // an operation was refused: nothing changed
        Stepped,      // one step was taken
        SteppedBack,  // steps were taken back: an earlier frame is shown again
        HeapReplaced, // a new heap (Random, typed keys, an example); no operation runs
    };
    Event event = Event::Started;
    // Stepped: the step finished the operation and the window's end of
    // operation has run.
    bool finished = false;
    // Stepped: how many steps were taken at once. More than one is a jump
    // (the step ruler, End), shown at once without motion (`before` null).
    int steps = 1;
    // Refused: the operation and why.
    Operation refused = Operation::FindMin;
    StartOutcome outcome = StartOutcome::Started;
    // The picture the frame showed before the event (null for a refusal and
    // a new heap, which show no motion). Valid while the news is announced.
    const PictureLayout* before = nullptr;
};
