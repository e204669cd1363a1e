#pragma once

#include "Operation.h"
#include "OperationRun.h"
#include "PictureLayout.h"
#include "StepCost.h"
#include "StepRecord.h"

#include <QRect>

#include <QString>
#include <vector>

// Every picture of one operation, from its first picture to its end, with the
// sentence the step strip shows under each: what the pictures for slides and
// handouts are made of.
//
// The pictures are the frames of the operation's timeline (the same random
// numbers, steps and step state as ">>" in the window), kept as layouts
// (PictureLayout, node pointers left out), so they can be painted at any
// scale or written as SVG afterwards.
struct StepPicture {
    PictureLayout layout; // the picture's layout; its boxes' node pointers are null
    QString sentence;     // "Шаг 2 из 9. ..." as the strip shows it
    // The frame's record: which lines of the pseudocode the step ran
    // (Pseudocode::Block), as the algorithm window highlights them. A
    // refused operation's picture has a default record and no block.
    StepRecord record;
    // What the step cost (OperationTimeline::Counts); a refused operation's
    // picture: no comparison, no link, the trees of the heap shown.
    StepCounts counts;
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
    // The area all the pictures draw in (OperationTimeline::Bounds; the
    // heap shown when refused), in the pictures' logical pixels; null when
    // they are all blank.
    QRect bounds;
    // The trees before the operation's start (OperationTimeline::TreesBefore);
    // the heap's trees when refused.
    int treesBefore = 0;

    bool Refused() const { return outcome != OperationRun::Outcome::Started; }
};

// The pictures and sentences of a timeline's frames. A refused timeline
// gives one picture, `heap` as the window shows it (both lists, the wide
// gap), with the refusal as its sentence.
OperationPictures PicturesOf(const OperationTimeline& timeline, const CVisualVorant& heap);

// The pictures the window would show next, without changing the window: the
// running (or last) operation's timeline while `run` is running; otherwise
// `selected` started with `input` on a copy of the heap as it stands, the
// random source left as it was found (so the window's next start draws the
// same numbers).
OperationPictures NextPictures(const OperationRun& run, Operation selected, const OperationInput& input);
// The pictures of the handout the window prints: the running or last
// operation's (after its end too, as long as "<<" can go back into it);
// with none, NextPictures.
OperationPictures HandoutPictures(const OperationRun& run, Operation selected, const OperationInput& input);

// Starts `operation` on a copy of `heap` and runs it to its end; the random
// numbers of its start come from the process-wide source, as the window's
// would (the command-line export).
OperationPictures RunToEnd(const CVisualVorant& heap, Operation operation, const OperationInput& input);
