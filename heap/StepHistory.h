#pragma once

#include "HeapSnapshot.h"
#include "OperationRun.h"

#include <vector>

// The way back through the current operation: the engine's state after its
// start and after each step, with the step's record. Going back restores the
// state before the last step (lists, colours, step state), draws its picture
// again and lets the run continue from there, so that stepping forward again
// repeats the same step with the same result.
class StepHistory {
public:
    // Forgets everything: a new heap or an abandoned operation.
    void Clear() { m_entries.clear(); }
    // Notes the run's state: call after Start (first) and after every Step.
    void Record(const OperationRun& run);

    // True when a step of the current operation can be taken back.
    bool CanGoBack() const { return m_entries.size() > 1; }
    // Takes back the last step: restores the state before it, redraws and
    // resumes `run` there (running again, even after the operation's end).
    void Back(OperationRun& run, const PictureTarget& target);
    // Takes back every step: the operation's first picture.
    void BackToStart(OperationRun& run, const PictureTarget& target);

    // The records of the steps so far, the start's first.
    std::vector<StepRecord> Records() const;
    bool Empty() const { return m_entries.empty(); }

private:
    struct Entry {
        HeapSnapshot state;
        StepRecord record;
        Operation operation;
    };
    void RestoreLast(OperationRun& run, const PictureTarget& target);

    std::vector<Entry> m_entries;
};
