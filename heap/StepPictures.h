#pragma once

#include "Operation.h"
#include "OperationRun.h"
#include "PictureLayout.h"

#include <QString>
#include <vector>

// Every picture of one operation, from its first picture to its end, with the
// sentence the step strip shows under each: what the pictures for slides and
// handouts are made of.
//
// The operation runs through OperationRun exactly as ">>" runs it in the
// window (the same random numbers, steps and step state); the pictures are
// kept as layouts (PictureLayout, node pointers left out), so they can be
// painted at any scale or written as SVG afterwards.
struct StepPicture {
    PictureLayout layout; // the picture's layout; its boxes' node pointers are null
    QString sentence;     // "Шаг 2 из 9. ..." as the strip shows it
};

struct OperationPictures {
    OperationRun::Outcome outcome = OperationRun::Outcome::Started;
    Operation operation = Operation::FindMin;
    // The heading the step log writes for the operation, from the main list
    // after its start ("Удаление минимума. Куча: 12 -5 3").
    QString heading;
    // Started: the first picture and one per step, in order. Refused: one
    // picture, the heap as the window shows it, with the refusal as sentence.
    std::vector<StepPicture> steps;
    // After the last step: "Итог: ..." (Narrator::Result); empty when refused.
    QString result;

    bool Refused() const { return outcome != OperationRun::Outcome::Started; }
};

// Starts `operation` on run's engine with `input` and steps it to its end,
// ending with the window's end of operation (OperationRun::Finish). Draws
// nothing: the engine's drawing calls get a surface without pixels.
OperationPictures RunToEnd(OperationRun& run, Operation operation, const OperationInput& input);

class StepHistory;

// The pictures the window would show next, without changing the window: on a
// copy of `heap`. While `run` is running, its operation from its first
// picture (noted in `history`); otherwise `selected` started with `input` on
// the heap as it stands, the random source left as it was found (so the
// window's next start draws the same numbers).
OperationPictures PicturesOnCopy(const CVisualVorant& heap, const OperationRun& run,
                                 const StepHistory& history, Operation selected,
                                 const OperationInput& input);

// The same for an operation already started on run's engine and standing at
// its first picture (StepIndex() == 0, as after Start or a resumed history).
OperationPictures RunStartedToEnd(OperationRun& run);
