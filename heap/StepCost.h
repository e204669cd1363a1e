#pragma once

#include "StepRecord.h"

struct TimelineFrame;

// What one picture of an operation cost, as the algorithm counts it:
//  - comparisons: the key comparisons its step made. The scan compares each
//    root after the first with the minimum so far (a move of its outline);
//    a link compares the two roots' keys; decrease-key compares the rising
//    key with each parent it meets, the last one included when it stops
//    below the root. The rise of a delete's −∞ compares no keys (nothing is
//    below it), and steps that compare only degrees (the merge, the link
//    cursor moving on, a step that finds nothing to link) compare none.
//  - links: the trees its step linked (0 or 1).
//  - trees: the trees of both root lists after it (the potential Φ).
// The first picture of an operation made no comparison and no link.
struct StepCounts {
    int comparisons = 0;
    int links = 0;
    int trees = 0;

    StepCounts& operator+=(const StepCounts& other);
    friend bool operator==(const StepCounts&, const StepCounts&) = default;
};

// The comparisons and links of the step a record describes (its trees are
// left 0: they are the frame's, not the record's).
StepCounts CountsOf(const StepRecord& record);
// The counts of one frame: its record's, and the trees of its state.
StepCounts CountsOf(const TimelineFrame& frame);
